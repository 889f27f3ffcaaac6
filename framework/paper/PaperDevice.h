#pragma once
// The device a paper paint draws through: every pen and brush colour is mapped for the
// page (PaperColours.h) on its way to the device that makes the page (a vector sheet,
// a printer's painter, a raster frame); every other call goes through unchanged. Pen
// widths, dash patterns and fills pass through as the inner device takes them, so a
// device that draws them draws them on paper too (a call the device interface gains is
// forwarded here as well).
#include <memory>

#include "framework/DC.h"
#include "framework/paper/PaperColours.h"

class CPaperDevice : public CDCDevice {
 public:
  CPaperDevice(CDCDevice* inner, PaperColours colours) : m_inner(inner), m_colours(colours) {}

  // The paper paint composes nothing off screen; an off-screen copy keeps its mapping.
  std::unique_ptr<CDCDevice> CreateCompatible() override;
  std::unique_ptr<CBitmapData> CreateBitmap(int w, int h) override {
    return m_inner->CreateBitmap(w, h);
  }
  void SelectBitmap(CBitmapData* bitmap) override { m_inner->SelectBitmap(bitmap); }
  void SetPen(const CPen& pen) override {
    CPen mapped = pen;
    mapped.m_color = PaperColour(pen.m_color, m_colours);
    m_inner->SetPen(mapped);
  }
  void SetBrush(const CBrush& brush) override {
    m_inner->SetBrush(CBrush(PaperColour(brush.m_color, m_colours)));
  }
  void MoveTo(int x, int y) override { m_inner->MoveTo(x, y); }
  void LineTo(int x, int y) override { m_inner->LineTo(x, y); }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    m_inner->Arc(x1, y1, x2, y2, x3, y3, x4, y4);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override { m_inner->Ellipse(x1, y1, x2, y2); }
  void SetPolyFillMode(int mode) override { m_inner->SetPolyFillMode(mode); }
  void PolyPolygon(const CPoint* pts, const int* counts, int n) override {
    m_inner->PolyPolygon(pts, counts, n);
  }
  bool BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
              std::uint32_t rop) override;
  void OnDelete() override { m_inner->OnDelete(); }

 private:
  CDCDevice* m_inner;
  std::unique_ptr<CDCDevice> m_ownInner;  // an off-screen copy's own inner device
  PaperColours m_colours;
};
