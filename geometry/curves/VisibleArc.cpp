// Arcs and ellipses cut only where they can show: the parameter stretches in which the
// curve runs inside a box (widened by the chords' largest distance from the curve), found
// from where it crosses the box's four edge lines, then the points of those stretches.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/curves/ArcSamples.h"
#include "geometry/curves/Flatten.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;
// Beyond this a coordinate of the curve might leave the double range on the way.
constexpr double kSafe = 1e300;

bool Inside(CWorldPoint p, const CWorldBox& b) {
  return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1;
}

// The parameters (offsets from the arc's start, in [0, 2 pi)) where a + p cos t + q sin t
// equals `level`.
void Crossings(double a, double p, double q, double level, double base, std::vector<double>& out) {
  const double r = std::hypot(p, q);
  if (!(r > 0.0)) return;
  const double k = (level - a) / r;
  if (!(k >= -1.0 && k <= 1.0)) return;
  const double phi = std::atan2(q, p), d = std::acos(k);
  for (const double t : {phi + d, phi - d}) {
    double s = std::fmod(t - base, kTwoPi);
    if (s < 0.0) s += kTwoPi;
    out.push_back(s);
  }
}

// Every point of the arc, then its chords that touch the box as runs.
void WholeThenDrop(const curves_detail::CArcSamples& arc, const CWorldBox& box,
                   std::vector<CWorldPoint>& out, std::vector<std::size_t>& ends) {
  std::vector<CWorldPoint> all;
  all.reserve(static_cast<std::size_t>(arc.n) + 1);
  for (std::int32_t i = 0; i <= arc.n; ++i) {
    all.push_back(arc.Point(i));
    if (!curves_detail::Finite(all.back())) return;  // as the whole cut: nothing
  }
  auto touches = [&](CWorldPoint a, CWorldPoint b) {
    return !(std::max(a.x, b.x) < box.x0 || std::min(a.x, b.x) > box.x1 ||
             std::max(a.y, b.y) < box.y0 || std::min(a.y, b.y) > box.y1);
  };
  bool open = false;
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    if (!touches(all[i], all[i + 1])) {
      if (open) ends.push_back(out.size());
      open = false;
      continue;
    }
    if (!open) out.push_back(all[i]);
    out.push_back(all[i + 1]);
    open = true;
  }
  if (open) ends.push_back(out.size());
}

void Within(const curves_detail::CArcSamples& arc, const CWorldBox& box,
            std::vector<CWorldPoint>& out, std::vector<std::size_t>& ends) {
  const double ext = std::fabs(arc.c.x) + std::fabs(arc.c.y) + std::fabs(arc.u.x) +
                     std::fabs(arc.u.y) + std::fabs(arc.v.x) + std::fabs(arc.v.y);
  if (!(ext < kSafe) ||
      !(std::fabs(box.x0) + std::fabs(box.x1) + std::fabs(box.y0) + std::fabs(box.y1) < kSafe))
    return WholeThenDrop(arc, box, out, ends);
  // A chord lies within the sagitta of its stretch of the curve (times the map's stretch),
  // so a chord that touches the box has a stretch that comes within that distance of it.
  const double radius = curves_detail::AffineStretch(arc.u, arc.v);
  const double sag = radius * (1.0 - std::cos(std::min(arc.step, kTwoPi) * 0.5));
  const double pad = 2.0 * sag + 1e-9 * ext;
  const CWorldBox wide{box.x0 - pad, box.y0 - pad, box.x1 + pad, box.y1 + pad};
  const double sweep = arc.step * static_cast<double>(arc.n);

  std::vector<double> cuts{0.0, sweep};
  for (const double level : {wide.x0, wide.x1})
    Crossings(arc.c.x, arc.u.x, arc.v.x, level, arc.base, cuts);
  for (const double level : {wide.y0, wide.y1})
    Crossings(arc.c.y, arc.u.y, arc.v.y, level, arc.base, cuts);
  std::sort(cuts.begin(), cuts.end());
  // Point indices [i0, i1] of each stretch inside, a chord more each way for the rounding
  // of the parameters; stretches that meet are merged.
  std::int64_t lastEnd = -1;
  std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double a = cuts[k], b = std::min(cuts[k + 1], sweep);
    if (!(b > a) || a >= sweep) continue;
    if (!Inside(arc.At(arc.base + 0.5 * (a + b)), wide)) continue;
    std::int64_t i0 = static_cast<std::int64_t>(std::floor(a / arc.step)) - 1;
    std::int64_t i1 = static_cast<std::int64_t>(std::ceil(b / arc.step)) + 1;
    i0 = std::clamp<std::int64_t>(i0, 0, arc.n);
    i1 = std::clamp<std::int64_t>(i1, 0, arc.n);
    if (!ranges.empty() && i0 <= lastEnd) {
      ranges.back().second = std::max(ranges.back().second, i1);
    } else {
      ranges.emplace_back(i0, i1);
    }
    lastEnd = ranges.back().second;
  }
  for (const auto& [i0, i1] : ranges) {
    if (i1 <= i0) continue;
    for (std::int64_t i = i0; i <= i1; ++i) out.push_back(arc.Point(static_cast<std::int32_t>(i)));
    ends.push_back(out.size());
  }
}

}  // namespace

void FlattenAffineArcWithin(CWorldPoint c, CWorldPoint u, CWorldPoint v, double t0, double t1,
                            double tol, const CWorldBox& box, std::vector<CWorldPoint>& out,
                            std::vector<std::size_t>& ends) {
  if (!curves_detail::Finite(c) || !curves_detail::Finite(u) || !curves_detail::Finite(v) ||
      !std::isfinite(t0) || !std::isfinite(t1))
    return;
  const double radius = curves_detail::AffineStretch(u, v);
  if (!std::isfinite(radius)) return;
  Within(curves_detail::MakeArcSamples(c, u, v, t0, t1, radius, tol), box, out, ends);
}

void FlattenEllipseWithin(CWorldPoint c, CWorldPoint m, double ratio, double t0, double t1,
                          double tol, const CWorldBox& box, std::vector<CWorldPoint>& out,
                          std::vector<std::size_t>& ends) {
  if (!curves_detail::Finite(c) || !curves_detail::Finite(m) || !std::isfinite(ratio) ||
      !std::isfinite(t0) || !std::isfinite(t1))
    return;
  const CWorldPoint w{ratio * -m.y, ratio * m.x};
  const double major = std::hypot(m.x, m.y);
  const double radius = std::max(major, std::fabs(ratio) * major);
  Within(curves_detail::MakeArcSamples(c, m, w, t0, t1, radius, tol), box, out, ends);
}
