#include "framework/RasterDC.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/raster/Ellipses.h"
#include "framework/raster/Fill.h"
#include "framework/raster/Images.h"
#include "framework/raster/Lines.h"
#include "framework/raster/Surface.h"
#include "framework/raster/TileQueue.h"

// The device itself: which image it draws into, whether its calls go to the tile queue
// or straight to the pixels, and when the queue runs. The primitives, the queue and the
// images each have their file under framework/raster/.

using namespace raster;

bool CRasterDevice::IsValidImageSize(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         std::int64_t{width} * height <= kMaxPixels;
}

CRasterDevice::CRasterDevice() : m_offScreen(true) {}

CRasterDevice::CRasterDevice(int width, int height) {
  m_owned = NewImage(width, height);
  if (m_owned) {
    SetSurface(m_owned.get(), width, height, width);
    m_black = true;
  }
}

CRasterDevice::CRasterDevice(std::uint32_t* pixels, int width, int height, int stride)
    : m_tileSize(0) {
  if (pixels && width > 0 && height > 0 && stride >= width)
    SetSurface(pixels, width, height, stride);
}

CRasterDevice::~CRasterDevice() {
  DetachBitmap();
  ReleaseQueue();  // a target's own image: nothing can read it any more
}

void CRasterDevice::SetSurface(std::uint32_t* pixels, int width, int height,
                               std::ptrdiff_t stride) {
  m_pixels = pixels;
  m_width = pixels ? width : 0;
  m_height = pixels ? height : 0;
  m_stride = pixels ? stride : 0;
  m_black = false;
  ConfigureTiles();
}

void CRasterDevice::ConfigureTiles() {
  m_tileShiftX = m_tileShiftY = -1;
  if (!m_pixels || m_tileSize == 0) return;
  if (m_tileSize < 0) {
    // One tile: nothing to gain.
    if (m_width <= (1 << kTileShiftX) && m_height <= (1 << kTileShiftY)) return;
    m_tileShiftX = kTileShiftX;
    m_tileShiftY = kTileShiftY;
    return;
  }
  int shift = 0;
  while (shift < 15 && (1 << (shift + 1)) <= m_tileSize) ++shift;
  m_tileShiftX = m_tileShiftY = shift;
}

void CRasterDevice::SetTileSize(int size) {
  SyncPixels();
  m_tileSize = size < 0 ? kAutoTiles : size;
  ConfigureTiles();
}

// A paint makes a new off-screen device each time; the queue's memory (megabytes for a
CRasterQueue* CRasterDevice::Queue() {
  if (m_tileShiftX < 0) return nullptr;  // drawn at once
  if (!m_queue) {
    // A new image queues from its first call. One already drawn takes the calls at once
    // until this many come between two reads: a few thousand scattered calls cost less
    // drawn directly than passing every tile of the image once more. (A tile size set
    // by hand queues every call.)
    const i64 direct = std::max<i64>(4096, i64{m_width} * m_height / 64);
    if (m_tileSize < 0 && !m_black && ++m_direct <= direct) return nullptr;
    m_queue.reset(TakeQueue());
    if (!m_queue) return nullptr;  // no memory: the call is drawn at once
    m_queue->Reset(m_width, m_height, m_tileShiftX, m_tileShiftY);
  }
  return m_queue.get();
}

void CRasterDevice::ReleaseQueue() { DropQueue(m_queue); }

void CRasterDevice::RunQueue() {
  if (!m_queue) return;
  if (!m_queue->Empty()) {
    const Surface s{m_pixels, m_width, m_height, m_stride};
    m_queue->RunInPlace(s, m_black);
    m_black = false;
  }
  ReleaseQueue();
}

void CRasterDevice::SyncPixels() const {
  auto* self = const_cast<CRasterDevice*>(this);
  self->RunQueue();
  if (m_black) {
    for (i64 y = 0; y < m_height; ++y)
      std::memset(m_pixels + y * m_stride, 0, static_cast<std::size_t>(m_width) * sizeof *m_pixels);
    m_black = false;
  }
  m_direct = 0;
}

void CRasterDevice::AttachBitmap(CRasterBitmap* bitmap) {
  if (bitmap == m_bitmap) return;
  DetachBitmap();
  if (!bitmap) return;
  if (bitmap->m_device) bitmap->m_device->DetachBitmap();
  bitmap->m_device = this;
  m_bitmap = bitmap;
  SetSurface(bitmap->m_pixels.get(), bitmap->m_w, bitmap->m_h, bitmap->m_w);
  m_black = bitmap->m_black;
  m_queue = std::move(bitmap->m_queue);
}

