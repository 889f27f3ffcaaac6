/*
 * Flattens hatch boundary edges and bulged segments into points under an affine map, and finds
 * where edges start and what box a hatch fills in its record's coordinates. Arc and ellipse edges
 * go through one common frame, c + u cos t + v sin t, so drawing, start point and box all read the
 * same curve. Spline edges are resolved in one order throughout: two or more control points, then
 * fit points, then a lone control point. Boxes grow path by path and edge by edge through shared
 * corners and a flag, and the extrusion's mirror is applied to the finished box.
 */
#include "view/outline/Hatch.h"

#include <algorithm>

#include "geometry/curves/Flatten.h"
#include "view/outline/FitSpline.h"

namespace view_detail {
namespace hatch_detail {

namespace {

bool Finite(CWorldPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Until has is set, lo and hi carry no meaning: the first finite point sets both corners. A point
// that is not finite is skipped and leaves the box as it was.
void Grow(CWorldPoint q, CWorldPoint& lo, CWorldPoint& hi, bool& has) {
  if (!Finite(q)) return;
  if (!has) {
    lo = hi = q;
    has = true;
    return;
  }
  lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
  hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
}

// The circle of a bulged segment from a to b: centre and radius; false when straight.
bool BulgeCircle(CWorldPoint a, CWorldPoint b, double bulge, CWorldPoint* c, double* r) {
  // A NaN bulge passes the first test, since NaN differs from zero, and is stopped by the second.
  if (!(bulge != 0.0) || !std::isfinite(bulge)) return false;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double chord = std::hypot(dx, dy);
  if (!(chord > 0.0) || !std::isfinite(chord)) return false;
  // k is the centre's signed distance from the chord's middle, in chord lengths, to the left of a
  // to b. From (0,0) to (2,0) with bulge 0.5, k is 0.375, the centre (1, 0.75) and the radius
  // 1.25.
  const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
  *c = {0.5 * (a.x + b.x) - k * dy, 0.5 * (a.y + b.y) + k * dx};
  *r = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
  return Finite(*c) && std::isfinite(*r);
}

// An arc c + u cos t + v sin t for t from t0 to t1 (radians, counter-clockwise in t),
// in record coordinates, mapped by m.
void AppendArc(const CAffine2& m, CWorldPoint c, CWorldPoint u, CWorldPoint v, double t0, double t1,
               double tol, std::vector<CWorldPoint>& out) {
  // An affine map takes the arc to m(c) + L(u) cos t + L(v) sin t, L being its linear part, so the
  // parameters stay as they are and only the centre is translated.
  FlattenAffineArc(m.Map(c), Linear(m, u.x, u.y), Linear(m, v.x, v.y), t0, t1, tol, out);
}

// The control definition of a spline edge, its points mapped into xs and ys.
CNurbsInput SplineInput(const CHatchEdge& e, const CAffine2& m, std::vector<double>& xs,
                        std::vector<double>& ys) {
  const std::size_t n = std::min(e.ctrlX.size(), e.ctrlY.size());
  xs.resize(n);
  ys.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const CWorldPoint q = m.Map(e.ctrlX[i], e.ctrlY[i]);
    xs[i] = q.x;
    ys[i] = q.y;
  }
  CNurbsInput in;
  in.degree = e.degree;
  in.knots = e.knots.empty() ? nullptr : e.knots.data();
  in.knotCount = static_cast<std::int32_t>(std::min<std::size_t>(e.knots.size(), 0x7FFFFFFF));
  in.weights = e.weights.empty() ? nullptr : e.weights.data();
  if (!e.weights.empty() && e.weights.size() != n) {
    in.weights = nullptr;  // weights that do not pair up with the points: the polygon
    in.degree = 0;
  }
  // The result points into xs, ys and the edge's own vectors: use it before any of them changes or
  // goes away.
  in.x = xs.data();
  in.y = ys.data();
  in.pointCount = static_cast<std::int32_t>(std::min<std::size_t>(n, 0x7FFFFFFF));
  in.closed = e.periodic;
  return in;
}

// The two half-diameters of an arc edge or an elliptic edge and its parameters, with
// the clockwise ones turned into counter-clockwise ones in t (v negated).
bool ArcFrame(const CHatchEdge& e, CWorldPoint* u, CWorldPoint* v, double* t0, double* t1) {
  // Negating v makes growing t run clockwise while the stored angles are used unchanged: radius 2
  // from 0 to 90 degrees clockwise goes from (2,0) to (0,-2). For an ellipse (x1, y1) is the major
  // half-axis and r the ratio, so (4,0) with ratio 0.5 gives v = (0,2), or (0,-2) clockwise.
  const double sign = e.ccw ? 1.0 : -1.0;
  if (e.type == CHatchEdge::kArc) {
    *u = {e.r, 0.0};
    *v = {0.0, sign * e.r};
    *t0 = Radians(e.a0);
    *t1 = Radians(e.a1);
  } else {
    *u = {e.x1, e.y1};
    *v = {sign * -e.r * e.y1, sign * e.r * e.x1};
    *t0 = EllipseParam(e.r, Radians(e.a0));
    *t1 = EllipseParam(e.r, Radians(e.a1));
  }
  return std::isfinite(*t0) && std::isfinite(*t1) && Finite(*u) && Finite(*v);
}

}  // namespace

// Returns 1 for a turn with uniform scale, -1 when it also mirrors, 0 for anything else, including
// zero and non-finite maps. The tolerance is relative to the largest entry, so scaling the whole
// map does not change the answer.
int Similarity(const CAffine2& m) {
  const double s = std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d)});
  if (!(s > 0.0) || !std::isfinite(s)) return 0;
  const double eps = 1e-12 * s;
  if (std::fabs(m.a - m.d) <= eps && std::fabs(m.b + m.c) <= eps) return 1;
  if (std::fabs(m.a + m.d) <= eps && std::fabs(m.b - m.c) <= eps) return -1;
  return 0;
}

