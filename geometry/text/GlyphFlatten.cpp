#include "geometry/text/GlyphFlatten.h"

#include <algorithm>
#include <cmath>

#include "geometry/text/GlyphCache.h"

namespace {

// Walks the glyph's contours in its normalised units and hands every point, mapped
// by `map`, to out.
template <typename Map>
void Flatten(const CGlyph& g, double tol, const Map& map, CGlyphPath& out) {
  const std::vector<CWorldPoint>& pts = g.points;
  std::size_t k = 0;  // next point
  // The current point as two doubles (a point struct stored as two halves and read back
  // as one stalls the store forwarding on every point).
  double cx = 0.0, cy = 0.0;
  bool open = false;
  std::size_t curve = 0;  // into g.bends
  auto emit = [&](double x, double y) { out.points.push_back(map(x, y)); };
  auto start = [&](double x, double y) {
    out.starts.push_back(static_cast<std::uint32_t>(out.points.size()));
    emit(x, y);
    cx = x;
    cy = y;
    open = true;
  };
  for (const std::uint8_t verb : g.verbs) {
    const std::size_t need = verb == CGlyph::kConic ? 2 : verb == CGlyph::kCubic ? 3 : 1;
    if (k + need > pts.size()) break;  // a malformed outline ends here
    if (verb == CGlyph::kMove) {
      start(pts[k].x, pts[k].y);
      k += 1;
      continue;
    }
    if (!open) start(cx, cy);
    if (verb == CGlyph::kLine) {
      cx = pts[k].x;
      cy = pts[k].y;
      emit(cx, cy);
    } else if (verb == CGlyph::kConic) {
      const CWorldPoint p0{cx, cy}, p1 = pts[k], p2 = pts[k + 1];
      const double bend = curve < g.bends.size() ? g.bends[curve] : ConicBend(p0, p1, p2);
      ++curve;
      const int n = 0.25 * bend <= tol ? 1 : GlyphCurveSteps(bend, false, tol);
      for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n, s = 1.0 - t;
        const double w0 = s * s, w1 = 2.0 * s * t, w2 = t * t;
        emit(w0 * p0.x + w1 * p1.x + w2 * p2.x, w0 * p0.y + w1 * p1.y + w2 * p2.y);
      }
      cx = p2.x;
      cy = p2.y;
      emit(cx, cy);
    } else {
      const CWorldPoint p0{cx, cy}, p1 = pts[k], p2 = pts[k + 1], p3 = pts[k + 2];
      const double bend = curve < g.bends.size() ? g.bends[curve] : CubicBend(p0, p1, p2, p3);
      ++curve;
      const int n = 0.75 * bend <= tol ? 1 : GlyphCurveSteps(bend, true, tol);
      for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n, s = 1.0 - t;
        const double w0 = s * s * s, w1 = 3.0 * s * s * t, w2 = 3.0 * s * t * t, w3 = t * t * t;
        emit(w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
             w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y);
      }
      cx = p3.x;
      cy = p3.y;
      emit(cx, cy);
    }
    k += need;
  }
}

}  // namespace

// Outline points are a few units at most (normalised), so the plain formula neither
// overflows nor loses precision, and costs far less than std::hypot.
double ConicBend(CWorldPoint p0, CWorldPoint p1, CWorldPoint p2) {
  const double x = p0.x - 2 * p1.x + p2.x, y = p0.y - 2 * p1.y + p2.y;
  return std::sqrt(x * x + y * y);
}

double CubicBend(CWorldPoint p0, CWorldPoint p1, CWorldPoint p2, CWorldPoint p3) {
  return std::max(ConicBend(p0, p1, p2), ConicBend(p1, p2, p3));
}

int GlyphCurveSteps(double second, bool cubic, double tol) {
  if (!(second > 0.0)) return 1;  // straight (or not a number: nothing to bend)
  if (!(tol > 0.0)) return kMaxGlyphCurveSteps;
  const double bound = (cubic ? 0.75 : 0.25) * second;
  if (bound <= tol) return 1;  // the common case far out: no square root
  const double n = std::ceil(std::sqrt(bound / tol));
  if (!(n < kMaxGlyphCurveSteps)) return kMaxGlyphCurveSteps;
  return std::max(1, static_cast<int>(n));
}

void FlattenGlyph(const CGlyph& g, double tol, CGlyphPath& out) {
  Flatten(
      g, tol,
      [](double x, double y) {
        return CWorldPoint{x, y};
      },
      out);
}

void FlattenGlyph(const CGlyph& g, const CAffine2& m, double tol, CGlyphPath& out) {
  if (!m.IsFinite()) return;
  const double stretch = m.Stretch();
  // A map that shrinks everything to a point needs no steps; one that stretches beyond
  // double's range takes the finest.
  const double local = stretch > 0.0 ? tol / stretch : HUGE_VAL;
  const CAffine2 map = m;  // a copy the compiler can keep in registers
  Flatten(
      g, local, [&map](double x, double y) { return map.Map(x, y); }, out);
}
