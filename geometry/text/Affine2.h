#pragma once
// A 2-D affine map, p' = (a*x + c*y + e, b*x + d*y + f): the placement of one glyph
// from its normalised units (cap height 1) to the drawing's coordinates.
#include <cmath>

#include "geometry/curves/Flatten.h"

struct CAffine2 {
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
  double d = 1.0;
  double e = 0.0;
  double f = 0.0;

  CWorldPoint Map(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  CWorldPoint Map(CWorldPoint p) const { return Map(p.x, p.y); }

  // this after m: (this * m)(p) = this(m(p)).
  CAffine2 operator*(const CAffine2& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
  }

  static CAffine2 Translate(double x, double y) { return {1.0, 0.0, 0.0, 1.0, x, y}; }
  static CAffine2 Scale(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
  // Counter-clockwise by the angle whose cosine and sine are given.
  static CAffine2 Rotate(double cosA, double sinA) { return {cosA, sinA, -sinA, cosA, 0.0, 0.0}; }

  bool IsFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
           std::isfinite(e) && std::isfinite(f);
  }

  // The most the linear part stretches any vector (its largest singular value): a chord
  // error tol after the map is at most tol / Stretch() before it.
  double Stretch() const {
    const double p = a * a + b * b;  // columns' squared lengths and their dot product
    const double q = c * c + d * d;
    const double r = a * c + b * d;
    const double half = 0.5 * (p + q);
    const double diff = 0.5 * (p - q);
    return std::sqrt(half + std::sqrt(diff * diff + r * r));
  }
};
