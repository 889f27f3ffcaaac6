#include "view/scene/Scene.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "framework/RasterDC.h"
#include "framework/ThreadPool.h"
#include "view/KorvaneView.h"
#include "view/Palette.h"
#include "view/blocks/ReferencePlan.h"

namespace view_detail {
namespace {

using raster::i64;

using palette::kLayerColors;

// Entities per chunk at least: fewer would cost more in bins than they save.
constexpr std::int64_t kChunkEntities = 4096;

// The spline buffer of the thread emitting a chunk.
SplinePoint* SplineBuffer() {
  static thread_local std::unique_ptr<SplinePoint[]> buffer;
  if (!buffer) buffer.reset(new SplinePoint[CKorvaneView::kSplineBufferPoints]);
  return buffer.get();
}

// The black layer the markers of a part are drawn on, of the thread drawing it.
raster::Surface MarkerLayer(i64 w, i64 h) {
  static thread_local std::vector<std::uint32_t> layer;
  const std::size_t n = static_cast<std::size_t>(w * h);
  if (layer.size() < n) layer.resize(n);
  std::memset(layer.data(), 0, n * sizeof(std::uint32_t));
  return raster::Surface{layer.data(), w, h, static_cast<std::ptrdiff_t>(w)};
}

// Takes one entity's calls into a chunk's bins, as the raster device queues them, with
// the entity's number in place of the pen; notes the tiles they reach.
struct SceneSink {
  // Pen changes inside an entity (a reference's entities on other layers) are kept
  // whether or not the entity is white now: its look may change without a new scene.
  static constexpr bool kKeepsEveryPen = true;

  CRasterQueue& calls;
  CRasterQueue* markers;  // null: markers are not kept
  std::vector<CScene::PenSlot>& slots;
  std::atomic<std::uint32_t>& nextSlot;
  std::uint32_t id = 0;
  std::uint32_t callId = 0;     // the number the calls go under: the entity's or a slot's
  std::int32_t ownPen = 1;      // the entity's layer colour index
  std::int32_t pen = 1;         // the layer colour index of the calls from here on
  std::size_t entitySlots = 0;  // the entity's slots: slots[entitySlots ..]
  bool overflow = false;        // more numbers than the queue holds
  // The number the markers go under: the entity's, or one for all entities when every
  // marker shows (their discs then make one run per tile).
  std::uint32_t markerId = 0;
  std::int32_t x = 0, y = 0;  // the current position
  bool placed = false;        // a MoveTo came in this chunk
  bool orderless = false;
  i64 w = 0, h = 0;  // the image
  i64 l = 0, t = 0, r = -1, b = -1;

