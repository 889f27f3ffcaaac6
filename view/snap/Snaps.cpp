/*
 * Finds the point of the drawing that the pointer snaps to. Both FindSnap functions feed records
 * to a CSnapSearch through SnapRecord, one from the whole drawing and one from the index's
 * candidates. Each record offers its fixed points at once, of which the nearest in pixels is kept,
 * and leaves its segments and arcs near the pointer as pieces. Finish must come last, since it
 * needs all the pieces: it tries their intersections, and only when no point was found falls back
 * to a perpendicular's foot or the nearest point on the ink.
 */
#include "view/snap/Snaps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "view/DefiningPoints.h"
#include "view/EntityInfo.h"
#include "view/ViewRecords.h"
#include "view/snap/SnapIndex.h"

using namespace view_detail;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Bounds the work to 256 * 255 / 2 = 32640 pairs; pieces kept after the first 256 take no part in
// intersections.
constexpr std::size_t kMaxIntersected = 256;  // pieces near the pointer tried in pairs

// A piece of ink: a segment from (x0, y0) to (x1, y1), or an arc about (cx, cy) running
// counter-clockwise from a0 to a1 degrees (a whole circle: 0 to 360).
struct CPiece {
  bool arc = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 360;
};

// Compares directions only; the caller passes points already at the radius. For an arc from 350
// over a sweep of 20, a point at 5 degrees gives 5 - 350 = -345, then 15 after adding 360, and
// lies on it.
bool OnArc(const CPiece& p, double x, double y) {
  const double sweep = ArcSweepDegrees(p.a0, p.a1);
  if (!(sweep < 360.0)) return true;
  double from = std::fmod(std::atan2(y - p.cy, x - p.cx) * 180.0 / kPi - p.a0, 360.0);
  if (from < 0) from += 360.0;
  return from <= sweep + 1e-9;
}

CDrawingPoint ArcPoint(const CPiece& p, double degrees) {
  const double t = degrees * kPi / 180.0;
  return {p.cx + p.r * std::cos(t), p.cy + p.r * std::sin(t)};
}

// The arc of a polyline's bulge from a to b.
CPiece BulgePiece(double ax, double ay, double bx, double by, double bulge) {
  // Needs a finite bulge other than 0 and two different ends, as chord and sine are divisors;
  // PolylinePieces checks both. The bulge is the tangent of a quarter of the arc's angle.
  CPiece p;
  const double theta = 4.0 * std::atan(bulge);
  const double dx = bx - ax, dy = by - ay, chord = std::hypot(dx, dy);
  p.r = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
  // Signed distance of the centre from the chord, to the left of a to b when positive. From (0, 0)
  // to (10, 0) with a quarter circle's bulge of 0.414, r is 7.07, h is 5 and the centre (5, 5).
  // Past a half circle the cosine turns negative and puts the centre on the other side.
  const double h = p.r * std::cos(std::fabs(theta) / 2.0) * (bulge > 0 ? 1.0 : -1.0);
  p.cx = (ax + bx) / 2.0 - dy / chord * h;
  p.cy = (ay + by) / 2.0 + dx / chord * h;
  p.arc = true;
  p.a0 = std::atan2(ay - p.cy, ax - p.cx) * 180.0 / kPi;
  p.a1 = std::atan2(by - p.cy, bx - p.cx) * 180.0 / kPi;
  // A negative bulge runs clockwise from a to b, which is counter-clockwise from b to a.
  if (bulge < 0) std::swap(p.a0, p.a1);
  return p;
}

// Holds the best snap so far and the pieces near the pointer, for one pointer position. Fixed
// points compete by pixel distance (m_bestD2), points along the ink by drawing distance
// (m_alongD); the second contest starts only if the first found nothing.
class CSnapSearch {
 public:
  CSnapSearch(const CViewMapping& map, CPoint pointer, std::uint32_t enabled, double radius)
      : m_map(map), m_pointer(pointer), m_enabled(enabled), m_radius(radius) {
    m_at = ClientToDrawing(map, pointer);
    // The radius in drawing units with 4 pixels to spare, so the rough tests do not drop what the
    // rounded pixel test would accept. A radius of 10 at scale 50 gives 14 * 50 / 100 = 7.
    m_reach = (radius + 4.0) * map.scale / 100.0;
    m_bestD2 = radius * radius;
  }

