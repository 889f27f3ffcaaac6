#pragma once
// Our own rasteriser: a drawing-context device over a 32-bit pixel image. It stands in
// for the window (the Qt widget hands over its QImage's bits), for a printer page and
// for the CLI's PNG output, and it makes the off-screen images the paint composes in.
//
// Pixels are 0x00RRGGBB (the layout of QImage::Format_RGB32); pen and brush colours
// are converted from COLORREF (0x00BBGGRR) when they are selected. Every pen draws one
// pixel wide in a solid colour, whatever its style and width (the paint only uses
// solid pens of width 0). A fresh device has a black pen, a white brush and the
// current position (0, 0).
//
// Pixel rules. Pixel (x, y) is the unit square [x, x+1) x [y, y+1); its centre is at
// (x + 0.5, y + 0.5).
// - LineTo draws from the current position to (x, y): the start pixel is set and the
//   end pixel is not, so a closed run of LineTo calls sets every corner once and a
//   zero-length line sets nothing. Along the major axis (x when |dx| >= |dy|) step i
//   = 0 .. n-1 sets the pixel whose minor offset is i * |dminor| / |dmajor| rounded to
//   nearest, halves away from the start (Bresenham).
// - Arc and Ellipse use the ellipse inscribed in the box given by two opposite corners
//   in either order, right and bottom edges excluded: a box (l, t, r, b) covers pixels
//   l .. r-1 and t .. b-1 (Ellipse(0, 0, 8, 8) is 8 pixels across). A box of zero width
//   or height counts as one pixel wide or high, so it draws a line or a point. The
//   outline is the path through pixel centres with semi-axes (r-l-1)/2 and (b-t-1)/2:
//   where the path is flatter than 45 degrees each column takes the pixel nearest to
//   it (halves away from the centre), where it is steeper each row does; a pixel joins
//   the two parts where they would not touch, so the outline is 8-connected and thin.
// - Ellipse fills, with the brush, every pixel whose centre lies strictly inside that
//   path, then draws the outline with the pen over it.
// - Arc draws the outline pixels whose centre, seen from the box centre, lies in the
//   closed sector that turns counter-clockwise as seen on screen (y down) from the ray
//   through (x3, y3) to the ray through (x4, y4); both ends are included. Rays in the
//   same direction draw the whole ellipse. A point on the box centre gives the ray
//   pointing right (+x). The points, like the box corners, are pixel corners: the ray
//   through (10, 12) passes just left of pixel (10, 12)'s centre.
// - Arc and Ellipse leave the current position alone.
// - PolyPolygon sets, with the brush, every pixel whose centre lies inside the rings by
//   the fill mode (even-odd or non-zero winding), and draws no outline; the exact rule
//   for centres on an edge is in raster/Fill.h. It leaves the current position alone.
//
// Clipping. Any int coordinate is accepted, up to INT_MIN and INT_MAX. Lines are
// clipped exactly in 128-bit integers before stepping: the visible part is computed
// from the Bresenham formula, so the pixels drawn are the ones the whole line would
// set, and only visible pixels are walked. Ellipses walk only the visible columns (or
// rows) of each quadrant, the position on the ellipse computed per column (or row)
// from the centre, so an arc whose box spans 4e9 pixels costs what its visible part
// costs and looks the same as it would in a large enough image. Nothing is ever
// written outside the image.
//
// Small ellipses (boxes up to 32 x 32, the markers) are drawn from a per-thread table of
// row spans built once per size, so a marker disc is a handful of span fills.
//
// Tiles. A frame of a large drawing writes millions of pixels scattered over an image
// larger than the processor's caches, so an image of its own (a target's, or an
// off-screen bitmap) queues the drawing calls and rasterises them tile by tile: blocks
// of 256 x 256 pixels, each taking every queued call that may reach it, in call order.
// A call that reaches over several tiles is drawn in each with the clipping above, which
// gives exactly the pixels a larger image would show, so every pixel is written by the
// same calls in the same order as when drawing at once: the image is the same. The
// queue runs before anything reads the pixels (Pixels, Pixel) and when it grows long. A
// copy from a queued image (the paint's one block transfer) draws each tile in a cached
// scratch tile and sends it on at once, and leaves the queue where it is: a bitmap
// deselected keeps its pending calls, so the memory of a paint's image is never written.
// A new image is black by a flag until its pixels are. An image already drawn and read
// takes a few thousand calls at once before it queues again. A target over a caller's
// pixels draws at once, since the caller reads them directly.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/DC.h"

class CRasterBitmap;
class CRasterQueue;

class CRasterDevice : public CDCDevice {
 public:
  // Limits of an image this device makes: each side 1 .. kMaxSide and at most
  // kMaxPixels pixels (1 GiB). Anything else, or a failed allocation, gives no image.
  static constexpr int kMaxSide = 32768;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;
  static bool IsValidImageSize(int width, int height);

