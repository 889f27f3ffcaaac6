#pragma once
// The measure tool's logic: the pointer in drawing units, the snap of a click to the
// nearest defining point, the distance between two points and its text, and the
// tool's two-click state. The widget draws the line; everything else is here.
#include <cstdint>
#include <string>

#include "drawing/Dxf.h"
#include "framework/Types.h"
#include "view/PaintOptions.h"
#include "view/ViewMapping.h"

struct CDrawingPoint {
  double x = 0.0;
  double y = 0.0;
};

// A client pixel in drawing units, the inverse of the view's mapping (no truncation).
CDrawingPoint ClientToDrawing(const CViewMapping& map, CPoint p);
// A point in drawing units on the client area, as the paint places its markers.
CPoint DrawingToClient(const CViewMapping& map, CDrawingPoint p);

// A click snaps to the defining point nearest to it on screen, when that lies within
// kSnapRadius pixels (Euclidean, closed); otherwise it stays where the pointer is.
// Entities of hidden layers offer no point. Of equally near points the first in the
// paint's order wins.
constexpr double kSnapRadius = 10.0;
struct CSnap {
  CDrawingPoint at;
  bool snapped = false;
};
CSnap SnapToDefiningPoint(const CDxf& d, const CLayerVisibility& layers, const CViewMapping& map,
                          CPoint pointer, double radius = kSnapRadius);

struct CMeasurement {
  double dx = 0.0, dy = 0.0;
  double distance = 0.0;
  double angle = 0.0;  // degrees counter-clockwise from +x, in [0, 360)
};
CMeasurement Measure(CDrawingPoint a, CDrawingPoint b);
// "Distance 111.803 mm  dx 100.000  dy 50.000  angle 26.57°", in the file's unit.
std::string MeasurementText(const CMeasurement& m, std::int32_t insUnits);

// Two clicks make a measurement; a third click starts the next one.
class CMeasureTool {
 public:
  bool IsActive() const { return m_active; }
  void Start() {
    m_active = true;
    m_count = 0;
  }
  void Stop() {
    m_active = false;
    m_count = 0;
  }
  // Places the next point; returns how many points the current measurement holds.
  int Click(CDrawingPoint p) {
    if (!m_active) return 0;
    if (m_count == 2) m_count = 0;
    m_points[m_count++] = p;
    return m_count;
  }
  int PointCount() const { return m_count; }
  CDrawingPoint Point(int i) const { return m_points[i == 0 ? 0 : 1]; }

 private:
  bool m_active = false;
  int m_count = 0;
  CDrawingPoint m_points[2];
};
