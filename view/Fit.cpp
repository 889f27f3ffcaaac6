// Zoom extents: the view that shows every entity in the client area.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "drawing/read/EntityNames.h"
#include "geometry/SplineCurve.h"
#include "view/FitExtents.h"
#include "view/KorvaneView.h"
#include "view/ViewRecords.h"
#include "view/blocks/ReferencePicks.h"
#include "view/emit/Context.h"

using namespace view_detail;

namespace {

// An angle in degrees taken into [0, 360); NaN and the infinities give NaN.
double Degrees360(double a) {
  double m = std::fmod(a, 360.0);
  if (m < 0.0) m += 360.0;
  if (m >= 360.0) m = 0.0;  // a tiny negative angle rounds up to 360
  return m;
}

// The point of a circle at a multiple of a quarter turn (q counts quarters), exact: the
// centre plus or minus the radius on one axis.
void OfferAxisPoint(CExtents& e, double cx, double cy, double r, std::int64_t q) {
  switch (((q % 4) + 4) % 4) {
    case 0:
      e.Offer(cx + r, cy);
      break;
    case 1:
      e.Offer(cx, cy + r);
      break;
    case 2:
      e.Offer(cx - r, cy);
      break;
    default:
      e.Offer(cx, cy - r);
      break;
  }
}

// The axis points of an arc that lie strictly inside its counter-clockwise sweep: with
// s and e the angles in [0, 360) and e raised by 360 when e <= s, the point at q degrees
// (q = 0, 90, ..., 630) when s < q < e.
void OfferArcAxisPoints(CExtents& e, const CArc& r) {
  const double s = Degrees360(r.startAngle);
  double end = Degrees360(r.endAngle);
  if (!(s == s) || !(end == end)) return;
  if (end <= s) end += 360.0;
  for (std::int64_t q = 0; q < 8; ++q) {
    const double deg = 90.0 * static_cast<double>(q);
    if (s < deg && deg < end) OfferAxisPoint(e, r.cx, r.cy, r.radius, q);
  }
}

// The axis points of the arc that a bulge b puts between (x0, y0) and (x1, y1) (its ends
// are the vertices, offered already): the circle's points at the quarter turns that the
// sweep passes strictly inside.
void OfferBulgeAxisPoints(CExtents& e, double x0, double y0, double x1, double y1, double b) {
  if (!(b != 0.0) || !std::isfinite(b)) return;
  const double dx = x1 - x0, dy = y1 - y0;
  const double chord = std::hypot(dx, dy);
  if (!(chord > 0.0) || !std::isfinite(chord)) return;
  // The centre lies off the chord's midpoint along its left normal, by (1 - b^2) / 4b
  // chords; the radius is chord (1 + b^2) / 4|b|.
  const double k = (1.0 - b * b) / (4.0 * b);
  const double cx = 0.5 * (x0 + x1) - k * dy;
  const double cy = 0.5 * (y0 + y1) + k * dx;
  const double r = chord * (1.0 + b * b) / (4.0 * std::fabs(b));
  const double sweep = 4.0 * std::atan(b);
  const double a0 = std::atan2(y0 - cy, x0 - cx);
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(a0)) return;
  const double lo = sweep > 0.0 ? a0 : a0 + sweep;
  const double hi = sweep > 0.0 ? a0 + sweep : a0;
  const double quarter = 0.5 * 3.141592653589793;
  // The first quarter turn past lo, then every one before hi (at most four).
  for (std::int64_t q = static_cast<std::int64_t>(std::floor(lo / quarter)) + 1, i = 0;
       i < 5 && static_cast<double>(q) * quarter < hi; ++q, ++i)
    OfferAxisPoint(e, cx, cy, r, q);
}

