#include "view/scene/RetainedPaint.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "drawing/Dxf.h"
#include "drawing/KorvaneDoc.h"
#include "drawing/ViewState.h"
#include "framework/RasterDC.h"
#include "framework/ThreadPool.h"
#include "view/KorvaneView.h"
#include "view/Palette.h"
#include "view/ViewRecords.h"
#include "view/blocks/ReferencePlan.h"

namespace view_detail {

namespace {
std::size_t g_keepCallsBytes = CRetainedPaint::kKeepCallsBytes;
}  // namespace

void CRetainedPaint::SetKeepCallsBytesForTesting(std::size_t bytes) { g_keepCallsBytes = bytes; }
void CRetainedPaint::ResetKeepCallsBytesForTesting() { g_keepCallsBytes = kKeepCallsBytes; }

using raster::i64;

using palette::kGray;

std::size_t CRetainedPaint::Bytes() const {
  return m_scene.Bytes() + (m_codes.capacity() + m_frame.capacity()) * sizeof(std::uint32_t) +
         m_changed.capacity() * sizeof(std::uint32_t) + m_dirty.capacity() * sizeof(Part);
}

bool CRetainedPaint::Rebuild(const Key& key) {
  m_valid = false;
  CSceneRecords records(theDrawing);
  // The text layouts and what the references draw are made once, before the threads
  // emit them.
  PrepareOutlines(theDrawing);
  if (!CSceneRecords::CoversTheViewsWalk()) return false;
  const CViewMapping map{key.scale, static_cast<double>(key.offX), static_cast<double>(key.offY),
                         key.h};
  CLayerVisibility layers;
  for (const std::string& name : key.hidden) layers.SetHidden(name, true);
  for (const std::string& name : key.off) layers.SetOff(name);
  const style::CDrawnStyle* drawn =
      key.style == PaintStyle::Drawn ? &style::DrawnStyleOf(theDrawing) : nullptr;
  if (!m_scene.Build(records, map, key.w, key.h, key.mode, layers, drawn, key.lineweights))
    return false;
  const std::size_t pixels = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
  try {
    m_codes.resize(pixels);
    m_frame.resize(pixels);
    m_dirty.assign(static_cast<std::size_t>(m_scene.Cols() * m_scene.Rows()), Part{0, 0, 0, 0});
  } catch (const std::bad_alloc&) {
    return false;
  }
  m_key = key;
  m_allChanged = false;
  m_changed.clear();
  // Every tile, in bands so that the threads share the work evenly.
  std::vector<Part> parts;
  for (i64 r = 0; r < m_scene.Rows(); ++r)
    for (i64 c = 0; c < m_scene.Cols(); ++c) {
      const i64 x0 = c << raster::kTileShiftX, y0 = r << raster::kTileShiftY;
      AddParts(x0, y0, std::min<i64>(key.w, x0 + (i64{1} << raster::kTileShiftX)),
               std::min<i64>(key.h, y0 + (i64{1} << raster::kTileShiftY)), kRebuildRows, parts);
    }
  DrawParts(parts);
  m_valid = true;
  return true;
}

void CRetainedPaint::DrawParts(const std::vector<Part>& parts) {
  m_lastPixels = 0;
  for (const Part& p : parts) m_lastPixels += (p.r - p.l) * (p.b - p.t);
  const i64 w = m_key.w;
  const CRasterQueue::CPalette palette = m_scene.Palette();
  CThreadPool::Instance().ParallelFor(static_cast<std::int64_t>(parts.size()), [&](std::int64_t k) {
    const Part& p = parts[static_cast<std::size_t>(k)];
    const raster::Surface s{m_codes.data() + p.t * w + p.l, p.r - p.l, p.b - p.t,
                            static_cast<std::ptrdiff_t>(w)};
    m_scene.DrawPart(s, p.l, p.t, true);
    for (i64 y = 0; y < s.h; ++y) {
      const std::uint32_t* code = s.p + y * w;
      std::uint32_t* to = m_frame.data() + (p.t + y) * w + p.l;
      for (i64 x = 0; x < s.w; ++x) to[x] = palette.ColourOf(code[x]);
    }
  });
}

void CRetainedPaint::ColourParts(const std::vector<Part>& parts) {
  m_lastPixels = 0;
  for (const Part& p : parts) m_lastPixels += (p.r - p.l) * (p.b - p.t);
  const i64 w = m_key.w;
  const CRasterQueue::CPalette palette = m_scene.Palette();
  CThreadPool::Instance().ParallelFor(static_cast<std::int64_t>(parts.size()), [&](std::int64_t k) {
    const Part& p = parts[static_cast<std::size_t>(k)];
    for (i64 y = p.t; y < p.b; ++y) {
      const std::uint32_t* code = m_codes.data() + y * w;
      std::uint32_t* to = m_frame.data() + y * w;
      for (i64 x = p.l; x < p.r; ++x) to[x] = palette.ColourOf(code[x]);
    }
  });
}

void CRetainedPaint::MarkDirty(const std::vector<std::int64_t>& ids, i64 minRows,
                               std::vector<Part>& parts) {
  if (ids.empty()) return;
  std::fill(m_dirty.begin(), m_dirty.end(), Part{0, 0, 0, 0});
  const i64 cols = m_scene.Cols();
  for (const std::int64_t id : ids) {
    const CScene::PixelBox e = m_scene.Extent(id);
    if (e.l > e.r) continue;
    for (i64 r = e.t >> raster::kTileShiftY; r <= e.b >> raster::kTileShiftY; ++r)
      for (i64 c = e.l >> raster::kTileShiftX; c <= e.r >> raster::kTileShiftX; ++c) {
        const i64 x0 = c << raster::kTileShiftX, y0 = r << raster::kTileShiftY;
        const Part in{std::max<i64>(e.l, x0), std::max<i64>(e.t, y0),
                      std::min<i64>(e.r + 1, x0 + (i64{1} << raster::kTileShiftX)),
                      std::min<i64>(e.b + 1, y0 + (i64{1} << raster::kTileShiftY))};
        Part& d = m_dirty[static_cast<std::size_t>(r * cols + c)];
        if (d.r <= d.l)
          d = in;
        else
          d = Part{std::min(d.l, in.l), std::min(d.t, in.t), std::max(d.r, in.r),
                   std::max(d.b, in.b)};
      }
  }
  // A few rectangles are cut into bands so that every thread takes a share; many are
  // done whole (each band of a drawn one replays every call of its tile).
  std::int64_t rects = 0;
  for (const Part& d : m_dirty) rects += d.r > d.l;
  const std::int64_t bands =
      std::max<std::int64_t>(1, (std::int64_t{CThreadPool::Instance().Threads()} + rects - 1) /
                                    std::max<std::int64_t>(rects, 1));
  for (const Part& d : m_dirty)
    if (d.r > d.l)
      AddParts(d.l, d.t, d.r, d.b, std::max<i64>(minRows, (d.b - d.t + bands - 1) / bands), parts);
}

void CRetainedPaint::AddParts(i64 l, i64 t, i64 r, i64 b, i64 rows, std::vector<Part>& parts) {
  for (i64 y = t; y < b; y += rows) parts.push_back(Part{l, y, r, std::min(b, y + rows)});
}

void CRetainedPaint::RestoreBand(const Overlay& old) {
  if (!old.banding) return;
  const i64 w = m_key.w, h = m_key.h;
  const CRasterQueue::CPalette palette = m_scene.Palette();
  auto restore = [&](i64 x, i64 y) {
    const std::size_t i = static_cast<std::size_t>(y * w + x);
    m_frame[i] = palette.ColourOf(m_codes[i]);
  };
  auto row = [&](i64 y) {
    if (y < 0 || y >= h) return;
    for (i64 x = 0; x < w; ++x) restore(x, y);
  };
  auto column = [&](i64 x) {
    if (x < 0 || x >= w) return;
    for (i64 y = 0; y < h; ++y) restore(x, y);
  };
  row(old.start.y);
  row(old.end.y);
  column(old.start.x);
  column(old.end.x);
}

void CRetainedPaint::DrawOverlay(const Key& key, const Overlay& overlay) {
  // The axes and the band with the calls of the plain paint, drawn at once over the
  // frame: the same pixels as in the paint's image, where they come last.
  CRasterDevice dev(m_frame.data(), key.w, key.h, key.w);
  CDC dc(&dev);
  CPen grayPen(PS_SOLID, 0, kGray);
  dc.SelectObject(&grayPen);
  const CViewMapping map{key.scale, static_cast<double>(key.offX), static_cast<double>(key.offY),
                         key.h};
  const std::int32_t originRow = SatAdd(key.h, -std::int64_t{key.offY});
  dc.MoveTo(map.X(10000.0), originRow);
  dc.LineTo(key.offX, originRow);
  dc.LineTo(key.offX, map.Y(10000.0));
  if (overlay.banding) {
    dc.MoveTo(overlay.start.x, overlay.start.y);
    dc.LineTo(overlay.end.x, overlay.start.y);
    dc.LineTo(overlay.end.x, overlay.end.y);
    dc.LineTo(overlay.start.x, overlay.end.y);
    dc.LineTo(overlay.start.x, overlay.start.y);
  }
}

bool CRetainedPaint::Paint(const Key& key, const Overlay& overlay, CDC* target, int left, int top) {
  if (target == nullptr || dynamic_cast<CRasterDevice*>(target->Device()) == nullptr) return false;
  if (!CRasterDevice::IsValidImageSize(key.w, key.h)) return false;
  bool rebuild = !m_valid || !(key == m_key);
  std::vector<std::int64_t> redraw, recolour;
  if (!rebuild) {
    // The entities whose look changed, from the changes the pick tests noted: those
    // whose markers came or went are drawn again, the others only take their new colour.
    CSceneRecords records(theDrawing);
    auto update = [&](std::int64_t id, const auto& r, std::vector<std::int64_t>& drawn,
                      std::vector<std::int64_t>& coloured) {
      const bool shown = m_scene.MarkersShown(id);
      if (m_scene.Update(id, r.hover, r.selected))
        (m_scene.MarkersShown(id) != shown ? drawn : coloured).push_back(id);
    };
    if (m_allChanged) {
      const std::int64_t n = m_scene.Entities();
      CThreadPool& pool = CThreadPool::Instance();
      const std::int64_t pieces = std::clamp<std::int64_t>(n / 16384, 1, 4 * pool.Threads());
      std::vector<std::vector<std::int64_t>> drawn(static_cast<std::size_t>(pieces));
      std::vector<std::vector<std::int64_t>> coloured(static_cast<std::size_t>(pieces));
      pool.ParallelRanges(n, pieces, [&](std::int64_t k, std::int64_t b, std::int64_t e) {
        records.ForRange(b, e, [&](const auto& r, std::int64_t id) {
          update(id, r, drawn[static_cast<std::size_t>(k)], coloured[static_cast<std::size_t>(k)]);
        });
      });
      for (const auto& f : drawn) redraw.insert(redraw.end(), f.begin(), f.end());
      for (const auto& f : coloured) recolour.insert(recolour.end(), f.begin(), f.end());
    } else {
      for (const std::uint32_t id : m_changed) {
        if (id >= m_scene.Entities()) continue;
        records.Visit(id, [&](const auto& r) { update(id, r, redraw, recolour); });
      }
    }
    m_allChanged = false;
    m_changed.clear();
    // The calls were let go (markers that never come or go): the scene is made anew.
    if (!redraw.empty() && !m_scene.HasCalls()) rebuild = true;
  }
  if (rebuild) {
    if (!Rebuild(key)) return false;
    m_overlay = overlay;
    DrawOverlay(key, overlay);
    if (m_key.mode != MarkerMode::Selected && m_scene.Bytes() > g_keepCallsBytes)
      m_scene.ReleaseCalls();
  } else {
    // Where markers never come or go (they show for all entities or for none), a change
    // of flags only changes colours, which the codes give: past the view changes, the
    // calls are not needed again until the next view, and their memory goes back (while
    // new views follow each other, as in a drag or a turn of the wheel, it is kept: the
    // next scene refills it without asking for memory again).
    if (m_key.mode != MarkerMode::Selected && m_scene.HasCalls()) m_scene.ReleaseCalls();
    // Per tile, the rectangle the changed entities may set: drawn again from the tile's
    // calls, or given the colours of its codes, in bands.
    std::vector<Part> drawParts, colourParts;
    MarkDirty(redraw, kChangeRows, drawParts);
    MarkDirty(recolour, kColourRows, colourParts);
    m_lastPixels = 0;
    if (!drawParts.empty()) DrawParts(drawParts);
    const std::int64_t drawn = m_lastPixels;
    if (!colourParts.empty()) ColourParts(colourParts);
    m_lastPixels += drawn;
    const bool changedPixels = !drawParts.empty() || !colourParts.empty();
    const bool bandMoved = !(overlay == m_overlay);
    if (bandMoved) RestoreBand(m_overlay);
    if (bandMoved || changedPixels) DrawOverlay(key, overlay);
    m_overlay = overlay;
  }
  CRasterDevice frame(m_frame.data(), key.w, key.h, key.w);
  CDC frameDC(&frame);
  target->BitBlt(left, top, key.w, key.h, &frameDC, 0, 0, SRCCOPY);
  return true;
}

}  // namespace view_detail

