#pragma once
// The world-to-pixel mapping of the view, with the view state read once: the paint and
// the pick tests map hundreds of thousands of points per mouse move, so they take the
// scale and offsets into a local copy instead of reading the globals per point.
#include <cstdint>

#include "framework/Trunc.h"
#include "framework/Types.h"

class CLayerVisibility;

// The smallest and largest hundredths per pixel the view accepts. Far inside the
// normal doubles, so no quotient by the scale is ever a subnormal or an infinity that
// the next zoom could not undo; zooming stops at either end instead of breaking.
constexpr double kMinScale = 1e-300;
constexpr double kMaxScale = 1e300;

// A scale inside [kMinScale, kMaxScale]; NaN (only an absurd fit can make it) gives the
// start value 100.
inline double ClampScale(double s) {
  if (!(s == s)) return 100.0;
  if (s < kMinScale) return kMinScale;
  if (s > kMaxScale) return kMaxScale;
  return s;
}

// The angle of an arc in radians, with the constant the viewer has always used.
inline double ArcRadians(double degrees) { return degrees * 3.14159265 / 180.0; }

// |a - b| of two client-rectangle edges, as a pixel count that fits 32 bits.
inline std::int32_t ClientExtent(std::int32_t a, std::int32_t b) {
  std::int64_t d = std::int64_t{a} - b;
  if (d < 0) d = -d;
  return SatAdd(d, 0);
}

// A hundredths value kept with its fraction but held within the 32-bit range the way
// Trunc holds it (NaN counts as 0): what the mapping takes below one hundredth a pixel.
inline double SatHundredths(double v) {
  if (!(v == v)) return 0.0;
  if (v >= 2147483647.0) return 2147483647.0;
  if (v <= -2147483648.0) return -2147483648.0;
  return v;
}

struct CViewMapping {
  double scale;    // g_scale
  double offX;     // g_offsetX
  double offY;     // g_offsetY
  std::int32_t h;  // client height
  // The layers the view hides (null: none is hidden). The pick tests skip their
  // entities, as the paint does.
  const CLayerVisibility* hidden = nullptr;

  // While one hundredth spans at most a pixel (scale >= 1) the paint snaps its points
  // to whole hundredths; below that a hundredth would be a visible step, so the points
  // keep their fraction.
  bool Fine() const { return scale < 1.0; }
  // A point's hundredths as the paint and the pick tests feed them to X and Y.
  double Hv(double hundredths) const {
    return scale < 1.0 ? SatHundredths(hundredths) : static_cast<double>(Trunc(hundredths));
  }

  // Hundredths (real or integer) to a pixel column: one truncation after the offset.
  std::int32_t X(double v) const { return Trunc(v / scale + offX); }
  // Hundredths to a pixel row counted from the top; saturates instead of overflowing.
  std::int32_t Y(double v) const { return SatAdd(h, -std::int64_t{Trunc(v / scale + offY)}); }
  // The same with the choice made once for a whole run of points (kFine == Fine()).
  template <bool kFine>
  double HvAs(double hundredths) const {
    if constexpr (kFine)
      return SatHundredths(hundredths);
    else
      return static_cast<double>(Trunc(hundredths));
  }
  template <bool kFine>
  CPoint PAs(double x, double y) const {
    return CPoint(X(HvAs<kFine>(100.0 * x)), Y(HvAs<kFine>(100.0 * y)));
  }
  // A point in drawing units: its hundredths (truncated while scale >= 1), then mapped.
  CPoint P(double x, double y) const { return CPoint(X(Hv(100.0 * x)), Y(Hv(100.0 * y))); }
  // A point already in hundredths, as P takes it.
  CPoint PH(double hx, double hy) const { return CPoint(X(Hv(hx)), Y(Hv(hy))); }
};
