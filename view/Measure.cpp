#include "view/Measure.h"

#include <cmath>

#include "drawing/DrawingUnits.h"
#include "view/DefiningPoints.h"

using namespace view_detail;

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
  ForEachEntity(d, [&](EntityKind, std::int32_t i, const auto& r) {
    if (layers.IsHidden(r.layer)) return;
    ForEachDefiningPoint(d, i, r, [&](double x, double y) {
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
