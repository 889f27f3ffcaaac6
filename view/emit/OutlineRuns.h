#pragma once
// What the emitters of the outline kinds (texts, hatches, solids, leaders) share: the
// parameters of a top-level record (its coordinates times 100, half a pixel, the
// scale), drawing a run of hundredths, the culling of a box, and the markers.
#include <cstddef>

#include "framework/DC.h"
#include "geometry/curves/Flatten.h"
#include "view/emit/Context.h"
#include "view/outline/Fills.h"
#include "view/outline/Outline.h"
#include "view/Palette.h"

namespace view_detail {

inline COutlineParams TopLevelParams(const CPaintContext& ctx) {
  return {CAffine2::Scale(100.0, 100.0), ctx.Tolerance(), ctx.map.scale};
}

// A run of points in hundredths, as DrawRun draws it: a move to the first, lines on.
template <class Sink>
void DrawPoints(const CViewMapping& map, const CWorldPoint* pts, std::size_t n, Sink& sink) {
  if (n == 0) return;
  CPoint at = map.PH(pts[0].x, pts[0].y);
  sink.MoveTo(at.x, at.y);
  LineThrough(map, pts + 1, n - 1, at, sink);
}

// Whether a box in the record's coordinates maps (times 100) wholly outside the image.
inline bool BoundsOutside(bool known, CWorldPoint lo, CWorldPoint hi, const CPaintContext& ctx) {
  return known && ctx.OutsideImage(100.0 * lo.x, 100.0 * lo.y, 100.0 * hi.x, 100.0 * hi.y);
}

// The hundredths that map into the image, with a pixel to spare.
inline CFillView FillViewOf(const CPaintContext& ctx) {
  if (ctx.clientW <= 0) return {};
  const CViewMapping& m = ctx.map;
  return {true, (-1.0 - m.offX) * m.scale, (-1.0 - m.offY) * m.scale,
          (ctx.clientW + 1.0 - m.offX) * m.scale, (m.h + 1.0 - m.offY) * m.scale};
}

// A sink's fill on a drawing context: the brush in the current pen's colour at the
// fill's tone, the fill mode, the rings. The window's paint and the paper's share it.
inline void FillInPenTone(CDC& dc, CBrush& brush, const CPoint* pts, const int* counts, int n,
                          int mode, palette::FillTone tone) {
  const CPen* pen = dc.GetCurrentPen();
  brush = CBrush(palette::ToneOf(pen ? pen->m_color : 0, tone));
  dc.SelectObject(&brush);
  dc.SetPolyFillMode(mode);
  dc.PolyPolygon(pts, counts, n);
}

// The rings of a fill in hundredths, mapped as the paint maps a point, to the sink.
template <class Sink>
void DrawFill(const CViewMapping& map, const CFillRings& rings, Sink& sink) {
  thread_local std::vector<CPoint> pts;
  pts.clear();
  for (const CWorldPoint& q : rings.points) pts.push_back(map.PH(q.x, q.y));
  sink.Fill(pts.data(), rings.counts.data(), static_cast<int>(rings.counts.size()), rings.mode,
            rings.tone);
}

// The outline record r: culled on its bounds, its fills drawn, then its runs (`runs` is the kind's
// run walk taking an `outside` test for its pieces), then its grips as markers.
template <class R, class Runs, class Sink>
void EmitOutlineRecord(const R& r, const CPaintContext& ctx, Sink& sink, Runs&& runs) {
  CWorldPoint lo{0.0, 0.0}, hi{0.0, 0.0};
  const bool known = LocalBounds(r, &lo, &hi);
  if (!BoundsOutside(known, lo, hi, ctx)) {
    const COutlineParams p = TopLevelParams(ctx);
    auto outside = [&ctx](CWorldPoint a, CWorldPoint b) {
      return ctx.OutsideImage(a.x, a.y, b.x, b.y);
    };
    ForEachFill(
        r, p, FillViewOf(ctx), outside,
        [&](const CFillRings& rings) { DrawFill(ctx.map, rings, sink); },
        [&](const CWorldPoint* pts, std::size_t n) { DrawPoints(ctx.map, pts, n, sink); });
    runs(
        r, p, [&ctx](CWorldPoint a, CWorldPoint b) { return ctx.OutsideImage(a.x, a.y, b.x, b.y); },
        [&](const CWorldPoint* pts, std::size_t n) { DrawPoints(ctx.map, pts, n, sink); });
  }
  ForEachGrip(r, [&](double x, double y) { sink.Marker(ctx.map.P(x, y)); });
}

}  // namespace view_detail