  double Reach() const { return m_reach; }
  // Whether a box (drawing units) comes within reach of the pointer.
  bool Near(double x0, double y0, double x1, double y1) const {
    // Phrased as not missing, so that a comparison with NaN cannot reject a box.
    return !(std::min(x0, x1) - m_reach > m_at.x || std::max(x0, x1) + m_reach < m_at.x ||
             std::min(y0, y1) - m_reach > m_at.y || std::max(y0, y1) + m_reach < m_at.y);
  }

  void Point(double x, double y, SnapKind kind) {
    if (!(m_enabled & kind) || !std::isfinite(x) || !std::isfinite(y)) return;
    if (std::fabs(x - m_at.x) > m_reach || std::fabs(y - m_at.y) > m_reach) return;
    const double d2 = PixelD2(x, y);
    // A point exactly on the radius counts while nothing is found; after that a tie keeps the
    // earlier point. The order in which records and their points are offered therefore decides
    // between equals.
    if (d2 < m_bestD2 || (m_best.kind == kSnapNone && d2 == m_bestD2)) {
      m_bestD2 = d2;
      m_best = {{x, y}, kind};
    }
  }

  void Segment(double x0, double y0, double x1, double y1) {
    Point((x0 + x1) / 2.0, (y0 + y1) / 2.0, kSnapMid);
    // Finish divides by the squared length of a kept segment, so one of no length offers its
    // middle and is not kept.
    if (x0 != x1 || y0 != y1) Keep(CPiece{false, x0, y0, x1, y1});
  }
  void Arc(const CPiece& p) {
    if (!std::isfinite(p.r) || !(p.r > 0)) return;
    Point(p.cx, p.cy, kSnapCentre);
    for (int q = 0; q < 4; ++q) {
      const CDrawingPoint at = ArcPoint(p, 90.0 * q);
      // Only the quadrant points the arc really passes through count.
      if (OnArc(p, at.x, at.y)) Point(at.x, at.y, kSnapQuadrant);
    }
    const double sweep = ArcSweepDegrees(p.a0, p.a1);
    if (sweep < 360.0) {
      // Halfway along the sweep, not between the two angles: from 350 over 20 degrees it is at
      // 360, whereas the mean of 350 and 10 would be on the far side.
      const CDrawingPoint mid = ArcPoint(p, p.a0 + sweep / 2.0);
      Point(mid.x, mid.y, kSnapMid);
    }
    if (Near(p.cx - p.r, p.cy - p.r, p.cx + p.r, p.cy + p.r)) Keep(p);
  }

