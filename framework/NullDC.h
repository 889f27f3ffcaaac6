#pragma once
// A drawing-context device that draws nothing: the floor of the paint benchmarks. The
// paint still does all its mapping, curve and call work; only the pixels are missing.
// It makes compatible devices and bitmaps (of the sizes the raster device accepts)
// without allocating any pixels.
#include <cstdint>
#include <memory>

#include "framework/DC.h"

class CNullDevice : public CDCDevice {
 public:
  std::unique_ptr<CDCDevice> CreateCompatible() override;
  std::unique_ptr<CBitmapData> CreateBitmap(int w, int h) override;
  void SelectBitmap(CBitmapData* bitmap) override;
  void SetPen(const CPen& pen) override;
  void SetBrush(const CBrush& brush) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void SetPolyFillMode(int mode) override;
  void PolyPolygon(const CPoint* pts, const int* counts, int n) override;
  bool BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
              std::uint32_t rop) override;
};
