#pragma once
// What every emitter takes besides its record: the mapping, the room for curve points,
// and the helpers that turn a run of hundredths into line calls.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "framework/Types.h"
#include "geometry/SplineCurve.h"
#include "geometry/curves/Flatten.h"
#include "view/ViewMapping.h"

namespace style {
class CDrawnStyle;
}

namespace view_detail {

// Room for the points of one flattened curve (bulge arcs, ellipses, control-point
// splines), reused from curve to curve. Each thread that emits has its own.
struct CCurveScratch {
  std::vector<CWorldPoint> points;
  std::vector<double> xs;
  std::vector<double> ys;
  std::vector<SplinePointF> fine;  // a spline's samples in a view past a hundredth a pixel
};

// What the emitters need besides the record: the mapping and the scratch room that the
// paint keeps from paint to paint.
struct CPaintContext {
  CViewMapping map;
  SplinePoint* splineBuffer = nullptr;  // kSplineBufferPoints points
  std::int32_t splineBufferPoints = 0;
  CCurveScratch* curves = nullptr;  // null: the thread's own
  std::int32_t clientW = 0;         // the image's width; 0: unknown, nothing is culled
  bool plain = false;               // a page: hovered and selected entities keep their pens
  // As drawn: the file's pens (null: the workshop colours), lineweights on screen, and
  // whether the current entity's pattern starts again at each vertex (a dashed polyline
  // without 70 bit 128), for which its outline moves to every vertex it reaches.
  const style::CDrawnStyle* drawn = nullptr;
  bool lineweights = false;
  // The device's pixels per millimetre for lineweights (paper draws their true width);
  // 0: the screen's 96 pixels an inch.
  double lineweightPxPerMm = 0.0;
  bool restartAtVertices = false;

  // The largest chord error of a flattened curve, in hundredths: half a pixel.
  double Tolerance() const { return 0.5 * map.scale; }
  // True when every point of the box [x0, x1] x [y0, y1] (hundredths) maps outside the
  // image: the mapping is monotonic and a line never leaves the pixel box of its ends,
  // so any run of lines inside the box draws no pixel, and the curve need not be
  // flattened. A box that is not finite is never culled.
  bool OutsideImage(double x0, double y0, double x1, double y1) const {
    if (clientW <= 0 || !(x0 <= x1) || !(y0 <= y1) || !std::isfinite(x0) || !std::isfinite(x1) ||
        !std::isfinite(y0) || !std::isfinite(y1))
      return false;
    // One pixel of margin each way covers the truncations on the way.
    return std::int64_t{map.X(map.Hv(x1))} + 1 < 0 ||
           std::int64_t{map.X(map.Hv(x0))} - 1 >= clientW ||
           std::int64_t{map.Y(map.Hv(y0))} + 1 < 0 || std::int64_t{map.Y(map.Hv(y1))} - 1 >= map.h;
  }
  // The image in hundredths, widened by a few pixels each way (for the truncations on
  // the way and a pen's width): what a curve cut to its visible part keeps. False when
  // the image is unknown, or lies where the mapping saturates its hundredths (points
  // beyond that are drawn on the saturated edge, so nothing may be cut there).
  bool VisibleBox(CWorldBox* box) const {
    constexpr double kMargin = 8.0;    // pixels
    constexpr double kMapped = 1e9;    // hundredths, well inside the 32-bit range
    if (clientW <= 0 || map.h <= 0) return false;
    const double s = map.scale;
    const CWorldBox b{(-kMargin - map.offX) * s, (-kMargin - map.offY) * s,
                      (clientW + kMargin - map.offX) * s, (map.h + kMargin - map.offY) * s};
    if (!(b.x0 > -kMapped && b.x1 < kMapped && b.y0 > -kMapped && b.y1 < kMapped)) return false;
    *box = b;
    return true;
  }
  CCurveScratch& Curves() const {
    if (curves != nullptr) return *curves;
    thread_local CCurveScratch own;
    return own;
  }
};

// Whether a kind draws anything with the pen, so the driver selects one for it.
template <class R>
inline constexpr bool DrawsWithPen = true;

// A hundredths value stored as the curve code's float. Beyond the float range the
// conversion is not defined, so those values become the infinities IEEE rounding gives.
inline float ToFloat(double v) {
  if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// Lines on from the pixel `at` through n points in hundredths, each mapped as the paint
// maps a point. A point that lands on the pixel already reached adds no call: a line of
// no length draws nothing.
template <class Sink>
void LineThrough(const CViewMapping& map, const CWorldPoint* pts, std::size_t n, CPoint& at,
                 Sink& sink) {
  for (std::size_t k = 0; k < n; ++k) {
    const CPoint p = map.PH(pts[k].x, pts[k].y);
    if (p == at) continue;
    sink.LineTo(p.x, p.y);
    at = p;
  }
}

// A whole run of points in hundredths: a move to the first, lines through the rest.
template <class Sink>
void DrawRun(const CViewMapping& map, const std::vector<CWorldPoint>& pts, Sink& sink) {
  if (pts.empty()) return;
  CPoint at = map.PH(pts[0].x, pts[0].y);
  sink.MoveTo(at.x, at.y);
  LineThrough(map, pts.data() + 1, pts.size() - 1, at, sink);
}

}  // namespace view_detail