// A polyline: its vertices, and where a segment bulges the arc's axis points.
void OfferOutline(CExtents& e, const CPolyLine& r, const CBulges* bulges, bool closed) {
  const std::int32_t n = VertexCount(r);
  for (std::int32_t j = 0; j < n; ++j) e.Offer(r.vx[j], r.vy[j]);
  if (bulges == nullptr) return;
  for (std::int32_t j = 0; j + 1 < n; ++j)
    OfferBulgeAxisPoints(e, r.vx[j], r.vy[j], r.vx[j + 1], r.vy[j + 1], BulgeAt(bulges, j));
  if (closed && n > 1)
    OfferBulgeAxisPoints(e, r.vx[n - 1], r.vy[n - 1], r.vx[0], r.vy[0], BulgeAt(bulges, n - 1));
}

// An ellipse's true extents: its end points and every point where x or y turns inside
// the sweep, which runs counter-clockwise from startParam to endParam as the drawn
// curve takes it.
void OfferEllipse(CExtents& e, const CEllipse& r) {
  const double mx = r.majorX, my = r.majorY;
  const double nx = -my * r.ratio, ny = mx * r.ratio;
  const double t0 = r.startParam;
  double t1 = r.endParam;
  // What cannot be drawn (a centre, axis, ratio or parameter that is not finite) is not
  // fitted either.
  if (!std::isfinite(r.cx) || !std::isfinite(r.cy) || !std::isfinite(mx) || !std::isfinite(my) ||
      !std::isfinite(r.ratio) || !std::isfinite(t0) || !std::isfinite(t1))
    return;
  // The sweep as the drawn curve takes it: t1 - t0 (each reduced modulo a turn first)
  // into (0, 2 pi]; within a billionth of a radian of none or of a whole turn, a whole
  // turn.
  const double turn = 2.0 * 3.141592653589793;
  double sweep = std::fmod(t1, turn) - std::fmod(t0, turn);
  if (sweep <= 0.0) sweep += turn;
  if (sweep <= 0.0) sweep += turn;
  if (sweep > turn) sweep -= turn;
  if (sweep < 1e-9 || sweep > turn - 1e-9) sweep = turn;
  t1 = t0 + sweep;
  auto at = [&](double t) {
    e.Offer(r.cx + mx * std::cos(t) + nx * std::sin(t), r.cy + my * std::cos(t) + ny * std::sin(t));
  };
  at(t0);
  at(t1);
  // x turns where -mx sin t + nx cos t = 0, y where -my sin t + ny cos t = 0.
  const double turns[4] = {std::atan2(nx, mx), std::atan2(nx, mx) + 0.5 * turn, std::atan2(ny, my),
                           std::atan2(ny, my) + 0.5 * turn};
  for (double t : turns) {
    if (!std::isfinite(t)) continue;
    if (sweep >= turn) {
      at(t);
      continue;
    }
    const double k = std::ceil((t0 - t) / turn);
    const double inside = t + k * turn;  // the first such parameter at or after t0
    if (inside <= t1) at(inside);
  }
}

// Texts, hatches, solids, leaders: their grips and, where known, the box they draw in
// (a text's ink box).
template <class R>
void OfferGripsAndBox(CExtents& e, const R& r) {
  ForEachGrip(r, [&](double x, double y) { e.Offer(x, y); });
  CWorldPoint lo, hi;
  if (LocalBounds(r, &lo, &hi)) {
    e.Offer(lo.x, lo.y);
    e.Offer(hi.x, hi.y);
  }
}

}  // namespace

namespace {

// The classic points of a spline's curve through its fit points, as the paint draws them
// from a scale of 25 on (integer hundredths, from the fit points' floats).
void OfferFitCurve(CExtents& e, const CSpline& r, std::vector<SplinePoint>& buffer) {
  const std::int32_t n = FitCount(r);
  if (n < 2) return;
  float xs[CSpline::kMaxFitPoints];
  float ys[CSpline::kMaxFitPoints];
  for (std::int32_t k = 0; k < n; ++k) {
    xs[k] = ToFloat(r.fitX[k] * 100.0);
    ys[k] = ToFloat(r.fitY[k] * 100.0);
  }
  CSplineCurve curve(xs, ys, n);
  curve.ComputeTangents();
  constexpr std::int32_t kCapacity = CKorvaneView::kSplineBufferPoints;
  buffer.resize(kCapacity);
  std::int32_t count = 0;
  curve.GeneratePoints(buffer.data(), &count, kCapacity);
  count = std::clamp(count, 0, kCapacity);
  for (std::int32_t k = 0; k < count; ++k) e.Offer(buffer[k].x / 100.0, buffer[k].y / 100.0);
}

}  // namespace

