#include "view/Measure.h"

#include <cmath>

#include "drawing/DrawingUnits.h"
#include "view/DefiningPoints.h"

using namespace view_detail;

namespace {

// Whether a record's defining points can lie within reach of (px, py): arcs and circles
// are passed over by their circle's box before any cosine is taken.
template <typename R>
bool MayReach(const R&, double, double, double) {
  return true;
}
template <typename R>
bool CircleMayReach(const R& r, double px, double py, double reach) {
  const double rr = std::fabs(r.radius) + reach;
  // NaN values fall through to the exact test, which leaves them out.
  return !(std::fabs(r.cx - px) > rr || std::fabs(r.cy - py) > rr);
}
bool MayReach(const CArc& r, double px, double py, double reach) {
  return CircleMayReach(r, px, py, reach);
}
bool MayReach(const CCircle& r, double px, double py, double reach) {
  return CircleMayReach(r, px, py, reach);
}

}  // namespace

CDrawingPoint ClientToDrawing(const CViewMapping& map, CPoint p) {
  const double col = static_cast<double>(p.x) - map.offX;
  const double row = static_cast<double>(std::int64_t{map.h} - p.y) - map.offY;
  return {col * map.scale / 100.0, row * map.scale / 100.0};
}

CPoint DrawingToClient(const CViewMapping& map, CDrawingPoint p) { return map.P(p.x, p.y); }

CSnap SnapToDefiningPoint(const CDxf& d, const CLayerVisibility& layers, const CViewMapping& map,
                          CPoint pointer, double radius) {
  CSnap best{ClientToDrawing(map, pointer), false};
  double bestD2 = radius * radius;
  // A drawing of a million entities has millions of points, and the line follows the
  // pointer: a point farther than the radius and a few pixels of rounding from the
  // pointer in drawing units is passed over before it is mapped. Where the pixel values
  // could saturate every point takes the exact mapping.
  const double unitsPerPixel = map.scale / 100.0;
  const double reach = (radius + 4.0) * unitsPerPixel;
  const bool quick = std::isfinite(reach) && std::fabs(best.at.x) < 1e15 &&
                     std::fabs(best.at.y) < 1e15 && std::fabs(map.offX) < 1e9 &&
                     std::fabs(map.offY) < 1e9;
  const double px = best.at.x, py = best.at.y;
  ForEachEntity(d, [&](EntityKind, std::int32_t i, const auto& r) {
    if (r.space != 0 || layers.IsHidden(r.layer)) return;  // not shown
    if (quick && !MayReach(r, px, py, reach)) return;
    ForEachDefiningPoint(d, i, r, [&](double x, double y) {
      if (quick && (std::fabs(x - px) > reach || std::fabs(y - py) > reach)) return;
      if (!std::isfinite(x) || !std::isfinite(y)) return;
      const CPoint s = map.P(x, y);
      const double dx = static_cast<double>(std::int64_t{s.x} - pointer.x);
      const double dy = static_cast<double>(std::int64_t{s.y} - pointer.y);
      const double d2 = dx * dx + dy * dy;
      if (d2 < bestD2 || (!best.snapped && d2 == bestD2)) {
        bestD2 = d2;
        best = {CDrawingPoint{x, y}, true};
      }
    });
  });
  return best;
}

CMeasurement Measure(CDrawingPoint a, CDrawingPoint b) {
  CMeasurement m;
  m.dx = b.x - a.x;
  m.dy = b.y - a.y;
  m.distance = std::hypot(m.dx, m.dy);
  if (m.dx == 0.0 && m.dy == 0.0) return m;
  double deg = std::atan2(m.dy, m.dx) * 180.0 / 3.14159265358979323846;
  if (deg < 0.0) deg += 360.0;
  if (deg >= 360.0) deg -= 360.0;
  m.angle = deg;
  return m;
}

std::string MeasurementText(const CMeasurement& m, std::int32_t insUnits) {
  const int dec = insUnits == 1 || insUnits == 2 ? 4 : 3;
  return "Distance " + FormatLength(m.distance, dec, insUnits) + "   dx " +
         FormatNumber(m.dx, dec) + "   dy " + FormatNumber(m.dy, dec) + "   angle " +
         FormatNumber(m.angle, 2) + "\u00b0";
}
