#pragma once
// A drawing-context device that keeps what is drawn as vector calls instead of pixels,
// for the SVG and PDF files of the current view (CSvgDevice, CPdfDevice write it out).
//
// It follows the raster device's model so the file shows what the frame shows:
// - A target is a page of width x height pixels, all black, y down. Its compatible
//   (off-screen) devices draw into the bitmaps selected into them; a bitmap is a
//   black picture of its size. BitBlt (SRCCOPY) copies a rectangle of the source's
//   picture onto the destination: the rectangle turns black, then the source's calls
//   are replayed into it, moved and clipped to it. An off-screen device without a
//   bitmap draws nothing.
// - Pens draw one pixel wide in their colour, whatever their width, dashed when they
//   have a pattern (framework/pen/Stroke.h cuts the runs); a fresh
//   device has a black pen, a white brush and the current position (0, 0).
// - Coordinates are pixel corners, as for the raster device: LineTo joins the centres
//   of the start and end pixels; Arc and Ellipse use the ellipse through the pixel
//   centres of the box (semi-axes (r-l-1)/2 and (b-t-1)/2, a zero side counting as one
//   pixel), Arc from the ray through (x3, y3) counter-clockwise on screen to the ray
//   through (x4, y4) (the same ray: the whole ellipse), Ellipse filled with the brush
//   and outlined with the pen.
// - PolyPolygon keeps its rings (pixel corners, as the raster device takes them) with
//   the brush and the fill mode: one filled path, no outline.
// - A line of zero length draws nothing (as on the raster); a path runs on through
//   LineTo calls until the next pen, MoveTo or other call, so each entity of the paint
//   becomes one path.
// - Only what can show is kept, so a file's size follows what is visible, as the raster
//   paint's cost does: a line or a fill wholly beyond one edge of the picture (by more
//   than a pixel) is dropped, a path going on with the next line that can show; and a
//   path, arc, ellipse or fill that repeats the item right before it (the same pen,
//   brush and points, as instances arrayed on one spot draw) is dropped, since drawing
//   it again changes no pixel.
//
// The calls are kept with their integer arguments; a copy keeps the source's picture as
// it is (a bitmap drawn into after a copy draws into a picture of its own), so the
// paint's one copy costs no second list. The geometry (clipping, curves) is worked out
// once when the file is written (VectorShapes.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/DC.h"
#include "framework/pen/Stroke.h"

// A rectangle [x0, x1) x [y0, y1) in 64-bit pixels; empty when x0 >= x1 or y0 >= y1.
struct CVectorRect {
  std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  friend bool operator==(const CVectorRect&, const CVectorRect&) = default;
};

struct CVectorPicture;

// A BitBlt's copy: the source picture as it was at the copy (shared, never changed
// again), moved by (dx, dy) and clipped to clip, in the coordinates of the picture
// that holds the copy.
struct CVectorCopy {
  std::shared_ptr<const CVectorPicture> source;
  std::int64_t dx = 0, dy = 0;
  CVectorRect clip;
};

struct CVectorItem {
  enum Kind : std::uint8_t {
    Path,     // points[first .. first + count): a run of lines in the pen
    Arc,      // args: x1, y1, x2, y2, x3, y3, x4, y4; the pen
    Ellipse,  // args: x1, y1, x2, y2; the brush inside, the pen around
    Black,    // args: x0, y0, x1, y1: a rectangle filled black (the ground of a copy)
    Copy,     // first: the copy in copies
    Fill,     // points[first .. first + count) in rings args[0] .. args[0] + args[1] of
              // `rings`; args[2]: 1 for the non-zero rule, else even-odd; the brush
  };
  Kind kind = Path;
  // The pen's width in pixels (0 or 1: the page's hairline); in the padding after kind.
  std::uint16_t width = 0;
  COLORREF pen = 0;    // 0x00BBGGRR
  COLORREF brush = 0;  // Ellipse and Fill
  std::int32_t args[8] = {};
  // 32 bits keep an item small (a marker is one); a picture that would outgrow them
  // throws std::bad_alloc, long before memory would allow it anyway.
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

// What a page or a bitmap holds: its calls in drawing order over a black ground, each
// clipped to the picture.
struct CVectorPicture {
  int width = 0;
  int height = 0;
  std::vector<CVectorItem> items;
  std::vector<CPoint> points;
  std::vector<CVectorCopy> copies;
  std::vector<std::int32_t> rings;  // the point counts of the fills' rings

  CVectorPicture(int w, int h) : width(w), height(h) {}
  CVectorRect Bounds() const { return CVectorRect{0, 0, width, height}; }
};

class CVectorDevice : public CDCDevice {
 public:
  // A target: a black page of width x height pixels. Sizes the raster device refuses
  // give an empty (0 x 0) page that keeps nothing.
  CVectorDevice(int width, int height);
  // A sheet of paper at a fine resolution: any size up to kMaxSheetSide pixels a side
  // (the paper paint draws straight onto it and makes no bitmaps).
  static constexpr int kMaxSheetSide = 1 << 20;
  struct Sheet {};
  CVectorDevice(int width, int height, Sheet);
  ~CVectorDevice() override;
  CVectorDevice(const CVectorDevice&) = delete;
  CVectorDevice& operator=(const CVectorDevice&) = delete;

  int Width() const { return m_page ? m_page->width : 0; }
  int Height() const { return m_page ? m_page->height : 0; }
  // The target's page (an off-screen device: its bitmap's picture, or null).
  const CVectorPicture* Picture() const { return m_slot ? m_slot->get() : nullptr; }

  std::unique_ptr<CDCDevice> CreateCompatible() override;
  // The raster device's size limits, so the paint composes as it does on screen.
  std::unique_ptr<CBitmapData> CreateBitmap(int w, int h) override;
  // Only off-screen devices take a bitmap; a target keeps its page.
  void SelectBitmap(CBitmapData* bitmap) override;
  void SetPen(const CPen& pen) override;
  void SetBrush(const CBrush& brush) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void SetPolyFillMode(int mode) override;
  void PolyPolygon(const CPoint* pts, const int* counts, int n) override;
  // SRCCOPY only (any other rop copies nothing and fails); src must be a vector device.
  // The rectangle is clipped to both pictures; empty or negative sizes copy nothing and
  // succeed. Source and destination may be the same picture.
  bool BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
              std::uint32_t rop) override;

 private:
  CVectorDevice();  // off-screen, no bitmap yet
  // Ends the path LineTo extends; a path that repeats the item before it is dropped.
  void EndPath();
  // Whether the item just added repeats the one before it (then it is removed).
  static void DropRepeat(CVectorPicture& pic);
  // The picture to draw into, made its own first while a copy still shares it; null
  // when there is none or it is empty.
  CVectorPicture* Drawable();

  std::shared_ptr<CVectorPicture> m_page;  // a target's own
  // The picture drawn into: the page, or the one of the bitmap selected (the bitmap
  // holds it, so a picture copied and then drawn into again is copied first).
  std::shared_ptr<CVectorPicture>* m_slot = nullptr;
  bool m_offScreen = false;
  COLORREF m_pen = 0;
  std::uint16_t m_penWidth = 0;  // the pen's width in pixels, for the items
  COLORREF m_brush = RGB(255, 255, 255);
  bool m_winding = false;
  CPoint m_pos;
  std::int64_t m_openPath = -1;  // the item LineTo extends, while it is the last one
  // A dashed pen: each dash becomes a path of its own (widths are not kept: one pixel).
  bool m_plainPen = true;
  pen::CStroker m_stroker;
  std::vector<CPoint> m_arcPoints;
  void PlainLineTo(int x, int y);
};
