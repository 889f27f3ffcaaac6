/*
 * Finds the circle, arc, straight segment or closed outline nearest a click, and turns clicks into
 * a radius, an angle or an area with its perimeter. The Nearest functions scan the drawing's
 * tables and narrow one shrinking distance, which starts at the reach they are given.
 * CMeasureSession::Click hands them the raw click, falls back on snapped points for angles and
 * areas, and stores the figures together with the paths that show them. Result and Text only read
 * that state, and m_has tells whether the stored figures count.
 */
#include "view/measure/MeasureShapes.h"

#include <algorithm>
#include <cmath>

#include "drawing/DrawingUnits.h"
#include "view/EntityInfo.h"
#include "view/ViewRecords.h"

using namespace view_detail;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Anything with a nonzero space is passed over, just as a record on a hidden layer is.
bool Shown(const CLayerVisibility& layers, const auto& r) {
  return r.space == 0 && !layers.IsHidden(r.layer);
}

// The bulge list may be absent or shorter than the vertices; a segment without an entry is
// straight.
double Bulge(const CBulges* b, std::int32_t j) {
  return b && static_cast<std::size_t>(j) < b->size() ? (*b)[static_cast<std::size_t>(j)] : 0.0;
}

// The arc of a bulge from a to b as centre, radius and angles (counter-clockwise).
struct CBulgeArc {
  // a0 and a1 are in degrees as atan2 gives them, so either can be negative. The arc runs
  // counter-clockwise from a0 to a1, so for a negative bulge a0 belongs to the segment's end b.
  double cx, cy, r, a0, a1;
};
// The bulge must not be 0, since the radius divides by the sine of half the angle. From (0,0) to
// (2,0) with bulge 1 the angle is 180 degrees, the radius 1, the centre (1,0), and the arc runs
// from 180 to 0 degrees through (1,-1).
CBulgeArc BulgeArc(CDrawingPoint a, CDrawingPoint b, double bulge) {
  const double theta = 4.0 * std::atan(bulge);  // signed included angle
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double chord = std::hypot(dx, dy);
  const double r = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
  // The centre lies off the chord's middle, to the left for a counter-clockwise arc.
  const double h = r * std::cos(std::fabs(theta) / 2.0) * (bulge > 0 ? 1.0 : -1.0);
  const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
  // (-dy, dx) / chord is the unit vector to the left of a to b. Past a half circle the cosine in h
  // turns negative, which moves the centre to the other side without a case of its own.
  const double cx = mx - dy / chord * h, cy = my + dx / chord * h;
  double a0 = std::atan2(a.y - cy, a.x - cx) * 180.0 / kPi;
  double a1 = std::atan2(b.y - cy, b.x - cx) * 180.0 / kPi;
  if (bulge < 0) std::swap(a0, a1);
  return {cx, cy, r, a0, a1};
}

// Calls fn(a, b, bulge) for each segment of a polyline record.
template <class R, class Fn>
void Segments(const R& r, bool closed, Fn&& fn) {
  const std::int32_t n = VertexCount(r);
  const CBulges* bulges = BulgesOf(r);
  // A closed record gets one more round, from its last vertex back to vertex 0: with 4 vertices j
  // = 3 pairs with k = 0. A single vertex yields no segment, closed or not.
  for (std::int32_t j = 0; j + 1 < n || (closed && j < n && n > 1); ++j) {
    const std::int32_t k = j + 1 < n ? j + 1 : 0;
    fn(CDrawingPoint{r.vx[j], r.vy[j]}, CDrawingPoint{r.vx[k], r.vy[k]}, Bulge(bulges, j));
    if (k == 0) break;
  }
}