// Expects pa and pb to be a and b already mapped by m, and similarity to be that map's own result.
// Appends the points after pa up to and including pb; pa must already be in the run.
void AppendBulge(const CAffine2& m, int similarity, CWorldPoint a, CWorldPoint b, CWorldPoint pa,
                 CWorldPoint pb, double bulge, double tol, std::vector<CWorldPoint>& out) {
  // A straight segment stays straight under any affine map, so it takes this way too. A mirror
  // reverses the turn, hence the negated bulge.
  if (similarity != 0 || !(bulge != 0.0)) {
    FlattenBulge(pa, pb, similarity < 0 ? -bulge : bulge, tol, out);
    return;
  }
  CWorldPoint c;
  double r;
  if (!BulgeCircle(a, b, bulge, &c, &r)) {
    out.push_back(pb);
    return;
  }
  const double sweep = 4.0 * std::atan(bulge);  // signed: counter-clockwise when > 0
  const double ta = std::atan2(a.y - c.y, a.x - c.x);
  const std::size_t start = out.size();
  if (sweep > 0.0) {
    AppendArc(m, c, {r, 0.0}, {0.0, r}, ta, ta + sweep, tol, out);
  } else {
    // Here t is the negated angle. From (0,0) to (2,0) with bulge -1, ta is pi and t runs from -pi
    // to 0, passing (1,1) halfway.
    AppendArc(m, c, {r, 0.0}, {0.0, -r}, -ta, -ta - sweep, tol, out);
  }
  if (out.size() == start) {
    out.push_back(pb);
    return;
  }
  out.erase(out.begin() + static_cast<std::ptrdiff_t>(start));  // the start is pa already
  if (out.size() == start) {
    out.push_back(pb);
  } else {
    out.back() = pb;  // the segment ends on its vertex exactly
  }
}

// Unlike AppendBulge, this appends the edge's first point as well as its last. xs and ys are
// working room and are overwritten by control splines.
void AppendEdge(const CHatchEdge& e, const CAffine2& m, double tol, std::vector<CWorldPoint>& out,
                std::vector<double>& xs, std::vector<double>& ys) {
  switch (e.type) {
    case CHatchEdge::kLine:
      out.push_back(m.Map(e.x0, e.y0));
      out.push_back(m.Map(e.x1, e.y1));
      return;
    case CHatchEdge::kArc:
    case CHatchEdge::kEllipseArc: {
      CWorldPoint u, v;
      double t0, t1;
      if (ArcFrame(e, &u, &v, &t0, &t1)) AppendArc(m, {e.x0, e.y0}, u, v, t0, t1, tol, out);
      return;
    }
    case CHatchEdge::kSpline: {
      const std::size_t n = std::min(e.ctrlX.size(), e.ctrlY.size());
      if (n >= 2) {
        FlattenNurbs(SplineInput(e, m, xs, ys), tol, out);
        return;
      }
      // Fit points only: the viewer's cubic through them, as a SPLINE entity is drawn.
      const std::size_t f = std::min(e.fitX.size(), e.fitY.size());
      if (f >= 2)
        AppendFitSpline(e.fitX.data(), e.fitY.data(), f, m, tol, out);
      else if (f == 1)
        out.push_back(m.Map(e.fitX[0], e.fitY[0]));
      if (f == 0 && n == 1) out.push_back(m.Map(e.ctrlX[0], e.ctrlY[0]));
      return;
    }
    default:
      return;
  }
}

