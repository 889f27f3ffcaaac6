#pragma once
// Hatches as runs: every boundary path as its outline (no fill, solid hatches too: the
// viewer draws outlines, and a filled area would hide what lies under it).
// - A polyline path: its vertices with their bulge arcs (under a map that is not a
//   similarity, the arcs as the images of circular arcs), closed when 73 says so.
// - An edge path: its edges one after the other, one run while each edge starts where
//   the one before ended (within the tolerance), a new run where it does not.
//   Lines; circular arcs (degrees); elliptic arcs, whose angles are measured at the
//   centre from the major axis, in the ellipse's own frame, so the parameter of angle a
//   is atan2(sin a / ratio, cos a); splines by their control points (mapped, then
//   flattened as NURBS), or with no control points the straight run through their fit
//   points. A clockwise arc or elliptic arc (73 = 0) has its angles measured clockwise:
//   it runs from the point at -a0 clockwise to the point at -a1.
// Points that are not finite (NaN or past the double range after the map) are left out
// of their run. At most kMaxHatchPoints points come from the curves of one hatch; past
// that its curves are drawn as chords, so a hostile hatch stays bounded.
#include <cmath>
#include <cstddef>
#include <vector>

#include "view/outline/FiniteRun.h"
#include "view/outline/Outline.h"

namespace view_detail {

constexpr std::size_t kMaxHatchPoints = std::size_t{1} << 22;

namespace hatch_detail {

constexpr double kPi = 3.14159265358979323846;
inline double Radians(double deg) { return deg * (kPi / 180.0); }

// The ellipse parameter of an angle measured from the major axis.
inline double EllipseParam(double ratio, double angleRad) {
  return std::atan2(std::sin(angleRad) / ratio, std::cos(angleRad));
}

// The mirror of a record whose extrusion points down, then m.
inline CAffine2 RecordMap(double extrusionZ, const CAffine2& m) {
  return extrusionZ < 0.0 ? m * CAffine2::Scale(-1.0, 1.0) : m;
}

// The linear part of a map applied to a vector.
inline CWorldPoint Linear(const CAffine2& m, double x, double y) {
  return {m.a * x + m.c * y, m.b * x + m.d * y};
}

// +1 for a map that keeps angles and turns (rotation and uniform scale), -1 for one that
// keeps angles and mirrors, 0 for any other.
int Similarity(const CAffine2& m);

// One bulged segment from record points a to b (mapped: pa, pb) appended after pa.
void AppendBulge(const CAffine2& m, int similarity, CWorldPoint a, CWorldPoint b, CWorldPoint pa,
                 CWorldPoint pb, double bulge, double tol, std::vector<CWorldPoint>& out);

// An edge's points after the map, start to end.
void AppendEdge(const CHatchEdge& e, const CAffine2& m, double tol, std::vector<CWorldPoint>& out,
                std::vector<double>& xs, std::vector<double>& ys);

// An edge's start point in the record's coordinates; false when it has none.
bool EdgeStart(const CHatchEdge& e, CWorldPoint* p);

// The box (in the record's coordinates, before the mirror) that an edge's curve lies in.
void EdgeBox(const CHatchEdge& e, CWorldPoint& lo, CWorldPoint& hi, bool& has);

// The box of a path's outline, before the mirror.
void PathBox(const CHatchPath& path, CWorldPoint& lo, CWorldPoint& hi, bool& has);

struct CHatchScratch {
  std::vector<CWorldPoint> run, edge, finite;
  std::vector<double> xs, ys;
};
CHatchScratch& Scratch();

}  // namespace hatch_detail

// The runs of r; `outside(lo, hi)` (a box in hundredths after the map) says which
// paths need not be flattened because they draw nothing in view.
template <class Outside, class Fn>
void HatchRuns(const CHatch& r, const COutlineParams& p, Outside&& outside, Fn&& fn) {
  using namespace hatch_detail;
  const CAffine2 m = RecordMap(r.extrusionZ, p.m);
  const int similarity = Similarity(m);
  CHatchScratch& s = Scratch();
  std::size_t points = 0;
  auto flush = [&] {
    if (s.run.size() >= 2) HandFinite(s.run.data(), s.run.size(), s.finite, fn);
    points += s.run.size();
    s.run.clear();
  };
  for (const CHatchPath& path : r.paths) {
    CWorldPoint lo, hi;
    bool has = false;
    PathBox(path, lo, hi, has);
    if (!has) continue;
    {
      const CWorldPoint c[4] = {m.Map(lo), m.Map(CWorldPoint{hi.x, lo.y}), m.Map(hi),
                                m.Map(CWorldPoint{lo.x, hi.y})};
      CWorldPoint mlo = c[0], mhi = c[0];
      for (const CWorldPoint& q : c) {
        mlo = {std::fmin(mlo.x, q.x), std::fmin(mlo.y, q.y)};
        mhi = {std::fmax(mhi.x, q.x), std::fmax(mhi.y, q.y)};
      }
      if (outside(mlo, mhi)) continue;
    }
    const double tol = points < kMaxHatchPoints ? p.tol : HUGE_VAL;
    if (path.isPolyline) {
      const std::size_t n = std::min(path.vx.size(), path.vy.size());
      if (n == 0) continue;
      const bool closed = path.closed && n > 1;
      const std::size_t segments = closed ? n : n - 1;
      CWorldPoint a{path.vx[0], path.vy[0]};
      CWorldPoint pa = m.Map(a);
      s.run.push_back(pa);
      for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t j = i + 1 < n ? i + 1 : 0;
        const CWorldPoint b{path.vx[j], path.vy[j]};
        const CWorldPoint pb = m.Map(b);
        const double bulge = i < path.bulges.size() ? path.bulges[i] : 0.0;
        AppendBulge(m, similarity, a, b, pa, pb, bulge, tol, s.run);
        a = b;
        pa = pb;
      }
      flush();
      continue;
    }
    for (const CHatchEdge& e : path.edges) {
      s.edge.clear();
      AppendEdge(e, m, points + s.run.size() < kMaxHatchPoints ? p.tol : HUGE_VAL, s.edge, s.xs,
                 s.ys);
      if (s.edge.empty()) continue;
      std::size_t from = 0;
      if (!s.run.empty()) {
        const CWorldPoint q = s.run.back(), f = s.edge.front();
        if (std::hypot(q.x - f.x, q.y - f.y) <= p.tol) {
          from = 1;  // joined: the edge goes on from where the last one ended
        } else {
          flush();
        }
      }
      s.run.insert(s.run.end(), s.edge.begin() + static_cast<std::ptrdiff_t>(from), s.edge.end());
    }
    flush();
  }
}

template <class Fn>
void ForEachRun(const CHatch& r, const COutlineParams& p, Fn&& fn) {
  HatchRuns(
      r, p, [](CWorldPoint, CWorldPoint) { return false; }, fn);
}

// Per path: a polyline's vertices, or every edge's start point; mirrored with the record.
template <class Fn>
void ForEachGrip(const CHatch& r, Fn&& fn) {
  const double sx = r.extrusionZ < 0.0 ? -1.0 : 1.0;
  for (const CHatchPath& path : r.paths) {
    if (path.isPolyline) {
      const std::size_t n = std::min(path.vx.size(), path.vy.size());
      for (std::size_t i = 0; i < n; ++i) fn(sx * path.vx[i], path.vy[i]);
      continue;
    }
    for (const CHatchEdge& e : path.edges) {
      CWorldPoint q;
      if (hatch_detail::EdgeStart(e, &q)) fn(sx * q.x, q.y);
    }
  }
}

}  // namespace view_detail