template <class R>
double OutlineDistance(const R& r, bool closed, CDrawingPoint p) {
  // Stays infinite when there are no segments, so such a record is beyond any finite reach.
  double best = INFINITY;
  Segments(r, closed, [&](CDrawingPoint a, CDrawingPoint b, double bulge) {
    double dist;
    if (bulge == 0.0 || !std::isfinite(bulge)) {
      dist = SegmentDistance(p, a, b);
    } else {
      const CBulgeArc arc = BulgeArc(a, b, bulge);
      // A bulge very close to 0 can overflow the radius; the segment is then measured as its
      // chord.
      dist = std::isfinite(arc.r) ? ArcDistance(p, arc.cx, arc.cy, arc.r, arc.a0, arc.a1)
                                  : SegmentDistance(p, a, b);
    }
    // With best as the first argument, std::min keeps it when dist is not a number.
    best = std::min(best, dist);
  });
  return best;
}

// The outline of a polyline as points (bulge arcs in steps of at most 10 degrees).
template <class R>
std::vector<CDrawingPoint> OutlinePoints(const R& r) {
  std::vector<CDrawingPoint> pts;
  Segments(r, true, [&](CDrawingPoint a, CDrawingPoint b, double bulge) {
    pts.push_back(a);
    if (bulge == 0.0 || !std::isfinite(bulge)) return;
    const double theta = 4.0 * std::atan(bulge);
    const int steps = std::clamp(static_cast<int>(std::fabs(theta) * 180.0 / kPi / 10.0), 1, 36);
    const CBulgeArc arc = BulgeArc(a, b, bulge);
    if (!std::isfinite(arc.r)) return;
    // The angle starts at a and moves by the signed theta, so the points follow the outline's own
    // direction. BulgeArc's a0 would not do here, as it is swapped for clockwise arcs.
    const double start = std::atan2(a.y - arc.cy, a.x - arc.cx);
    // Neither end is added here: a is already in the list, and b comes in as the start of the next
    // segment.
    for (int s = 1; s < steps; ++s) {
      const double t = start + theta * s / steps;
      pts.push_back({arc.cx + arc.r * std::cos(t), arc.cy + arc.r * std::sin(t)});
    }
  });
  return pts;
}

// 72 points, 5 degrees apart. The first is not repeated at the end, as in OutlinePoints.
std::vector<CDrawingPoint> CirclePoints(double cx, double cy, double r) {
  std::vector<CDrawingPoint> pts;
  for (int s = 0; s < 72; ++s) {
    const double t = 2.0 * kPi * s / 72.0;
    pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return pts;
}

std::string Degrees(double a) { return FormatNumber(a, 2) + "\u00b0"; }

}  // namespace