  CSnapPoint Finish(std::optional<CDrawingPoint> from) {
    // Intersections go through Point and so compete with the ends, middles and centres already
    // found.
    if (m_enabled & kSnapIntersection) Intersections();
    if (m_best.kind != kSnapNone) return m_best;
    // Along the ink: the perpendicular's foot, else the nearest point.
    if (from && (m_enabled & kSnapPerpendicular)) {
      for (const CPiece& p : m_pieces) {
        if (!p.arc) {
          const double dx = p.x1 - p.x0, dy = p.y1 - p.y0;
          // Position of the foot along the segment, 0 to 1: from (3, 7) onto (0, 0) to (10, 0) it
          // is 30 / 100 = 0.3, the foot (3, 0). A foot beyond the ends is dropped.
          const double t = ((from->x - p.x0) * dx + (from->y - p.y0) * dy) / (dx * dx + dy * dy);
          if (t >= 0.0 && t <= 1.0) Along(p.x0 + t * dx, p.y0 + t * dy, kSnapPerpendicular);
        } else {
          const double len = std::hypot(from->x - p.cx, from->y - p.cy);
          if (!(len > 0)) continue;
          // The line through the centre meets the circle on the near and the far side, and both
          // are perpendicular feet.
          for (double s : {1.0, -1.0}) {
            const double x = p.cx + s * p.r * (from->x - p.cx) / len;
            const double y = p.cy + s * p.r * (from->y - p.cy) / len;
            if (OnArc(p, x, y)) Along(x, y, kSnapPerpendicular);
          }
        }
      }
      if (m_best.kind != kSnapNone) return m_best;
    }
    if (m_enabled & kSnapNearest) {
      for (const CPiece& p : m_pieces) {
        if (!p.arc) {
          const double dx = p.x1 - p.x0, dy = p.y1 - p.y0;
          double t = ((m_at.x - p.x0) * dx + (m_at.y - p.y0) * dy) / (dx * dx + dy * dy);
          // Unlike the perpendicular's foot, a position beyond an end is moved onto that end.
          t = std::clamp(t, 0.0, 1.0);
          Along(p.x0 + t * dx, p.y0 + t * dy, kSnapNearest);
        } else {
          const double len = std::hypot(m_at.x - p.cx, m_at.y - p.cy);
          if (!(len > 0)) continue;
          const double x = p.cx + p.r * (m_at.x - p.cx) / len;
          const double y = p.cy + p.r * (m_at.y - p.cy) / len;
          if (OnArc(p, x, y)) Along(x, y, kSnapNearest);
        }
      }
    }
    // With nothing found the result is the pointer's own place in the drawing, with kind
    // kSnapNone.
    if (m_best.kind == kSnapNone) m_best.at = m_at;
    return m_best;
  }

 private:
  double PixelD2(double x, double y) const {
    // Measured between whole pixels as the mapping rounds them, and widened to 64 bits so the
    // difference cannot overflow.
    const CPoint s = m_map.P(x, y);
    const double dx = static_cast<double>(std::int64_t{s.x} - m_pointer.x);
    const double dy = static_cast<double>(std::int64_t{s.y} - m_pointer.y);
    return dx * dx + dy * dy;
  }
  // A point on the ink: the nearest to the pointer wins, in exact drawing units (the
  // pixels of two points on one line are often the same).
  void Along(double x, double y, SnapKind kind) {
    if (!std::isfinite(x) || !std::isfinite(y) || PixelD2(x, y) > m_radius * m_radius) return;
    const double d = std::hypot(x - m_at.x, y - m_at.y);
    // The kind is tested first because m_alongD means nothing until a point has been taken.
    if (m_best.kind == kSnapNone || d < m_alongD) {
      m_alongD = d;
      m_best = {{x, y}, kind};
    }
  }
  void Keep(const CPiece& p) {
    // Arcs were tested by their whole circle's box in Arc.
    if (p.arc || Near(p.x0, p.y0, p.x1, p.y1)) m_pieces.push_back(p);
  }

