#include "geometry/text/GlyphFlatten.h"

#include <algorithm>
#include <cmath>

#include "geometry/text/GlyphCache.h"

namespace {

double Length(double x, double y) { return std::hypot(x, y); }

// Walks the glyph's contours in its normalised units and hands every point, mapped
// by `map`, to out.
template <typename Map>
void Flatten(const CGlyph& g, double tol, const Map& map, CGlyphPath& out) {
  const std::vector<CWorldPoint>& pts = g.points;
  std::size_t k = 0;  // next point
  CWorldPoint cur{0.0, 0.0};
  bool open = false;
  auto emit = [&](CWorldPoint p) { out.points.push_back(map(p)); };
  auto start = [&](CWorldPoint p) {
    out.starts.push_back(static_cast<std::uint32_t>(out.points.size()));
    emit(p);
    cur = p;
    open = true;
  };
  for (const std::uint8_t verb : g.verbs) {
    const std::size_t need = verb == CGlyph::kConic ? 2 : verb == CGlyph::kCubic ? 3 : 1;
    if (k + need > pts.size()) break;  // a malformed outline ends here
    if (verb == CGlyph::kMove) {
      start(pts[k]);
      k += 1;
      continue;
    }
    if (!open) start(cur);
    if (verb == CGlyph::kLine) {
      cur = pts[k];
      emit(cur);
    } else if (verb == CGlyph::kConic) {
      const CWorldPoint p0 = cur, p1 = pts[k], p2 = pts[k + 1];
      const int n =
          GlyphCurveSteps(Length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y), false, tol);
      for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n, s = 1.0 - t;
        const double w0 = s * s, w1 = 2.0 * s * t, w2 = t * t;
        emit({w0 * p0.x + w1 * p1.x + w2 * p2.x, w0 * p0.y + w1 * p1.y + w2 * p2.y});
      }
      cur = p2;
      emit(cur);
    } else {
      const CWorldPoint p0 = cur, p1 = pts[k], p2 = pts[k + 1], p3 = pts[k + 2];
      const double second = std::max(Length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                     Length(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
      const int n = GlyphCurveSteps(second, true, tol);
      for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n, s = 1.0 - t;
        const double w0 = s * s * s, w1 = 3.0 * s * s * t, w2 = 3.0 * s * t * t, w3 = t * t * t;
        emit({w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
              w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y});
      }
      cur = p3;
      emit(cur);
    }
    k += need;
  }
}

}  // namespace

int GlyphCurveSteps(double second, bool cubic, double tol) {
  if (!(second > 0.0)) return 1;  // straight (or not a number: nothing to bend)
  if (!(tol > 0.0)) return kMaxGlyphCurveSteps;
  const double bound = (cubic ? 0.75 : 0.25) * second;
  const double n = std::ceil(std::sqrt(bound / tol));
  if (!(n < kMaxGlyphCurveSteps)) return kMaxGlyphCurveSteps;
  return std::max(1, static_cast<int>(n));
}

void FlattenGlyph(const CGlyph& g, double tol, CGlyphPath& out) {
  Flatten(
      g, tol, [](CWorldPoint p) { return p; }, out);
}

void FlattenGlyph(const CGlyph& g, const CAffine2& m, double tol, CGlyphPath& out) {
  if (!m.IsFinite()) return;
  const double stretch = m.Stretch();
  // A map that shrinks everything to a point needs no steps; one that stretches beyond
  // double's range takes the finest.
  const double local = stretch > 0.0 ? tol / stretch : HUGE_VAL;
  Flatten(
      g, local, [&m](CWorldPoint p) { return m.Map(p); }, out);
}