double SegmentDistance(CDrawingPoint p, CDrawingPoint a, CDrawingPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // t is the place of p's foot along the segment, 0 at a and 1 at b; without length it is 0, which
  // measures to a. For p (5,3) and the segment (0,0) to (4,0), t is 20/16, clamped to 1, so the
  // distance is to (4,0).
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double ArcDistance(CDrawingPoint p, double cx, double cy, double r, double a0, double a1) {
  r = std::fabs(r);
  const double sweep = ArcSweepDegrees(a0, a1);
  if (!std::isfinite(sweep)) return INFINITY;
  const double at = std::atan2(p.y - cy, p.x - cx) * 180.0 / kPi;
  // How far p lies counter-clockwise past the arc's start. fmod keeps the sign of its first
  // operand, hence the added turn: from 350 to a point at 10 degrees gives -340, then 20, which is
  // on an arc that sweeps 30.
  double from = std::fmod(at - a0, 360.0);
  if (from < 0) from += 360.0;
  if (sweep >= 360.0 || from <= sweep) return std::fabs(std::hypot(p.x - cx, p.y - cy) - r);
  // Beside the sweep the nearest place on the arc is one of its two ends.
  const double t0 = a0 * kPi / 180.0, t1 = a1 * kPi / 180.0;
  return std::min(std::hypot(p.x - (cx + r * std::cos(t0)), p.y - (cy + r * std::sin(t0))),
                  std::hypot(p.x - (cx + r * std::cos(t1)), p.y - (cy + r * std::sin(t1))));
}

CRoundHit NearestRound(const CDxf& d, const CLayerVisibility& layers, CDrawingPoint p,
                       double reach) {
  CRoundHit best;
  double bestD = reach;
  for (std::int32_t i = 0, n = Count(d.circles, d.circleCount); i < n; ++i) {
    const CCircle& c = d.circles[i];
    if (!Shown(layers, c)) continue;
    const double dist = std::fabs(std::hypot(p.x - c.cx, p.y - c.cy) - std::fabs(c.radius));
    // A distance equal to the best so far wins, so the later record is taken on a tie, and an arc
    // over a circle, as arcs are tried afterwards.
    if (dist <= bestD) {
      bestD = dist;
      best = {true, true, c.cx, c.cy, std::fabs(c.radius)};
    }
  }
  for (std::int32_t i = 0, n = Count(d.arcs, d.arcCount); i < n; ++i) {
    const CArc& a = d.arcs[i];
    if (!Shown(layers, a)) continue;
    const double dist = ArcDistance(p, a.cx, a.cy, a.radius, a.startAngle, a.endAngle);
    if (dist <= bestD) {
      bestD = dist;
      best = {true, false, a.cx, a.cy, std::fabs(a.radius)};
    }
  }
  return best;
}

CSegmentHit NearestSegment(const CDxf& d, const CLayerVisibility& layers, CDrawingPoint p,
                           double reach) {
  CSegmentHit best;
  double bestD = reach;
  auto offer = [&](CDrawingPoint a, CDrawingPoint b) {
    const double dist = SegmentDistance(p, a, b);
    // A segment without length has no direction and could not give an angle.
    if (dist <= bestD && (a.x != b.x || a.y != b.y)) {
      bestD = dist;
      best = {true, a, b};
    }
  };
  for (std::int32_t i = 0, n = Count(d.lines, d.lineCount); i < n; ++i) {
    const CLine& l = d.lines[i];
    if (Shown(layers, l)) offer({l.x1, l.y1}, {l.x2, l.y2});
  }
  auto polylines = [&](const auto* table, std::int32_t count) {
    for (std::int32_t i = 0, n = Count(table, count); i < n; ++i) {
      if (!Shown(layers, table[i])) continue;
      // Bulged segments are left out, since only straight ones can serve as a side of an angle.
      Segments(table[i], IsClosed(table[i]), [&](CDrawingPoint a, CDrawingPoint b, double bulge) {
        if (bulge == 0.0) offer(a, b);
      });
    }
  };
  polylines(d.polylines, d.polylineCount);
  polylines(d.polylines2d, d.polyline2dCount);
  return best;
}

COutlineHit NearestClosedOutline(const CDxf& d, const CLayerVisibility& layers, CDrawingPoint p,
                                 double reach) {
  COutlineHit best;
  double bestD = reach;
  for (std::int32_t i = 0, n = Count(d.circles, d.circleCount); i < n; ++i) {
    const CCircle& c = d.circles[i];
    if (!Shown(layers, c)) continue;
    const double r = std::fabs(c.radius);
    const double dist = std::fabs(std::hypot(p.x - c.cx, p.y - c.cy) - r);
    if (dist <= bestD) {
      bestD = dist;
      // Area and perimeter come from the radius; the points are only the shape. Measured on the 72
      // points, the area would be about 3.1376 r² instead of 3.1416 r².
      best = {true, kPi * r * r, 2.0 * kPi * r, CirclePoints(c.cx, c.cy, r)};
    }
  }
  auto polylines = [&](const auto* table, std::int32_t count) {
    for (std::int32_t i = 0, n = Count(table, count); i < n; ++i) {
      const auto& r = table[i];
      // Two vertices are enough, because bulges can make them enclose an area: two segments of
      // bulge 1 form a full circle.
      if (!Shown(layers, r) || !IsClosed(r) || VertexCount(r) < 2) continue;
      const double dist = OutlineDistance(r, true, p);
      if (!(dist <= bestD)) continue;
      bestD = dist;
      const CBulges* b = BulgesOf(r);
      const std::vector<double> none;
      const std::vector<double>& bulges = b ? *b : none;
      best = {true, PolylineArea(r.vx, r.vy, VertexCount(r), bulges),
              PolylineLength(r.vx, r.vy, VertexCount(r), true, bulges), OutlinePoints(r)};
    }
  };
  polylines(d.polylines, d.polylineCount);
  polylines(d.polylines2d, d.polyline2dCount);
  return best;
}

// Sums the cross products of neighbouring corners, the last paired with the first. For (0,0),
// (4,0), (4,3) the sum is 12 and the area 6. The absolute value makes the clicking direction
// irrelevant; where an outline crosses itself, parts that run opposite ways cancel.
double PolygonArea(const std::vector<CDrawingPoint>& pts) {
  double twice = 0.0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    const CDrawingPoint& a = pts[i];
    const CDrawingPoint& b = pts[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2.0;
}

// Includes the side from the last point back to the first, so two points count their distance
// twice.
double PolygonPerimeter(const std::vector<CDrawingPoint>& pts) {
  double total = 0.0;
  for (std::size_t i = 0, n = pts.size(); n > 1 && i < n; ++i) {
    const CDrawingPoint& a = pts[i];
    const CDrawingPoint& b = pts[(i + 1) % n];
    total += std::hypot(b.x - a.x, b.y - a.y);
  }
  return total;
}

// The angle at b in degrees, 0 to 180, from the cross and dot products of its two legs. Legs (1,0)
// and (-1,1) give atan2(1,-1), which is 135. It is 0 when a or c coincides with b.
double AngleAt(CDrawingPoint a, CDrawingPoint b, CDrawingPoint c) {
  const double ux = a.x - b.x, uy = a.y - b.y, vx = c.x - b.x, vy = c.y - b.y;
  if ((ux == 0 && uy == 0) || (vx == 0 && vy == 0)) return 0.0;
  return std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)) * 180.0 / kPi;
}