  // A target that owns a width x height black image. Sizes outside the limits give an
  // empty (0 x 0) target that draws nothing.
  CRasterDevice(int width, int height);
  // A target over a caller's image; stride is in pixels (not bytes) from one row to the
  // next and must be >= width. The caller keeps the pixels alive. A null pointer or
  // inconsistent sizes give an empty target.
  CRasterDevice(std::uint32_t* pixels, int width, int height, int stride);
  ~CRasterDevice() override;
  CRasterDevice(const CRasterDevice&) = delete;
  CRasterDevice& operator=(const CRasterDevice&) = delete;

  // The image drawn into: the target's own, or for an off-screen device the bitmap
  // selected into it (none: null and 0 x 0).
  // Runs the queued calls first, so the pixels are the finished image.
  const std::uint32_t* Pixels() const;
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Stride() const { return static_cast<int>(m_stride); }
  // 0x00RRGGBB; 0 outside the image.
  std::uint32_t Pixel(int x, int y) const;
  // Sets every pixel of the image to rgb (0x00RRGGBB).
  void Fill(std::uint32_t rgb);

  // Tiles of queued drawing: kAutoTiles (the default for an image of its own) sizes
  // them to the cache and queues when the image has more than one, from the first call
  // into a new image and otherwise once thousands of calls come between two reads; 0
  // draws every call at once (the default over a caller's pixels); n > 0 queues every
  // call, with square tiles of the largest power of two <= n pixels. Pending calls are
  // drawn first.
  static constexpr int kAutoTiles = -1;
  void SetTileSize(int size);

  std::unique_ptr<CDCDevice> CreateCompatible() override;
  std::unique_ptr<CBitmapData> CreateBitmap(int w, int h) override;
  // Only off-screen devices take a bitmap; a target keeps its own image.
  void SelectBitmap(CBitmapData* bitmap) override;
  void SetPen(const CPen& pen) override;
  void SetBrush(const CBrush& brush) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void SetPolyFillMode(int mode) override;
  void PolyPolygon(const CPoint* pts, const int* counts, int n) override;
  // SRCCOPY only (any other rop copies nothing and fails). src must be a raster device;
  // the rectangle is clipped to both images, and destination pixels whose source lies
  // outside the source image are left alone. Empty or negative sizes copy nothing and
  // succeed. Source and destination may be the same image.
  bool BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
              std::uint32_t rop) override;
  void OnDelete() override;

  static constexpr std::uint32_t ToRgb(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  }

  // Pixel storage from malloc; a new image is black by a flag until its rows are written.
  struct FreePixels {
    FreePixels() : bytes(0) {}
    explicit FreePixels(std::size_t n) : bytes(n) {}
    void operator()(std::uint32_t* p) const;
    std::size_t bytes;  // the block's size: a large one is kept for the next image
  };
  using PixelBuffer = std::unique_ptr<std::uint32_t[], FreePixels>;

 private:
  friend class CRasterBitmap;
  CRasterDevice();  // off-screen, no bitmap yet
  void AttachBitmap(CRasterBitmap* bitmap);
  // keep: the bitmap lives on and takes the pending calls and black with it.
  void DetachBitmap(bool keep = true);
  void SetSurface(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride);
  // Queue or draw at once, from the tile setting and the current image.
  void ConfigureTiles();
  // The queue for a new call (taken while calls are pending, handed back after); null
  // when calls are drawn at once. A queue grown long is run at once.
  CRasterQueue* Queue();
  void ReleaseQueue();
  // Draws the queued calls into the image's memory (with the pending black).
  void RunQueue();
  // RunQueue, then the pending black if still unwritten: the image is final.
  void SyncPixels() const;
  // A call that will be drawn at once needs the image's black written first.
  void PrepareImmediate() {
    if (m_black || m_queue) SyncPixels();
  }

  std::uint32_t* m_pixels = nullptr;
  int m_width = 0;
  int m_height = 0;
  std::ptrdiff_t m_stride = 0;
  PixelBuffer m_owned;  // a target's own image
  bool m_offScreen = false;
  CRasterBitmap* m_bitmap = nullptr;  // selected into this off-screen device
  std::uint32_t m_pen = 0x000000;     // 0x00RRGGBB
  std::uint32_t m_brush = 0xFFFFFF;
  bool m_winding = false;  // the fill mode: WINDING, else ALTERNATE
  std::int32_t m_x = 0;  // current position
  std::int32_t m_y = 0;
  int m_tileSize = kAutoTiles;
  int m_tileShiftX = -1;  // tiles of 2^x by 2^y pixels; -1: calls drawn at once
  int m_tileShiftY = -1;
  std::unique_ptr<CRasterQueue> m_queue;  // held while calls are pending
  // The image's memory is not yet written and stands for all black (a new image).
  mutable bool m_black = false;
  mutable std::int64_t m_direct = 0;  // calls drawn at once since the image was last read
};