namespace {

// What each record offers to a box.
struct ExtentsOffer {
  CExtents& e;
  std::vector<SplinePoint>* fitCurve;  // with the structure: the paint's curve buffer
  void operator()(const CLine& r) const {
    e.OfferX(r.x1);
    e.OfferX(r.x2);
    e.OfferY(r.y1);
    e.OfferY(r.y2);
  }
  void operator()(const CPolyLine& r) const { OfferOutline(e, r, BulgesOf(r), r.flags == 1); }
  void operator()(const CArc& r) const {
    const double ts = ArcRadians(r.startAngle);
    e.Offer(r.cx + r.radius * std::cos(ts), r.cy + r.radius * std::sin(ts));
    const double te = ArcRadians(r.endAngle);
    e.Offer(r.cx + r.radius * std::cos(te), r.cy + r.radius * std::sin(te));
    OfferArcAxisPoints(e, r);
  }
  void operator()(const CCircle& r) const {
    e.OfferX(r.cx - r.radius);
    e.OfferX(r.cx + r.radius);
    e.OfferY(r.cy - r.radius);
    e.OfferY(r.cy + r.radius);
  }
  // Fit points, and the control points where the curve is drawn from them: their
  // hull holds the curve. The curve through fit points can bulge beyond its points'
  // hull: the structure-aware reading also offers the points the paint draws.
  void operator()(const CSpline& r) const {
    for (std::int32_t j = 0, n = FitCount(r); j < n; ++j) e.Offer(r.fitX[j], r.fitY[j]);
    if (const CSplineControl* c = DrawnControl(r)) {
      for (std::int32_t j = 0, n = ControlPointCount(*c); j < n; ++j)
        e.Offer(c->ctrlX[j], c->ctrlY[j]);
    } else if (fitCurve != nullptr) {
      OfferFitCurve(e, r, *fitCurve);
    }
  }
  void operator()(const CEllipse& r) const { OfferEllipse(e, r); }
  void operator()(const CPolyline2D& r) const {
    OfferOutline(e, r, BulgesOf(r), (r.flags & 1) != 0);
  }
  void operator()(const CPointEntity& r) const { e.Offer(r.x, r.y); }
  // A reference: the drawn bounds of its instances with its grips (a dimension or a
  // table: what it draws alone), or where those are not known the grips of the
  // entities it draws. One that draws nothing (its block missing or empty; XLINE and
  // RAY, which have none) offers nothing.
  void operator()(const CInsert& r) const {
    CWorldPoint lo, hi;
    if (LocalBounds(r, &lo, &hi)) {
      if (r.kind == CInsert::kReference)
        ForEachGrip(r, [&](double x, double y) { e.Offer(x, y); });
      e.Offer(lo.x, lo.y);
      e.Offer(hi.x, hi.y);
      return;
    }
    const CReferencePlan& plan = ReferencePlanOf(theDrawing);
    const CBlockPlan* block = plan.Block(r.blockIndex);
    if (block == nullptr || (block->known && block->bounds.Empty())) return;
    static const std::vector<char> kNoneHidden;
    ForEachReferencePick(plan, r, kNoneHidden, [&](double x, double y) { e.Offer(x, y); });
  }
  void operator()(const CText& r) const { OfferGripsAndBox(e, r); }
  void operator()(const CHatch& r) const { OfferGripsAndBox(e, r); }
  void operator()(const CSolid& r) const { OfferGripsAndBox(e, r); }
  void operator()(const CLeader& r) const { OfferGripsAndBox(e, r); }
};

}  // namespace