  void Intersections() {
    const std::size_t n = std::min(m_pieces.size(), kMaxIntersected);
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j) Meet(m_pieces[i], m_pieces[j]);
  }
  void Meet(const CPiece& a, const CPiece& b) {
    if (!a.arc && !b.arc) {
      const double rx = a.x1 - a.x0, ry = a.y1 - a.y0, sx = b.x1 - b.x0, sy = b.y1 - b.y0;
      const double den = rx * sy - ry * sx;
      if (den == 0.0) return;  // parallel
      // Positions of the crossing along a and b, both needed within 0 to 1. For (0, 0) to (10, 10)
      // and (0, 10) to (10, 0), den is -200, t and u are 0.5 and the point is (5, 5).
      const double t = ((b.x0 - a.x0) * sy - (b.y0 - a.y0) * sx) / den;
      const double u = ((b.x0 - a.x0) * ry - (b.y0 - a.y0) * rx) / den;
      if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
        Point(a.x0 + t * rx, a.y0 + t * ry, kSnapIntersection);
      return;
    }
    if (a.arc && b.arc) {
      const double dx = b.cx - a.cx, dy = b.cy - a.cy, dist = std::hypot(dx, dy);
      // No crossing for a shared centre, circles too far apart, or one inside the other.
      if (!(dist > 0) || dist > a.r + b.r || dist < std::fabs(a.r - b.r)) return;
      // Distance from a's centre to the line through both crossings, and h from there to each.
      // Radii 5 and 5 with centres 6 apart give along = 36 / 12 = 3 and h = 4.
      const double along = (a.r * a.r - b.r * b.r + dist * dist) / (2 * dist);
      // Where the circles just touch, rounding may take the difference below zero; the max keeps
      // the root real.
      const double h = std::sqrt(std::max(0.0, a.r * a.r - along * along));
      const double mx = a.cx + along * dx / dist, my = a.cy + along * dy / dist;
      for (double s : {1.0, -1.0}) {
        const double x = mx - s * h * dy / dist, y = my + s * h * dx / dist;
        if (OnArc(a, x, y) && OnArc(b, x, y)) Point(x, y, kSnapIntersection);
      }
      return;
    }
    const CPiece& s = a.arc ? b : a;
    const CPiece& c = a.arc ? a : b;
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double fx = s.x0 - c.cx, fy = s.y0 - c.cy;
    // The quadratic in t for the segment's points at distance r. From (-10, 0) to (10, 0) with a
    // circle of radius 5 about the origin, it is 400, -400, 75: t is 0.25 and 0.75, the points
    // (-5, 0) and (5, 0).
    const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy),
                 qc = fx * fx + fy * fy - c.r * c.r;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0 || qa == 0) return;
    for (double sign : {-1.0, 1.0}) {
      const double t = (-qb + sign * std::sqrt(disc)) / (2 * qa);
      if (t < 0 || t > 1) continue;
      const double x = s.x0 + t * dx, y = s.y0 + t * dy;
      if (OnArc(c, x, y)) Point(x, y, kSnapIntersection);
    }
  }

  CViewMapping m_map;
  CPoint m_pointer;
  std::uint32_t m_enabled;
  double m_radius;
  CDrawingPoint m_at;
  double m_reach;
  double m_bestD2;
  double m_alongD = 0;
  CSnapPoint m_best;
  std::vector<CPiece> m_pieces;
};

template <class R>
void PolylinePieces(CSnapSearch& s, const R& r, bool closed) {
  const std::int32_t n = VertexCount(r);
  const CBulges* bulges = BulgesOf(r);
  // All vertices are offered before any piece, so an end wins a tie with a middle of the same
  // polyline.
  for (std::int32_t j = 0; j < n; ++j) s.Point(r.vx[j], r.vy[j], kSnapEnd);
  // With 4 vertices an open polyline has the pieces 0-1, 1-2 and 2-3; a closed one adds 3-0.
  for (std::int32_t j = 0; j + 1 < n || (closed && n > 2 && j < n); ++j) {
    const std::int32_t k = j + 1 < n ? j + 1 : 0;
    const double b = bulges && static_cast<std::size_t>(j) < bulges->size()
                         ? (*bulges)[static_cast<std::size_t>(j)]
                         : 0.0;
    const double x0 = r.vx[j], y0 = r.vy[j], x1 = r.vx[k], y1 = r.vy[k];
    const double bow = std::hypot(x1 - x0, y1 - y0) * std::fabs(b);
    // Passing over a far piece also passes over its arc's centre, which may lie well outside this
    // box.
    if (s.Near(std::min(x0, x1) - bow, std::min(y0, y1) - bow, std::max(x0, x1) + bow,
               std::max(y0, y1) + bow)) {
      // A bulge that is not finite is taken as straight, since BulgePiece could make no arc of it.
      if (b == 0.0 || !std::isfinite(b))
        s.Segment(x0, y0, x1, y1);
      else if (x0 != x1 || y0 != y1)
        s.Arc(BulgePiece(x0, y0, x1, y1, b));
    }
    if (k == 0) break;
  }
}