  // The pixels from (xa, ya) to (xb, yb), either order, within the image.
  void Reach(i64 xa, i64 ya, i64 xb, i64 yb) {
    const i64 x0 = std::clamp<i64>(std::min(xa, xb), 0, w - 1);
    const i64 x1 = std::clamp<i64>(std::max(xa, xb), 0, w - 1);
    const i64 y0 = std::clamp<i64>(std::min(ya, yb), 0, h - 1);
    const i64 y1 = std::clamp<i64>(std::max(ya, yb), 0, h - 1);
    if (r < l) {
      l = x0, r = x1, t = y0, b = y1;
      return;
    }
    l = std::min(l, x0), r = std::max(r, x1), t = std::min(t, y0), b = std::max(b, y1);
  }
  void MoveTo(std::int32_t nx, std::int32_t ny) {
    x = nx;
    y = ny;
    placed = true;
  }
  void LineTo(std::int32_t nx, std::int32_t ny) {
    if (!placed) orderless = true;  // it would start where the previous chunk ended
    calls.Line(x, y, nx, ny, callId);
    Reach(x, y, nx, ny);
    x = nx;
    y = ny;
  }
  void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    const raster::Box box = raster::MakeBox(x1, y1, x2, y2);
    calls.Arc(x1, y1, x2, y2, box, raster::MakeRays(box, x3, y3, x4, y4), callId);
    Reach(box.l, box.t, box.r - 1, box.b - 1);
  }
  // The calls from here on in another layer's pen: under a number of their own, whose
  // colour the scene keeps beside the entity's.
  void Pen(int layerColorIndex) {
    pen = layerColorIndex;
    callId = Number(layerColorIndex, palette::FillTone::Pen);
  }
  // The number of the calls in this pen and tone.
  std::uint32_t Number(int layerColorIndex, palette::FillTone tone) {
    if (layerColorIndex == ownPen && tone == palette::FillTone::Pen) return id;
    for (std::size_t k = entitySlots; k < slots.size(); ++k)
      if (slots[k].pen == layerColorIndex && slots[k].tone == tone) return slots[k].slot;
    const std::uint32_t slot = nextSlot.fetch_add(1, std::memory_order_relaxed);
    if (slot > CRasterQueue::kMaxEntity) {
      overflow = true;
      return id;
    }
    slots.push_back(CScene::PenSlot{id, slot, layerColorIndex, tone});
    return slot;
  }
  void Fill(const CPoint* pts, const int* counts, int n, int mode, palette::FillTone tone) {
    if (n < 1) return;
    const std::uint32_t number = tone == palette::FillTone::Pen ? callId : Number(pen, tone);
    if (!calls.Fill(pts, counts, n, mode == WINDING, number)) {
      overflow = true;
      return;
    }
    i64 l = 0, t = 0, r = -1, b = -1;
    const CPoint* p = pts;
    for (int k = 0; k < n; ++k)
      for (int i = 0; i < counts[k]; ++i, ++p) {
        if (r < l) {
          l = r = p->x;
          t = b = p->y;
        }
        l = std::min<i64>(l, p->x), r = std::max<i64>(r, p->x);
        t = std::min<i64>(t, p->y), b = std::max<i64>(b, p->y);
      }
    // Pixels whose centres lie inside [l, r) x [t, b).
    if (r > l && b > t && r > 0 && b > 0 && l < w && t < h) Reach(l, t, r - 1, b - 1);
  }
  void Marker(CPoint p) {
    if (!markers) return;
    // The paint's disc: 8 pixels across, in the yellow pen and brush.
    const std::int32_t l = SatAdd(p.x, -4), t = SatAdd(p.y, -4);
    const std::int32_t r = SatAdd(p.x, 4), b = SatAdd(p.y, 4);
    const raster::Box box = raster::MakeBox(l, t, r, b);
    markers->Ellipse(l, t, r, b, box, markerId, markerId);
    Reach(box.l, box.t, box.r - 1, box.b - 1);
  }
};

// The ids where the chunks of a scene begin, and the end: about equal work each, at
// least kChunkEntities records' worth, at most three chunks a thread. A record weighs
// one, a reference one more for every entity and instance it draws.
std::vector<std::int64_t> ChunkBounds(const CSceneRecords& records, int threads) {
  const std::int64_t n = records.Total();
  const std::int64_t i0 = records.Begin(CSceneRecords::kInsertKind);
  const std::int64_t i1 = records.End(CSceneRecords::kInsertKind);
  std::vector<std::int64_t> extra(static_cast<std::size_t>(i1 - i0) + 1, 0);
  if (i1 > i0) {
    const CReferencePlan& plan = ReferencePlanOf(theDrawing);
    for (std::int64_t i = i0; i < i1; ++i) {
      const CReferenceInfo& info = plan.Reference(i - i0);
      const CBlockPlan* b = plan.Block(info.block);
      const std::int64_t w = b ? std::min<std::int64_t>(info.drawn, CReferencePlan::kMaxDrawn) *
                                     std::min<std::int64_t>(b->cost + 1, CReferencePlan::kMaxDrawn)
                               : 0;
      extra[static_cast<std::size_t>(i - i0) + 1] =
          extra[static_cast<std::size_t>(i - i0)] +
          std::min<std::int64_t>(w, CReferencePlan::kMaxDrawn);
    }
  }
  // The work of the ids before `id`.
  auto before = [&](std::int64_t id) {
    return id + extra[static_cast<std::size_t>(std::clamp<std::int64_t>(id - i0, 0, i1 - i0))];
  };
  const std::int64_t total = before(n);
  const std::int64_t chunks =
      std::clamp<std::int64_t>(total / kChunkEntities, 1, std::int64_t{threads} * 3);
  std::vector<std::int64_t> bounds{0};
  for (std::int64_t k = 1; k < chunks; ++k) {
    const std::int64_t target = total / chunks * k + total % chunks * k / chunks;
    // The first id whose work before it reaches the target.
    std::int64_t lo = bounds.back(), hi = n;
    while (lo < hi) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      if (before(mid) < target)
        lo = mid + 1;
      else
        hi = mid;
    }
    if (lo > bounds.back() && lo < n) bounds.push_back(lo);
  }
  bounds.push_back(n);
  return bounds;
}

}  // namespace

std::uint32_t CScene::LayerColour(int layerPen) {
  return CRasterDevice::ToRgb(kLayerColors[std::clamp(layerPen, 0, 7)]);
}