// Only the directions count, so the lines need not meet. Which end of a line comes first must not
// matter either, so an angle over 90 is folded back: 135 becomes 45.
double AngleBetweenLines(CDrawingPoint a0, CDrawingPoint a1, CDrawingPoint b0, CDrawingPoint b1) {
  const double a = AngleAt({a1.x - a0.x, a1.y - a0.y}, {0, 0}, {b1.x - b0.x, b1.y - b0.y});
  return a > 90.0 ? 180.0 - a : a;
}

void CMeasureSession::Start(MeasureKind kind) {
  m_active = true;
  m_kind = kind;
  Reset();
}

void CMeasureSession::Stop() {
  m_active = false;
  Reset();
}

// Leaves the mode, its kind and the last figures (m_round, m_angle, m_area, m_perimeter) in place;
// with m_has false Result does not read them. As it clears m_has, a new result must be stored
// after this call.
void CMeasureSession::Reset() {
  m_points.clear();
  m_lines.clear();
  m_paths.clear();
  m_closed = false;
  m_missed = false;
  m_has = false;
}

void CMeasureSession::Click(const CDxf& d, const CLayerVisibility& layers, CDrawingPoint raw,
                            CDrawingPoint snapped, double reach) {
  if (!m_active) return;
  m_missed = false;
  switch (m_kind) {
    case MeasureKind::Radius: {
      const CRoundHit hit = NearestRound(d, layers, raw, reach);
      if (!hit.found) {
        m_missed = true;
        return;
      }
      // Only a hit clears the old measurement; after a miss the previous radius stays on show
      // beside the hint.
      Reset();
      m_round = hit;
      m_has = true;
      m_paths = {{{hit.cx, hit.cy}, {hit.cx + hit.radius, hit.cy}}};
      m_points = {{hit.cx, hit.cy}};
      return;
    }
    case MeasureKind::Angle: {
      // After a result the next click starts again.
      if (m_has) Reset();
      // The first click decides the method. On a line, the second click must find a line too;
      // elsewhere it sets a point, and the next two clicks are points even when they fall on a
      // line.
      if (m_points.empty()) {
        if (const CSegmentHit line = NearestSegment(d, layers, raw, reach); line.found) {
          m_lines.push_back(line);
          m_paths.push_back({line.a, line.b});
          if (m_lines.size() == 2) {
            m_angle = AngleBetweenLines(m_lines[0].a, m_lines[0].b, m_lines[1].a, m_lines[1].b);
            m_byLines = true;
            m_has = true;
          }
          return;
        }
        if (!m_lines.empty()) {  // the second click must find a line too
          m_missed = true;
          return;
        }
      }
      m_points.push_back(snapped);
      m_paths = {m_points};
      if (m_points.size() == 3) {
        m_angle = AngleAt(m_points[0], m_points[1], m_points[2]);
        m_byLines = false;
        m_has = true;
      }
      return;
    }
    case MeasureKind::Area: {
      // An outline leaves m_points empty, so the next click looks for an outline again. Once a
      // corner is set, every click adds another, and the figures are renewed from the third on.
      if (m_points.empty()) {
        if (const COutlineHit outline = NearestClosedOutline(d, layers, raw, reach);
            outline.found) {
          Reset();
          m_area = outline.area;
          m_perimeter = outline.perimeter;
          m_paths = {outline.shape};
          m_closed = true;
          m_has = true;
          return;
        }
        if (m_has) Reset();
      }
      m_points.push_back(snapped);
      m_paths = {m_points};
      m_closed = m_points.size() >= 3;
      if (m_points.size() >= 3) {
        m_area = PolygonArea(m_points);
        m_perimeter = PolygonPerimeter(m_points);
        m_has = true;
      }
      return;
    }
  }
}

