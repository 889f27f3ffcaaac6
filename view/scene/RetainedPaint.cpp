#include "view/scene/RetainedPaint.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "drawing/Dxf.h"
#include "drawing/KorvaneDoc.h"
#include "drawing/ViewState.h"
#include "framework/RasterDC.h"
#include "framework/ThreadPool.h"
#include "view/KorvaneView.h"
#include "view/ViewRecords.h"

namespace view_detail {

using raster::i64;

namespace {
constexpr COLORREF kGray = RGB(128, 128, 128);
}  // namespace

std::size_t CRetainedPaint::Bytes() const {
  return m_scene.Bytes() + (m_base.capacity() + m_frame.capacity()) * sizeof(std::uint32_t) +
         m_changed.capacity() * sizeof(std::uint32_t) + m_dirty.capacity();
}

bool CRetainedPaint::Rebuild(const Key& key) {
  m_valid = false;
  CSceneRecords records(theDrawing);
  if (!CSceneRecords::CoversTheViewsWalk()) return false;
  const CViewMapping map{key.scale, static_cast<double>(key.offX), static_cast<double>(key.offY),
                         key.h};
  CLayerVisibility layers;
  for (const std::string& name : key.hidden) layers.SetHidden(name, true);
  if (!m_scene.Build(records, map, key.w, key.h, key.mode, layers)) return false;
  const std::size_t pixels = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
  try {
    m_base.resize(pixels);
    m_frame.resize(pixels);
    m_dirty.assign(static_cast<std::size_t>(m_scene.Cols() * m_scene.Rows()), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  m_key = key;
  m_allChanged = false;
  m_changed.clear();
  std::vector<std::int64_t> all(static_cast<std::size_t>(m_scene.Cols() * m_scene.Rows()));
  for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<std::int64_t>(k);
  DrawTiles(all);
  m_valid = true;
  return true;
}

void CRetainedPaint::DrawTiles(const std::vector<std::int64_t>& tiles) {
  m_lastTiles = static_cast<std::int64_t>(tiles.size());
  const i64 w = m_key.w, h = m_key.h, cols = m_scene.Cols();
  CThreadPool::Instance().ParallelFor(static_cast<std::int64_t>(tiles.size()), [&](std::int64_t k) {
    const i64 t = tiles[static_cast<std::size_t>(k)];
    const i64 c = t % cols, r = t / cols;
    const i64 x0 = c << raster::kTileShiftX, y0 = r << raster::kTileShiftY;
    const i64 tw = std::min(w - x0, i64{1} << raster::kTileShiftX);
    const i64 th = std::min(h - y0, i64{1} << raster::kTileShiftY);
    const raster::Surface tile{m_base.data() + y0 * w + x0, tw, th, static_cast<std::ptrdiff_t>(w)};
    m_scene.DrawTile(tile, c, r);
    for (i64 y = 0; y < th; ++y)
      std::memcpy(m_frame.data() + (y0 + y) * w + x0, tile.p + y * w,
                  static_cast<std::size_t>(tw) * sizeof(std::uint32_t));
  });
}

void CRetainedPaint::RestoreBand(const Overlay& old) {
  if (!old.banding) return;
  const i64 w = m_key.w, h = m_key.h;
  auto row = [&](i64 y) {
    if (y < 0 || y >= h) return;
    std::memcpy(m_frame.data() + y * w, m_base.data() + y * w,
                static_cast<std::size_t>(w) * sizeof(std::uint32_t));
  };
  auto column = [&](i64 x) {
    if (x < 0 || x >= w) return;
    for (i64 y = 0; y < h; ++y)
      m_frame[static_cast<std::size_t>(y * w + x)] = m_base[static_cast<std::size_t>(y * w + x)];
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
  if (!m_valid || !(key == m_key)) {
    if (!Rebuild(key)) return false;
    m_overlay = overlay;
    DrawOverlay(key, overlay);
  } else {
    // The entities whose look changed, from the changes the pick tests noted.
    std::vector<std::int64_t> changed;
    CSceneRecords records(theDrawing);
    if (m_allChanged) {
      const std::int64_t n = m_scene.Entities();
      CThreadPool& pool = CThreadPool::Instance();
      const std::int64_t pieces = std::clamp<std::int64_t>(n / 16384, 1, 4 * pool.Threads());
      std::vector<std::vector<std::int64_t>> found(static_cast<std::size_t>(pieces));
      pool.ParallelRanges(n, pieces, [&](std::int64_t k, std::int64_t b, std::int64_t e) {
        records.ForRange(b, e, [&](const auto& r, std::int64_t id) {
          if (m_scene.Update(id, r.hover, r.selected))
            found[static_cast<std::size_t>(k)].push_back(id);
        });
      });
      for (const auto& f : found) changed.insert(changed.end(), f.begin(), f.end());
    } else {
      for (const std::uint32_t id : m_changed) {
        if (id >= m_scene.Entities()) continue;
        records.Visit(id, [&](const auto& r) {
          if (m_scene.Update(id, r.hover, r.selected)) changed.push_back(id);
        });
      }
    }
    m_allChanged = false;
    m_changed.clear();
    std::vector<std::int64_t> tiles;
    if (!changed.empty()) {
      std::fill(m_dirty.begin(), m_dirty.end(), 0);
      for (const std::int64_t id : changed) m_scene.MarkTiles(id, m_dirty);
      for (std::size_t k = 0; k < m_dirty.size(); ++k)
        if (m_dirty[k]) tiles.push_back(static_cast<std::int64_t>(k));
      DrawTiles(tiles);
    } else {
      m_lastTiles = 0;
    }
    const bool bandMoved = !(overlay == m_overlay);
    if (bandMoved) RestoreBand(m_overlay);
    if (bandMoved || !tiles.empty()) DrawOverlay(key, overlay);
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
    const std::int64_t records = std::int64_t{Count(d.lines, d.lineCount)} +
                                 Count(d.polylines, d.polylineCount) + Count(d.arcs, d.arcCount) +
                                 Count(d.circles, d.circleCount) + Count(d.splines, d.splineCount);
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
  const void* tables[8] = {d.lines,   d.polylines, d.arcs,   d.circles,
                           d.splines, d.ellipses,  d.points, d.polylines2d};
  const std::int32_t counts[8] = {d.lineCount,   d.polylineCount, d.arcCount,   d.circleCount,
                                  d.splineCount, d.ellipseCount,  d.pointCount, d.polyline2dCount};
  std::copy(tables, tables + 8, key.tables);
  std::copy(counts, counts + 8, key.counts);
  key.scale = g_scale;
  key.offX = g_offsetX;
  key.offY = g_offsetY;
  key.w = cs.w;
  key.h = cs.h;
  key.mode = m_markerMode;
  key.hidden = m_layers.Hidden();
  CRetainedPaint::Overlay overlay;
  overlay.banding = m_bBanding == 1;
  overlay.start = g_bandStart;
  overlay.end = g_bandEnd;
  if (m_retained->Paint(key, overlay, pDC, rc.left, rc.top)) return true;
  m_retained->Invalidate();
  return false;
}