CExtents view_detail::DrawingExtents(const CViewMapping& map) {
  CExtents e;
  PrepareOutlines(theDrawing);  // the texts' boxes and the references' bounds
  // The start point: the first record of the first kind with records. An arc seeds
  // its centre, which its end points need not surround. Entities on hidden layers are
  // not shown, so they neither seed nor enter the box.
  const CDxf& d = theDrawing;
  auto shown = [&](const auto& r) { return !IsHiddenRecord(map, r); };
  if (Count(d.lines, d.lineCount) > 0) {
    if (shown(d.lines[0])) e.Offer(d.lines[0].x1, d.lines[0].y1);
  } else if (Count(d.polylines, d.polylineCount) > 0) {
    if (VertexCount(d.polylines[0]) > 0 && shown(d.polylines[0]))
      e.Offer(d.polylines[0].vx[0], d.polylines[0].vy[0]);
  } else if (Count(d.arcs, d.arcCount) > 0) {
    if (shown(d.arcs[0])) e.Offer(d.arcs[0].cx, d.arcs[0].cy);
  } else if (Count(d.circles, d.circleCount) > 0) {
    if (shown(d.circles[0])) e.Offer(d.circles[0].cx, d.circles[0].cy);
  } else if (Count(d.splines, d.splineCount) > 0) {
    if (FitCount(d.splines[0]) > 0 && shown(d.splines[0]))
      e.Offer(d.splines[0].fitX[0], d.splines[0].fitY[0]);
  }

  std::vector<SplinePoint> fitCurve;
  const bool structure = DxfReadsStructure(d.kinds);
  const ExtentsOffer offer{e, structure ? &fitCurve : nullptr};
  ForEachRecord([&](const auto& r) {
    if (shown(r)) offer(r);
  });

  return e;
}

void CKorvaneView::ZoomExtents() {
  CRect rc;
  GetClientRect(&rc);
  const ClientSize cs = TakeClientSize(rc);
  // A client side of no pixels counts as one: the fit stays finite and the drawing
  // waits, fitted to a point, for the window to get its size.
  const std::int32_t w = std::max(cs.w, 1);
  const std::int32_t h = std::max(cs.h, 1);

  const CExtents e = DrawingExtents(CurrentMapping(h));

  if (!e.hasX && !e.hasY) {
    // Nothing to fit: one drawing unit per pixel with the origin in the middle, where
    // the axes show the user an empty drawing rather than a blank window.
    g_scale = 100.0;
    g_offsetX = w / 2;
    g_offsetY = h / 2;
    return;
  }
  // An axis without any finite value sits at 0.
  const double minX = 100.0 * e.minX, maxX = 100.0 * e.maxX;
  const double minY = 100.0 * e.minY, maxY = 100.0 * e.maxY;
  const double dx = maxX - minX;
  const double dy = maxY - minY;
  if (!(dx > 0.0) && !(dy > 0.0)) {
    // Every point on one spot: that spot in the middle at one drawing unit per pixel.
    g_scale = 100.0;
    g_offsetX = Trunc(static_cast<double>(w / 2) - minX / g_scale);
    g_offsetY = Trunc(static_cast<double>(h / 2) - minY / g_scale);
    return;
  }
  const double rx = dx / static_cast<double>(w);
  const double ry = dy / static_cast<double>(h);
  if (rx > ry) {
    g_scale = ClampScale(rx);
    g_offsetX = Trunc(-minX / g_scale);
    g_offsetY = Trunc((static_cast<double>(h / 2) + dy / (2.0 * g_scale)) - maxY / g_scale);
  } else {
    g_scale = ClampScale(ry);
    g_offsetX = Trunc((static_cast<double>(w / 2) - dx / (2.0 * g_scale)) - minX / g_scale);
    g_offsetY = Trunc(-minY / g_scale);
  }
}

void view_detail::ForEachShownExtents(const CViewMapping& map, const RecordExtentsFn& fn) {
  PrepareOutlines(theDrawing);
  std::vector<SplinePoint> fitCurve;
  const bool structure = DxfReadsStructure(theDrawing.kinds);
  ForEachRecord([&](auto& r) {
    if (IsHiddenRecord(map, r)) return;
    CExtents e;
    const ExtentsOffer offer{e, structure ? &fitCurve : nullptr};
    offer(r);
    const CLine* line = nullptr;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(r)>, CLine>) line = &r;
    fn(r.selected, e, line);
  });
}
