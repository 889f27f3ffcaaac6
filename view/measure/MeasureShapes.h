#pragma once
// Measuring more than a distance: the radius of an arc or circle clicked, the angle
// between two lines clicked or at the middle one of three points, and the area and
// perimeter of a closed outline clicked or of the points clicked. A click finds the
// entity whose ink passes nearest within `reach` drawing units (the widget gives the
// reach of a few pixels); entities of hidden layers, blocks and paper space offer none.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "view/Measure.h"
#include "view/PaintOptions.h"

// The distance from p to the segment from a to b.
double SegmentDistance(CDrawingPoint p, CDrawingPoint a, CDrawingPoint b);
// The distance from p to an arc running counter-clockwise from a0 to a1 degrees about
// (cx, cy) (a whole circle when the sweep is 360).
double ArcDistance(CDrawingPoint p, double cx, double cy, double r, double a0, double a1);

struct CRoundHit {
  bool found = false;
  bool circle = false;
  double cx = 0, cy = 0, radius = 0;
};
CRoundHit NearestRound(const CDxf& d, const CLayerVisibility& layers, CDrawingPoint p,
                       double reach);

struct CSegmentHit {
  bool found = false;
  CDrawingPoint a, b;
};
// Lines and the straight segments of polylines.
CSegmentHit NearestSegment(const CDxf& d, const CLayerVisibility& layers, CDrawingPoint p,
                           double reach);

struct COutlineHit {
  bool found = false;
  double area = 0, perimeter = 0;
  std::vector<CDrawingPoint> shape;  // the outline as drawn over the frame (closed)
};
// Closed polylines of both kinds (bulge arcs included) and circles.
COutlineHit NearestClosedOutline(const CDxf& d, const CLayerVisibility& layers, CDrawingPoint p,
                                 double reach);

// The enclosed area (>= 0) and the closed perimeter of a polygon.
double PolygonArea(const std::vector<CDrawingPoint>& pts);
double PolygonPerimeter(const std::vector<CDrawingPoint>& pts);
// The angle at b between the rays to a and c, in [0, 180] degrees (0 when a ray has no
// length); and between two lines' directions, in [0, 90].
double AngleAt(CDrawingPoint a, CDrawingPoint b, CDrawingPoint c);
double AngleBetweenLines(CDrawingPoint a0, CDrawingPoint a1, CDrawingPoint b0, CDrawingPoint b1);

enum class MeasureKind : std::uint8_t { Radius, Angle, Area };

// One of the three tools from its start to Esc. Each click is given raw (where the
// pointer is) and snapped (to a defining point, or raw where there is none).
class CMeasureSession {
 public:
  void Start(MeasureKind kind);
  void Stop();
  bool IsActive() const { return m_active; }
  MeasureKind Kind() const { return m_kind; }

  void Click(const CDxf& d, const CLayerVisibility& layers, CDrawingPoint raw,
             CDrawingPoint snapped, double reach);

  // The status bar's text: the result once there is one, else what to click next.
  std::string Text(std::int32_t insUnits) const;
  // The last result alone (empty while there is none).
  std::string Result(std::int32_t insUnits) const;
  // What the widget draws over the frame: open paths and closed ones, in drawing units.
  const std::vector<std::vector<CDrawingPoint>>& Paths() const { return m_paths; }
  bool ClosedPaths() const { return m_closed; }
  const std::vector<CDrawingPoint>& Points() const { return m_points; }

 private:
  void Reset();

  bool m_active = false;
  MeasureKind m_kind = MeasureKind::Radius;
  std::vector<CDrawingPoint> m_points;  // points clicked (angle and area by points)
  std::vector<CSegmentHit> m_lines;     // lines clicked (angle by lines)
  std::vector<std::vector<CDrawingPoint>> m_paths;
  bool m_closed = false;
  bool m_missed = false;  // the last click found nothing to measure
  // The result.
  bool m_has = false;
  CRoundHit m_round;
  double m_angle = 0;
  bool m_byLines = false;
  double m_area = 0, m_perimeter = 0;
};