std::string CMeasureSession::Result(std::int32_t insUnits) const {
  if (!m_has) return {};
  const int dec = insUnits == 1 || insUnits == 2 ? 4 : 3;
  switch (m_kind) {
    case MeasureKind::Radius:
      return std::string(m_round.circle ? "Circle" : "Arc") + ": radius " +
             FormatLength(m_round.radius, dec, insUnits) + "   diameter " +
             FormatLength(2.0 * m_round.radius, dec, insUnits);
    // Crossing lines form two angles that add up to 180, so both are given.
    case MeasureKind::Angle:
      return m_byLines ? "Angle between the lines " + Degrees(m_angle) + "   (and " +
                             Degrees(180.0 - m_angle) + ")"
                       : "Angle " + Degrees(m_angle);
    case MeasureKind::Area: {
      const char* unit = UnitSuffix(insUnits);
      std::string area = "Area " + FormatNumber(m_area, dec);
      if (*unit) area += std::string(" ") + unit + "\u00b2";
      return area + "   perimeter " + FormatLength(m_perimeter, dec, insUnits);
    }
  }
  return {};
}

std::string CMeasureSession::Text(std::int32_t insUnits) const {
  if (!m_active) return {};
  std::string text = Result(insUnits);
  const char* next = "";
  switch (m_kind) {
    case MeasureKind::Radius:
      next = m_missed ? "no arc or circle there: click one" : "click an arc or a circle";
      break;
    case MeasureKind::Angle:
      if (m_missed)
        next = "no line there: click the second line";
      else if (m_has)
        next = "click again to measure another";
      else if (!m_lines.empty())
        next = "click the second line";
      else
        next = m_points.empty()       ? "click two lines, or three points (the angle at the second)"
               : m_points.size() == 1 ? "click the vertex"
                                      : "click the third point";
      break;
    case MeasureKind::Area:
      // After a picked outline there are still no points, so this hint rightly offers another
      // outline or a first corner.
      next = m_points.empty() ? "click a closed outline, or the corners of an area"
                              : "click the next corner";
      break;
  }
  const std::string name = m_kind == MeasureKind::Radius  ? "Measure Radius"
                           : m_kind == MeasureKind::Angle ? "Measure Angle"
                                                          : "Measure Area";
  if (!text.empty()) return text + "   (" + name + ": " + next + "; Esc leaves)";
  return name + ": " + next + " (Esc leaves)";
}
