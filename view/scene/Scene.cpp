#include "view/scene/Scene.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/RasterDC.h"
#include "framework/ThreadPool.h"
#include "view/KorvaneView.h"

namespace view_detail {
namespace {

using raster::i64;

// The layer pens of the paint, 0x00BBGGRR as the paint makes them.
constexpr COLORREF kLayerColors[8] = {
    RGB(0, 250, 0), RGB(250, 250, 0),   RGB(0, 250, 250), RGB(255, 192, 0),
    RGB(250, 0, 0), RGB(250, 128, 250), RGB(250, 0, 250), RGB(0, 0, 250),
};

// Entities per chunk at least: fewer would cost more in bins than they save.
constexpr std::int64_t kChunkEntities = 4096;

// The spline buffer of the thread emitting a chunk.
SplinePoint* SplineBuffer() {
  static thread_local std::unique_ptr<SplinePoint[]> buffer;
  if (!buffer) buffer.reset(new SplinePoint[CKorvaneView::kSplineBufferPoints]);
  return buffer.get();
}

// Takes one entity's calls into a chunk's bins, as the raster device queues them, with
// the entity's number in place of the pen; notes the tiles they reach.
struct SceneSink {
  CRasterQueue& calls;
  CRasterQueue* markers;  // null: markers are not kept
  std::uint32_t id = 0;
  std::int32_t x = 0, y = 0;  // the current position
  bool placed = false;        // a MoveTo came in this chunk
  bool orderless = false;
  i64 c0 = 0, r0 = 0, c1 = -1, r1 = -1;

  void Reach(i64 xa, i64 ya, i64 xb, i64 yb) {
    const i64 ca = calls.TileCol(std::min(xa, xb)), cb = calls.TileCol(std::max(xa, xb));
    const i64 ra = calls.TileRow(std::min(ya, yb)), rb = calls.TileRow(std::max(ya, yb));
    if (c1 < c0) {
      c0 = ca, c1 = cb, r0 = ra, r1 = rb;
      return;
    }
    c0 = std::min(c0, ca), c1 = std::max(c1, cb), r0 = std::min(r0, ra), r1 = std::max(r1, rb);
  }
  void MoveTo(std::int32_t nx, std::int32_t ny) {
    x = nx;
    y = ny;
    placed = true;
  }
  void LineTo(std::int32_t nx, std::int32_t ny) {
    if (!placed) orderless = true;  // it would start where the previous chunk ended
    calls.Line(x, y, nx, ny, id);
    Reach(x, y, nx, ny);
    x = nx;
    y = ny;
  }
  void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    const raster::Box box = raster::MakeBox(x1, y1, x2, y2);
    calls.Arc(x1, y1, x2, y2, box, raster::MakeRays(box, x3, y3, x4, y4), id);
    Reach(box.l, box.t, box.r - 1, box.b - 1);
  }
  void Marker(CPoint p) {
    if (!markers) return;
    // The paint's disc: 8 pixels across, in the yellow pen and brush.
    const std::int32_t l = SatAdd(p.x, -4), t = SatAdd(p.y, -4);
    const std::int32_t r = SatAdd(p.x, 4), b = SatAdd(p.y, 4);
    const raster::Box box = raster::MakeBox(l, t, r, b);
    markers->Ellipse(l, t, r, b, box, id, id);
    Reach(box.l, box.t, box.r - 1, box.b - 1);
  }
};

}  // namespace

std::uint32_t CScene::LayerColour(int layerPen) {
  return CRasterDevice::ToRgb(kLayerColors[std::clamp(layerPen, 0, 7)]);
}