std::uint32_t CScene::SlotColour(const PenSlot& ps, bool white) {
  const COLORREF pen = white ? palette::kWhite : kLayerColors[std::clamp(ps.pen - 1, 0, 7)];
  return CRasterDevice::ToRgb(palette::ToneOf(pen, ps.tone));
}

bool CScene::Build(const CSceneRecords& records, const CViewMapping& map, int w, int h,
                   MarkerMode mode, const CLayerVisibility& layers) {
  m_mode = mode;
  m_released = false;
  const std::int64_t n = records.Total();
  // Numbers 0 .. n-1 are the entities, n the markers of every entity at once.
  if (n > std::int64_t{CRasterQueue::kMaxEntity} || w <= 0 || h <= 0) return false;
  try {
    // Every entity's values are written by its chunk.
    m_pen.resize(static_cast<std::size_t>(n));
    m_colour.resize(static_cast<std::size_t>(n));
    m_markerShown.resize(static_cast<std::size_t>(n) + 1);
    m_markerShown[static_cast<std::size_t>(n)] = 1;
    m_extent.resize(static_cast<std::size_t>(n));
    m_slots.clear();
    CThreadPool& pool = CThreadPool::Instance();
    std::atomic<std::uint32_t> nextSlot{static_cast<std::uint32_t>(n) + 1};
    std::atomic<bool> overflow{false};
    // Chunks of about equal work: cut by the cost the last build of as many entities
    // measured, else by the work each record stands for (a reference weighs the
    // entities it draws).
    const std::vector<std::int64_t>& edges = m_balance.Cut(n, ChunkBounds(records, pool.Threads()));
    const std::int64_t chunks = static_cast<std::int64_t>(edges.size()) - 1;
    // The chunks' bins keep their room from one scene to the next: a new view refills
    // them without asking for memory again.
    m_chunks.resize(static_cast<std::size_t>(chunks));
    for (Chunk& c : m_chunks) {
      if (!c.calls) c.calls.reset(new CRasterQueue());
      c.calls->Reset(w, h, raster::kTileShiftX, raster::kTileShiftY);
      if (mode == MarkerMode::None) {
        c.markers.reset();
      } else {
        if (!c.markers) c.markers.reset(new CRasterQueue());
        c.markers->Reset(w, h, raster::kTileShiftX, raster::kTileShiftY);
      }
      c.orderless = false;
      c.slots.clear();
    }
    m_cols = m_chunks[0].calls->Cols();
    m_rows = m_chunks[0].calls->Rows();
    // The mapping the plain paint uses: it carries the hidden layers.
    CViewMapping shown = map;
    shown.hidden = layers.AnyHidden() ? &layers : nullptr;
    pool.ParallelFor(chunks, [&](std::int64_t k) {
      const double start = CChunkBalance::Now();
      const std::int64_t begin = edges[static_cast<std::size_t>(k)];
      const std::int64_t end = edges[static_cast<std::size_t>(k) + 1];
      Chunk& chunk = m_chunks[static_cast<std::size_t>(k)];
      const CPaintContext ctx{shown, SplineBuffer(), CKorvaneView::kSplineBufferPoints, nullptr, w};
      SceneSink sink{*chunk.calls, chunk.markers.get(), chunk.slots, nextSlot};
      sink.w = w;
      sink.h = h;
      records.ForRange(begin, end, [&](const auto& r, std::int64_t id) {
        const std::size_t i = static_cast<std::size_t>(id);
        m_extent[i] = PixelBox{1, 0, 0, 0};
        if (IsHiddenRecord(shown, r)) {
          m_pen[i] = kHidden;
          m_colour[i] = CRasterQueue::kSkip;
          m_markerShown[i] = 1;
          return;
        }
        // The pen as the plain paint's driver chooses it (a kind that draws nothing with
        // a pen keeps its layer's, never used).
        const bool white = IsDrawnWhite(r);
        m_pen[i] = static_cast<std::uint8_t>(CKorvaneView::LayerColorIndexOf(r.layer) - 1);
        m_colour[i] = white ? kWhite : LayerColour(m_pen[i]);
        m_markerShown[i] = KeepsMarkers(mode, r);
        sink.id = sink.callId = static_cast<std::uint32_t>(id);
        sink.ownPen = sink.pen = m_pen[i] + 1;
        sink.entitySlots = chunk.slots.size();
        sink.markerId = mode == MarkerMode::All ? static_cast<std::uint32_t>(n) : sink.id;
        sink.l = sink.t = 0;
        sink.r = sink.b = -1;
        Emit(r, ctx, sink);
        if (sink.l <= sink.r)
          m_extent[i] =
              PixelBox{static_cast<std::int16_t>(sink.l), static_cast<std::int16_t>(sink.t),
                       static_cast<std::int16_t>(sink.r), static_cast<std::int16_t>(sink.b)};
      });
      chunk.orderless = sink.orderless;
      if (sink.overflow) overflow = true;
      chunk.calls->Trim();
      if (chunk.markers) chunk.markers->Trim();
      m_balance.Took(k, CChunkBalance::Now() - start);
    });
    if (overflow) {
      m_chunks.clear();
      return false;
    }
    // The slots' colours, and the slots of each entity found by its number.
    const std::size_t numbers = nextSlot.load();
    m_colour.resize(numbers, CRasterQueue::kSkip);
    m_markerShown.resize(numbers, 0);
    for (const Chunk& c : m_chunks) m_slots.insert(m_slots.end(), c.slots.begin(), c.slots.end());
    std::sort(m_slots.begin(), m_slots.end(),
              [](const PenSlot& a, const PenSlot& b) { return a.entity < b.entity; });
    for (const PenSlot& ps : m_slots)
      m_colour[ps.slot] = SlotColour(ps, m_colour[ps.entity] == kWhite);
  } catch (const std::bad_alloc&) {
    m_chunks.clear();
    m_balance.Forget();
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
  const auto first =
      std::lower_bound(m_slots.begin(), m_slots.end(), static_cast<std::uint32_t>(id),
                       [](const PenSlot& a, std::uint32_t e) { return a.entity < e; });
  for (auto it = first; it != m_slots.end() && it->entity == id; ++it)
    m_colour[it->slot] = SlotColour(*it, white);
  return true;
}

void CScene::DrawPart(const raster::Surface& s, i64 x0, i64 y0, bool codes) const {
  for (i64 y = 0; y < s.h; ++y)
    std::memset(s.p + y * s.stride, 0, static_cast<std::size_t>(s.w) * sizeof *s.p);
  const i64 c = x0 >> raster::kTileShiftX, r = y0 >> raster::kTileShiftY;
  CRasterQueue::CPalette palette = Palette();
  palette.codes = codes;
  if (m_mode == MarkerMode::None || s.w > (i64{1} << raster::kTileShiftX) ||
      s.h > (i64{1} << raster::kTileShiftY)) {
    for (const Chunk& chunk : m_chunks) chunk.calls->DrawTilePart(s, c, r, x0, y0, palette);
    for (const Chunk& chunk : m_chunks)
      if (chunk.markers) chunk.markers->DrawTilePart(s, c, r, x0, y0, palette);
    return;
  }
  // The markers come last and are all one colour (not black): drawn first on a black
  // layer of their own, they show which blocks they cover wholly, and the calls that lie
  // in those blocks would only be painted over. The calls are drawn, the rest left out,
  // then every marker pixel of the layer goes over them: the pixels of the plain order.
  const raster::Surface layer = MarkerLayer(s.w, s.h);
  for (const Chunk& chunk : m_chunks)
    if (chunk.markers) chunk.markers->DrawTilePart(layer, c, r, x0, y0, palette);
  CRasterQueue::CCover cover;
  const bool covered = cover.Take(layer);
  if (!covered)
    for (const Chunk& chunk : m_chunks) chunk.calls->DrawTilePart(s, c, r, x0, y0, palette, &cover);
  for (i64 y = 0; y < s.h; ++y) {
    std::uint32_t* to = s.p + y * s.stride;
    const std::uint32_t* from = layer.p + y * layer.stride;
    for (i64 x = 0; x < s.w; ++x) to[x] = from[x] != 0 ? from[x] : to[x];
  }
}

void CScene::ReleaseCalls() {
  CThreadPool::Instance().ParallelFor(static_cast<std::int64_t>(m_chunks.size()),
                                      [&](std::int64_t k) {
                                        Chunk& c = m_chunks[static_cast<std::size_t>(k)];
                                        c.calls->Discard();
                                        if (c.markers) c.markers->Discard();
                                      });
  m_released = true;
}

std::size_t CScene::Bytes() const {
  std::size_t b =
      m_pen.capacity() + m_markerShown.capacity() + m_slots.capacity() * sizeof(PenSlot) +
      m_colour.capacity() * sizeof(std::uint32_t) + m_extent.capacity() * sizeof(PixelBox);
  for (const Chunk& c : m_chunks) {
    if (c.calls) b += c.calls->Bytes();
    if (c.markers) b += c.markers->Bytes();
  }
  return b;
}

}  // namespace view_detail
