#pragma once
// A glyph's contours as runs of straight segments, for the paint: each contour becomes
// one closed polyline (its last point is its first), drawn as a MoveTo and LineTos.
//
// Each Bézier is cut into n equal parameter steps, n chosen from the curve's second
// differences so that the chord error stays under the tolerance: a quadratic with
// control points p0, p1, p2 deviates from a chord over 1/n of its parameter by at most
// |p0 - 2 p1 + p2| / (4 n^2), a cubic by at most 3/4 max|second difference| / n^2. The
// steps are bounded by kMaxGlyphCurveSteps per curve, so a glyph never gives more than
// that many points per curve whatever the tolerance: NaN, zero or negative tolerances
// take the finest steps, huge ones give one chord per curve.
#include <cstdint>
#include <vector>

#include "geometry/curves/Flatten.h"
#include "geometry/text/Affine2.h"

struct CGlyph;

constexpr int kMaxGlyphCurveSteps = 256;

struct CGlyphPath {
  std::vector<CWorldPoint> points;
  std::vector<std::uint32_t> starts;  // index in points of each contour's first point

  void Clear() {
    points.clear();
    starts.clear();
  }
};

// A curve's bend: the length of its (largest) second difference.
double ConicBend(CWorldPoint p0, CWorldPoint p1, CWorldPoint p2);
double CubicBend(CWorldPoint p0, CWorldPoint p1, CWorldPoint p2, CWorldPoint p3);

// The steps for one curve: the smallest n >= 1 whose error bound is <= tol, at most
// kMaxGlyphCurveSteps. `second` is the curve's bend, cubic selects the cubic bound.
int GlyphCurveSteps(double second, bool cubic, double tol);

// Appends the glyph's contours, in its normalised units, with a chord error <= tol.
void FlattenGlyph(const CGlyph& g, double tol, CGlyphPath& out);

// Appends the glyph's contours placed by m, with a chord error <= tol after the map
// (tol in the units m maps to). A map that is not finite appends nothing.
void FlattenGlyph(const CGlyph& g, const CAffine2& m, double tol, CGlyphPath& out);