void CRasterDevice::DetachBitmap(bool keep) {
  if (!m_bitmap) return;
  if (keep) {
    m_bitmap->m_black = m_black;
    m_bitmap->m_queue = std::move(m_queue);
  }
  ReleaseQueue();
  m_bitmap->m_device = nullptr;
  m_bitmap = nullptr;
  SetSurface(nullptr, 0, 0, 0);
}

const std::uint32_t* CRasterDevice::Pixels() const {
  SyncPixels();
  return m_pixels;
}

std::uint32_t CRasterDevice::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  if (m_queue) SyncPixels();
  if (m_black) return 0;
  return m_pixels[y * m_stride + x];
}

void CRasterDevice::Fill(std::uint32_t rgb) {
  // Every pixel is overwritten: the queued calls and the pending black no longer matter.
  ReleaseQueue();
  m_black = false;
  const Surface s{m_pixels, m_width, m_height, m_stride};
  for (i64 y = 0; y < s.h; ++y) Span(s, y, 0, s.w - 1, rgb);
}

std::unique_ptr<CDCDevice> CRasterDevice::CreateCompatible() {
  return std::unique_ptr<CDCDevice>(new (std::nothrow) CRasterDevice());
}

std::unique_ptr<CBitmapData> CRasterDevice::CreateBitmap(int w, int h) {
  auto pixels = NewImage(w, h);
  if (!pixels) return nullptr;
  return std::unique_ptr<CBitmapData>(new (std::nothrow) CRasterBitmap(w, h, std::move(pixels)));
}

void CRasterDevice::SelectBitmap(CBitmapData* bitmap) {
  if (!m_offScreen) return;
  AttachBitmap(dynamic_cast<CRasterBitmap*>(bitmap));
}

void CRasterDevice::SetPen(const CPen& pen) { m_pen = ToRgb(pen.m_color); }

void CRasterDevice::SetBrush(const CBrush& brush) { m_brush = ToRgb(brush.m_color); }

void CRasterDevice::MoveTo(int x, int y) {
  m_x = x;
  m_y = y;
}

void CRasterDevice::LineTo(int x, int y) {
  const int x0 = m_x, y0 = m_y;
  m_x = x;
  m_y = y;
  if (CRasterQueue* q = m_queue ? m_queue.get() : Queue()) {
    q->Line(x0, y0, x, y, m_pen);
    if (q->Full()) RunQueue();
    return;
  }
  PrepareImmediate();
  DrawLine(Surface{m_pixels, m_width, m_height, m_stride}, x0, y0, x, y, m_pen);
}

void CRasterDevice::Ellipse(int x1, int y1, int x2, int y2) {
  const Box box = MakeBox(x1, y1, x2, y2);
  if (CRasterQueue* q = m_queue ? m_queue.get() : Queue()) {
    q->Ellipse(x1, y1, x2, y2, box, m_pen, m_brush);
    if (q->Full()) RunQueue();
    return;
  }
  PrepareImmediate();
  DrawEllipse(Surface{m_pixels, m_width, m_height, m_stride}, box, m_pen, m_brush);
}

void CRasterDevice::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const Box box = MakeBox(x1, y1, x2, y2);
  const Rays rays = MakeRays(box, x3, y3, x4, y4);
  if (CRasterQueue* q = m_queue ? m_queue.get() : Queue()) {
    q->Arc(x1, y1, x2, y2, box, rays, m_pen);
    if (q->Full()) RunQueue();
    return;
  }
  PrepareImmediate();
  DrawArc(Surface{m_pixels, m_width, m_height, m_stride}, box, rays, m_pen);
}

void CRasterDevice::SetPolyFillMode(int mode) { m_winding = mode == WINDING; }

void CRasterDevice::PolyPolygon(const CPoint* pts, const int* counts, int n) {
  if (CRasterQueue* q = m_queue ? m_queue.get() : Queue()) {
    if (q->Fill(pts, counts, n, m_winding, m_brush)) {
      if (q->Full()) RunQueue();
      return;
    }
    RunQueue();  // too large to keep: drawn at once, after what came before it
  }
  PrepareImmediate();
  CFillEdges& edges = ThreadFillEdges();
  edges.Clear();
  std::size_t first = 0;
  for (int k = 0; k < n; ++k) {
    edges.AddRing(pts + first, counts[k], 0, 0, m_width, m_height);
    first += static_cast<std::size_t>(counts[k]);
  }
  edges.Draw(Surface{m_pixels, m_width, m_height, m_stride}, m_winding, m_brush);
}

void CRasterDevice::OnDelete() { DetachBitmap(); }