bool CScene::Build(const CSceneRecords& records, const CViewMapping& map, int w, int h,
                   MarkerMode mode, const CLayerVisibility& layers) {
  m_chunks.clear();
  m_mode = mode;
  const std::int64_t n = records.Total();
  if (n > std::int64_t{CRasterQueue::kMaxEntity} + 1 || w <= 0 || h <= 0) return false;
  try {
    m_pen.assign(static_cast<std::size_t>(n), 0);
    m_colour.assign(static_cast<std::size_t>(n), 0);
    m_markerShown.assign(static_cast<std::size_t>(n), 0);
    m_tiles.assign(static_cast<std::size_t>(n), 0);
    CThreadPool& pool = CThreadPool::Instance();
    const std::int64_t chunks =
        std::clamp<std::int64_t>(n / kChunkEntities, 1, std::int64_t{pool.Threads()} * 3);
    m_chunks.resize(static_cast<std::size_t>(chunks));
    for (Chunk& c : m_chunks) {
      c.calls.reset(new CRasterQueue());
      c.calls->Reset(w, h, raster::kTileShiftX, raster::kTileShiftY);
      if (mode != MarkerMode::None) {
        c.markers.reset(new CRasterQueue());
        c.markers->Reset(w, h, raster::kTileShiftX, raster::kTileShiftY);
      }
    }
    m_cols = m_chunks[0].calls->Cols();
    m_rows = m_chunks[0].calls->Rows();
    const bool anyHidden = layers.AnyHidden();
    pool.ParallelRanges(n, chunks, [&](std::int64_t k, std::int64_t begin, std::int64_t end) {
      Chunk& chunk = m_chunks[static_cast<std::size_t>(k)];
      const CPaintContext ctx{map, SplineBuffer(), CKorvaneView::kSplineBufferPoints};
      SceneSink sink{*chunk.calls, chunk.markers.get()};
      records.ForRange(begin, end, [&](const auto& r, std::int64_t id) {
        const std::size_t i = static_cast<std::size_t>(id);
        if (anyHidden && layers.IsHidden(r.layer)) {
          m_pen[i] = kHidden;
          m_colour[i] = CRasterQueue::kSkip;
          m_tiles[i] = 0x0000FFFFu;  // no tile (c0 > c1)
          return;
        }
        const bool white = r.hover == 1 || r.selected == 1;
        m_pen[i] = static_cast<std::uint8_t>(CKorvaneView::LayerColorIndexOf(r.layer) - 1);
        m_colour[i] = white ? kWhite : LayerColour(m_pen[i]);
        m_markerShown[i] = mode == MarkerMode::All || (mode == MarkerMode::Selected && white);
        sink.id = static_cast<std::uint32_t>(id);
        sink.c0 = sink.r0 = 0;
        sink.c1 = sink.r1 = -1;
        Emit(r, ctx, sink);
        m_tiles[i] = sink.c1 < sink.c0 ? 0x0000FFFFu
                                       : static_cast<std::uint32_t>(sink.c0 | sink.r0 << 8 |
                                                                    sink.c1 << 16 | sink.r1 << 24);
      });
      chunk.orderless = sink.orderless;
    });
  } catch (const std::bad_alloc&) {
    m_chunks.clear();
    return false;
  }
  for (const Chunk& c : m_chunks)
    if (c.orderless) {
      m_chunks.clear();
      return false;
    }
  return true;
}

bool CScene::Update(std::int64_t id, BYTE hover, BYTE selected) {
  const std::size_t i = static_cast<std::size_t>(id);
  if (m_pen[i] == kHidden) return false;
  const bool white = hover == 1 || selected == 1;
  const std::uint32_t colour = white ? kWhite : LayerColour(m_pen[i]);
  const std::uint8_t shown = m_mode == MarkerMode::All || (m_mode == MarkerMode::Selected && white);
  if (colour == m_colour[i] && shown == m_markerShown[i]) return false;
  m_colour[i] = colour;
  m_markerShown[i] = shown;
  return true;
}

void CScene::MarkTiles(std::int64_t id, std::vector<std::uint8_t>& dirty) const {
  const std::uint32_t t = m_tiles[static_cast<std::size_t>(id)];
  const i64 c0 = t & 0xFF, r0 = (t >> 8) & 0xFF, c1 = (t >> 16) & 0xFF, r1 = t >> 24;
  for (i64 r = r0; r <= r1; ++r)
    for (i64 c = c0; c <= c1; ++c) dirty[static_cast<std::size_t>(r * m_cols + c)] = 1;
}

void CScene::DrawTile(const raster::Surface& tile, i64 c, i64 r) const {
  for (i64 y = 0; y < tile.h; ++y)
    std::memset(tile.p + y * tile.stride, 0, static_cast<std::size_t>(tile.w) * sizeof *tile.p);
  const CRasterQueue::CPalette palette{m_colour.data(), m_markerShown.data(), kMarkerYellow};
  for (const Chunk& chunk : m_chunks) chunk.calls->DrawTile(tile, c, r, palette);
  for (const Chunk& chunk : m_chunks)
    if (chunk.markers) chunk.markers->DrawTile(tile, c, r, palette);
}

std::size_t CScene::Bytes() const {
  std::size_t b = m_pen.capacity() + m_markerShown.capacity() +
                  (m_colour.capacity() + m_tiles.capacity()) * sizeof(std::uint32_t);
  for (const Chunk& c : m_chunks) {
    b += c.calls->Bytes();
    if (c.markers) b += c.markers->Bytes();
  }
  return b;
}

}  // namespace view_detail