// Gives the start in record coordinates, before any map. On false, p must not be used.
bool EdgeStart(const CHatchEdge& e, CWorldPoint* p) {
  switch (e.type) {
    case CHatchEdge::kLine:
      *p = {e.x0, e.y0};
      return true;
    case CHatchEdge::kArc:
    case CHatchEdge::kEllipseArc: {
      CWorldPoint u, v;
      double t0, t1;
      if (!ArcFrame(e, &u, &v, &t0, &t1)) return false;
      const double ct = std::cos(t0), st = std::sin(t0);
      *p = {(e.x0 + u.x * ct) + v.x * st, (e.y0 + u.y * ct) + v.y * st};
      return Finite(*p);
    }
    case CHatchEdge::kSpline: {
      const std::size_t n = std::min(e.ctrlX.size(), e.ctrlY.size());
      if (n >= 2) {
        thread_local std::vector<double> xs, ys;
        const CNurbsInput in = SplineInput(e, CAffine2(), xs, ys);
        // A NURBS need not begin on its first control point, so the curve is evaluated at its low
        // end; the control point serves only when that fails.
        if (EvaluateNurbs(in, -HUGE_VAL, p)) return true;
        *p = {e.ctrlX[0], e.ctrlY[0]};
        return true;
      }
      if (!e.fitX.empty() && !e.fitY.empty()) {
        *p = {e.fitX[0], e.fitY[0]};
        return true;
      }
      if (n == 1) {
        *p = {e.ctrlX[0], e.ctrlY[0]};
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

void EdgeBox(const CHatchEdge& e, CWorldPoint& lo, CWorldPoint& hi, bool& has) {
  switch (e.type) {
    case CHatchEdge::kLine:
      Grow({e.x0, e.y0}, lo, hi, has);
      Grow({e.x1, e.y1}, lo, hi, has);
      return;
    case CHatchEdge::kArc:
    case CHatchEdge::kEllipseArc: {
      CWorldPoint u, v;
      double t0, t1;
      if (!ArcFrame(e, &u, &v, &t0, &t1)) return;
      // This is the box of the whole ellipse, whatever part the edge covers, and may be roomier
      // than needed: u = (3,4) and v = (-2,1.5) give a half-width of 5 where the exact one is
      // about 3.6.
      const double rx = std::fabs(u.x) + std::fabs(v.x), ry = std::fabs(u.y) + std::fabs(v.y);
      Grow({e.x0 - rx, e.y0 - ry}, lo, hi, has);
      Grow({e.x0 + rx, e.y0 + ry}, lo, hi, has);
      return;
    }
    case CHatchEdge::kSpline: {
      const std::size_t n = std::min(e.ctrlX.size(), e.ctrlY.size());
      if (n >= 2) {
        for (std::size_t i = 0; i < n; ++i) Grow({e.ctrlX[i], e.ctrlY[i]}, lo, hi, has);
        return;
      }
      const std::size_t f = std::min(e.fitX.size(), e.fitY.size());
      for (std::size_t i = 0; i < f; ++i) Grow({e.fitX[i], e.fitY[i]}, lo, hi, has);
      if (f == 0 && n == 1) Grow({e.ctrlX[0], e.ctrlY[0]}, lo, hi, has);
      return;
    }
    default:
      return;
  }
}

void PathBox(const CHatchPath& path, CWorldPoint& lo, CWorldPoint& hi, bool& has) {
  if (!path.isPolyline) {
    for (const CHatchEdge& e : path.edges) EdgeBox(e, lo, hi, has);
    return;
  }
  const std::size_t n = std::min(path.vx.size(), path.vy.size());
  for (std::size_t i = 0; i < n; ++i) {
    const CWorldPoint a{path.vx[i], path.vy[i]};
    Grow(a, lo, hi, has);
    const std::size_t j = i + 1 < n ? i + 1 : 0;
    // The last vertex has been added by now; only a closed path of two or more vertices goes on to
    // the segment back to vertex 0.
    if (i + 1 >= n && !(path.closed && n > 1)) break;
    // Vertices past the end of the bulge list start straight segments.
    const double bulge = i < path.bulges.size() ? path.bulges[i] : 0.0;
    CWorldPoint c;
    double r;
    if (BulgeCircle(a, {path.vx[j], path.vy[j]}, bulge, &c, &r)) {
      Grow({c.x - r, c.y - r}, lo, hi, has);
      Grow({c.x + r, c.y + r}, lo, hi, has);
    }
  }
}

// One scratch per thread, handed out by reference: a second user on the same thread shares and
// overwrites the same contents.
CHatchScratch& Scratch() {
  thread_local CHatchScratch s;
  return s;
}

}  // namespace hatch_detail

bool LocalBounds(const CHatch& r, CWorldPoint* lo, CWorldPoint* hi) {
  bool has = false;
  CWorldPoint l{0.0, 0.0}, h{0.0, 0.0};
  for (const CHatchPath& path : r.paths) hatch_detail::PathBox(path, l, h, has);
  if (!has) return false;
  // The paths were boxed unmirrored. Negating x swaps the two sides, so 1 to 3 becomes -3 to -1;
  // both are computed before either is stored.
  if (r.extrusionZ < 0.0) {
    const double x0 = -h.x, x1 = -l.x;
    l.x = x0;
    h.x = x1;
  }
  // Room for the rounding of the flattened points.
  const double pad = 1e-9 * std::max({std::fabs(l.x), std::fabs(l.y), std::fabs(h.x),
                                      std::fabs(h.y), h.x - l.x, h.y - l.y});
  *lo = {l.x - pad, l.y - pad};
  *hi = {h.x + pad, h.y + pad};
  return true;
}

}  // namespace view_detail
