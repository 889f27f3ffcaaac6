#pragma once
// The drawing context the view paints through. CDC is a thin handle with the
// operations of the desktop framework's device context; the work is done by a
// CDCDevice behind it (a raster image, a call recorder, a no-op floor for benchmarks,
// or the Qt widget's target). One virtual call per primitive, none per pixel.
#include <cstdint>
#include <memory>

#include "framework/Types.h"

constexpr int PS_SOLID = 0;
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
// Fill modes of PolyPolygon: even-odd, and non-zero winding.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

class CDC;

class CPen {
 public:
  CPen(int style, int width, COLORREF color) : m_style(style), m_width(width), m_color(color) {}
  int m_style;
  int m_width;  // 0: one pixel whatever the scale
  COLORREF m_color;
};

class CBrush {
 public:
  explicit CBrush(COLORREF color) : m_color(color) {}
  COLORREF m_color;
};

// Device-specific storage of an off-screen image (pixels for the raster device, just
// a size for the recorder).
class CBitmapData {
 public:
  CBitmapData(int w, int h) : m_width(w), m_height(h) {}
  virtual ~CBitmapData() = default;
  int m_width;
  int m_height;
};

class CBitmap {
 public:
  CBitmap();
  ~CBitmap();
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;
  // A w x h image in the target's format, all black; FALSE when the target cannot make
  // one (negative or absurd sizes, out of memory).
  BOOL CreateCompatibleBitmap(CDC* target, int w, int h);
  BOOL DeleteObject();
  CBitmapData* Data() const { return m_data.get(); }

 private:
  std::unique_ptr<CBitmapData> m_data;
};

class CDCDevice {
 public:
  virtual ~CDCDevice() = default;
  // An off-screen device for this one's format; null when none can be made.
  virtual std::unique_ptr<CDCDevice> CreateCompatible() = 0;
  // Null when the image cannot be made.
  virtual std::unique_ptr<CBitmapData> CreateBitmap(int w, int h) = 0;
  virtual void SelectBitmap(CBitmapData* bitmap) = 0;  // null: none selected
  virtual void SetPen(const CPen& pen) = 0;
  virtual void SetBrush(const CBrush& brush) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // The rule the next PolyPolygon fills by: ALTERNATE or WINDING (CDC passes no other).
  virtual void SetPolyFillMode(int mode) = 0;
  // Fills the area of n closed rings with the brush, by the fill mode; no outline. Ring
  // k has counts[k] points from pts on (each closes back to its first point); counts
  // are >= 0 and n >= 1 (CDC checks them).
  virtual void PolyPolygon(const CPoint* pts, const int* counts, int n) = 0;
  // Copies w x h pixels from (xSrc, ySrc) of the image selected in src to (x, y) here.
  virtual bool BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
                      std::uint32_t rop) = 0;
  // Called by DeleteDC, before the device is released.
  virtual void OnDelete() {}
};

class CDC {
 public:
  CDC() = default;
  // A context over a device the caller keeps (a window's, a printer's, a test's).
  explicit CDC(CDCDevice* device) : m_dev(device) {}
  ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  BOOL CreateCompatibleDC(CDC* target);
  BOOL DeleteDC();

  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CBitmap* SelectObject(CBitmap* bitmap);

  CPoint MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  // ALTERNATE or WINDING; returns the mode before (0, changing nothing, for any other).
  int SetPolyFillMode(int mode);
  int GetPolyFillMode() const { return m_fillMode; }
  // Fills n rings (counts[k] points each, from pts on) with the selected brush by the
  // fill mode, drawing no outline. FALSE, drawing nothing, without a device, for n < 1,
  // null arrays or a negative count. Rings of fewer than three points enclose nothing.
  BOOL PolyPolygon(const CPoint* pts, const int* counts, int n);
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, std::uint32_t rop);

  CDCDevice* Device() const { return m_dev; }
  // The pen selected last (null: none yet).
  CPen* GetCurrentPen() const { return m_pen; }

 private:
  CDCDevice* m_dev = nullptr;
  std::unique_ptr<CDCDevice> m_owned;  // set for contexts made by CreateCompatibleDC
  CPen* m_pen = nullptr;
  CBrush* m_brush = nullptr;
  CBitmap* m_bitmap = nullptr;
  CPoint m_pos;
  int m_fillMode = ALTERNATE;
};