using namespace view_detail;

bool CKorvaneView::PaintRetained(CDC* pDC) {
  if (m_retainedMode == RetainedPaintMode::Never || pDC == nullptr ||
      dynamic_cast<CRasterDevice*>(pDC->Device()) == nullptr)
    return false;
  const CDxf& d = theDrawing;
  if (m_retainedMode == RetainedPaintMode::Auto) {
    // What references draw counts too: a few references can draw millions of entities.
    std::int64_t records = CSceneRecords(theDrawing).Total();
    if (records < kRetainedMinRecords && theDrawing.insertCount > 0) {
      PrepareOutlines(theDrawing);
      records += ReferencePlanOf(theDrawing).DrawnTotal();
    }
    if (records < kRetainedMinRecords) {
      if (m_retained) m_retained->Invalidate();
      return false;
    }
  }
  [[maybe_unused]] CKorvaneDoc* doc = GetDocument();
  if (theDrawing.fitted == 0) {
    theDrawing.fitted = 1;
    ZoomExtents();
  }
  if (!m_retained) m_retained = std::make_unique<CRetainedPaint>();
  CRect rc;
  GetClientRect(&rc);
  const ClientSize cs = TakeClientSize(rc);
  CRetainedPaint::Key key;
  key.generation = d.tablesGeneration;
  const void* tables[13] = {d.lines,    d.polylines, d.arcs,        d.circles, d.splines,
                            d.ellipses, d.points,    d.polylines2d, d.inserts, d.texts,
                            d.hatches,  d.solids,    d.leaders};
  const std::int32_t counts[13] = {d.lineCount,   d.polylineCount, d.arcCount,   d.circleCount,
                                   d.splineCount, d.ellipseCount,  d.pointCount, d.polyline2dCount,
                                   d.insertCount, d.textCount,     d.hatchCount, d.solidCount,
                                   d.leaderCount};
  std::copy(tables, tables + 13, key.tables);
  std::copy(counts, counts + 13, key.counts);
  key.blocks = d.blocks.data();
  key.blockCount = d.blocks.size();
  key.scale = g_scale;
  key.offX = g_offsetX;
  key.offY = g_offsetY;
  key.w = cs.w;
  key.h = cs.h;
  key.mode = m_markerMode;
  key.hidden = m_layers.Hidden();
  key.off = m_layers.Off();
  key.style = m_paintStyle;
  key.lineweights = m_lineweights;
  CRetainedPaint::Overlay overlay;
  overlay.banding = m_bBanding == 1;
  overlay.start = g_bandStart;
  overlay.end = g_bandEnd;
  if (m_retained->Paint(key, overlay, pDC, rc.left, rc.top)) return true;
  m_retained->Invalidate();
  return false;
}