template <class R>
void SnapRecord(CSnapSearch& s, const CDxf& d, const CLayerVisibility& layers, std::int32_t i,
                const R& r) {
  // The index knows nothing of layers, so hidden ones are left out here for both ways of
  // searching.
  if (r.space != 0 || layers.IsHidden(r.layer)) return;
  if constexpr (std::is_same_v<R, CLine>) {
    if (!s.Near(r.x1, r.y1, r.x2, r.y2)) return;
    s.Point(r.x1, r.y1, kSnapEnd);
    s.Point(r.x2, r.y2, kSnapEnd);
    s.Segment(r.x1, r.y1, r.x2, r.y2);
  } else if constexpr (std::is_same_v<R, CPolyLine> || std::is_same_v<R, CPolyline2D>) {
    PolylinePieces(s, r, IsClosed(r));
  } else if constexpr (std::is_same_v<R, CArc> || std::is_same_v<R, CCircle>) {
    const double rr = std::fabs(r.radius);
    if (!s.Near(r.cx - rr, r.cy - rr, r.cx + rr, r.cy + rr)) return;
    CPiece p;
    p.arc = true;
    p.cx = r.cx;
    p.cy = r.cy;
    p.r = rr;
    // A circle keeps the piece's default angles, 0 to 360, and has no ends to offer.
    if constexpr (std::is_same_v<R, CArc>) {
      p.a0 = r.startAngle;
      p.a1 = r.endAngle;
      const CDrawingPoint e0 = ArcPoint(p, p.a0), e1 = ArcPoint(p, p.a1);
      s.Point(e0.x, e0.y, kSnapEnd);
      s.Point(e1.x, e1.y, kSnapEnd);
    }
    s.Arc(p);
  } else {
    // The further kinds: their defining points count as their ends.
    ForEachDefiningPoint(d, i, r, [&](double x, double y) { s.Point(x, y, kSnapEnd); });
  }
}

// fn(record) for the record of a kind and index.
template <class Fn>
void VisitEntity(const CDxf& d, EntityKind kind, std::int32_t i, Fn&& fn) {
  // The index is not checked against the table's count, so it must come from an index built for
  // these tables.
  switch (kind) {
    case EntityKind::Line:
      return fn(d.lines[i]);
    case EntityKind::PolyLine:
      return fn(d.polylines[i]);
    case EntityKind::Arc:
      return fn(d.arcs[i]);
    case EntityKind::Circle:
      return fn(d.circles[i]);
    case EntityKind::Spline:
      return fn(d.splines[i]);
    case EntityKind::Ellipse:
      return fn(d.ellipses[i]);
    case EntityKind::Polyline2D:
      return fn(d.polylines2d[i]);
    case EntityKind::Point:
      return fn(d.points[i]);
    case EntityKind::Insert:
      return fn(d.inserts[i]);
    case EntityKind::Text:
      return fn(d.texts[i]);
    case EntityKind::Hatch:
      return fn(d.hatches[i]);
    case EntityKind::Solid:
      return fn(d.solids[i]);
    case EntityKind::Leader:
      return fn(d.leaders[i]);
  }
}

}  // namespace

CSnapPoint FindSnap(const CDxf& d, const CLayerVisibility& layers, const CViewMapping& map,
                    CPoint pointer, std::uint32_t enabled, std::optional<CDrawingPoint> from,
                    double radius) {
  CSnapSearch s(map, pointer, enabled, radius);
  ForEachEntity(d,
                [&](EntityKind, std::int32_t i, const auto& r) { SnapRecord(s, d, layers, i, r); });
  return s.Finish(from);
}

CSnapPoint FindSnap(const CSnapIndex& index, const CDxf& d, const CLayerVisibility& layers,
                    const CViewMapping& map, CPoint pointer, std::uint32_t enabled,
                    std::optional<CDrawingPoint> from, double radius) {
  CSnapSearch s(map, pointer, enabled, radius);
  const CDrawingPoint at = ClientToDrawing(map, pointer);
  // The same reach that Near and Point test with: a smaller query box could lose records they
  // would still accept. Candidates come in the order of the full walk, so ties fall the same way.
  const double reach = s.Reach();
  std::vector<CSnapIndex::Ref> refs;
  index.Candidates(at.x - reach, at.y - reach, at.x + reach, at.y + reach, refs);
  for (const CSnapIndex::Ref& ref : refs)
    VisitEntity(d, ref.kind, ref.index,
                [&](const auto& r) { SnapRecord(s, d, layers, ref.index, r); });
  return s.Finish(from);
}
