#pragma once
// Curves the view draws as runs of straight segments: bulge arcs, elliptic arcs and
// NURBS. Everything is in hundredths of a drawing unit (the view's world values, in
// double, before the mapping). `tol` is the largest chord error allowed, in hundredths:
// the paint passes half a pixel (0.5 * g_scale), so every curve is smooth at every zoom.
// The functions append points to `out` and never throw; bad input (NaN, infinities,
// absurd counts) gives a defined, finite-length result. They share no state between
// threads (the NURBS scratch arrays are per thread), so a paint may run them on many.
#include <cstddef>
#include <cstdint>
#include <vector>

struct CWorldPoint {
  double x;
  double y;
};

// The most segments a bulge arc or an ellipse is cut into, whatever the zoom. Where the
// cap bites (a tol that is 0, NaN or tiny beside the radius) the chords are equal and the
// error is the cap's, not tol's.
constexpr std::int32_t kMaxArcSegments = 10000;

// The most points one NURBS curve yields, its first point included, and the highest
// degree drawn as a curve (CAD programs let a user raise a spline's degree to about
// that; the work grows with its cube, so a hostile degree would stall the paint).
constexpr std::int32_t kMaxNurbsPoints = 65535;
constexpr std::int32_t kMaxNurbsDegree = 25;

// The circular arc from p0 to p1 whose bulge is b (tan of a quarter of the included
// angle, counter-clockwise when b > 0). Appends the points after p0, ending with p1
// itself (bit for bit), so consecutive segments meet exactly. b == 0, a non-finite b
// or coincident ends append just p1 (a straight segment), and so does an arc whose
// radius or points leave the double range. A huge b (1e300) is a near-full turn on a
// huge circle: at most kMaxArcSegments chords, all finite. A tol that is not positive
// is taken as a billionth of the radius.
void FlattenBulge(CWorldPoint p0, CWorldPoint p1, double bulge, double tol,
                  std::vector<CWorldPoint>& out);

// The elliptic arc with centre c, major axis end m (relative to c), minor/major ratio,
// counter-clockwise from parameter t0 to t1 (radians; t1 <= t0 adds 2*pi, equal ends
// give the whole ellipse). Appends every point, the first at t0 and the last at t1.
// Any finite ratio draws the ellipse with semi-axes |m| and |ratio| * |m| (0 gives the
// major axis as a line); a non-finite centre, axis, ratio or parameter appends nothing.
// The point at t is c + m cos t + (ratio * (-m.y, m.x)) sin t. The sweep is t1 - t0
// taken into (0, 2 pi] (ends a whole number of turns apart, to within 1e-9 radians
// so that a rounded 2 pi still closes: the whole ellipse, whose last point is its
// first, bit for bit). Points that leave the double range: nothing.
void FlattenEllipse(CWorldPoint c, CWorldPoint m, double ratio, double t0, double t1, double tol,
                    std::vector<CWorldPoint>& out);

// The arc c + u cos t + v sin t, counter-clockwise in t from t0 to t1 (radians), under
// the same sweep rules as FlattenEllipse: the image of a circular or elliptic arc under
// an affine map, whose conjugate half-diameters u and v need not be perpendicular (an
// arc of a block reference scaled unevenly). The chord error stays under tol: a chord's
// distance from the curve is at most the map's stretch times the unit circle's sagitta.
void FlattenAffineArc(CWorldPoint c, CWorldPoint u, CWorldPoint v, double t0, double t1, double tol,
                      std::vector<CWorldPoint>& out);

// A box in hundredths: x0 <= x1, y0 <= y1.
struct CWorldBox {
  double x0, y0, x1, y1;
};

// FlattenAffineArc and FlattenEllipse kept to what can show in `box`: of the points the
// whole curve is cut into (the same ones, bit for bit), only the stretches whose chords
// may come within the box, as runs. Each run's points are appended to `out` and its end
// (the size of `out` after it) to `ends`; a chord is left out only when it lies wholly
// outside the box. The work is that of the points given plus a few dozen evaluations, so
// a huge circle across the image at a deep zoom costs what its visible part costs. A
// curve whose points could leave the double range is cut whole (as the functions above
// do) and its chords outside the box are dropped.
void FlattenAffineArcWithin(CWorldPoint c, CWorldPoint u, CWorldPoint v, double t0, double t1,
                            double tol, const CWorldBox& box, std::vector<CWorldPoint>& out,
                            std::vector<std::size_t>& ends);
void FlattenEllipseWithin(CWorldPoint c, CWorldPoint m, double ratio, double t0, double t1,
                          double tol, const CWorldBox& box, std::vector<CWorldPoint>& out,
                          std::vector<std::size_t>& ends);

// A NURBS curve as a spline's control definition gives it, in hundredths.
struct CNurbsInput {
  std::int32_t degree = 3;
  const double* knots = nullptr;  // knotCount values; null or a count of 0: clamped uniform
  std::int32_t knotCount = 0;
  const double* weights = nullptr;  // pointCount values, or null for all 1
  const double* x = nullptr;        // control points
  const double* y = nullptr;
  std::int32_t pointCount = 0;
  bool closed = false;  // DXF 70 bit 1: the control polygon of the fallback closes
};

// True when the curve can be drawn as a NURBS: degree 1 .. pointCount - 1 (and at most
// kMaxNurbsDegree), knots (when given) exactly pointCount + degree + 1 finite and
// non-decreasing with a non-empty domain, weights (when given) finite and positive,
// finite points.
bool IsUsableNurbs(const CNurbsInput& in);

// The curve's points from the start of its domain to its end, with a chord error under
// tol (de Boor). When !IsUsableNurbs(in) it appends the control polygon instead (and,
// when closed, the first point again at the end).
// - The domain is [knots[degree], knots[pointCount]], whatever the closed and periodic
//   flags say: CAD programs write a closed spline either with clamped knots and its
//   last control point on its first, or with its first `degree` control points
//   repeated at the end and uniform knots; both close over that domain. Without knots
//   the clamped uniform ones are used, flags or not (so a closed spline without knots
//   is drawn open unless its end control points meet).
// - Every chord lies within tol of the curve: each rational Bezier piece of a knot
//   span is halved until a sound bound (its control points' convex hull, a conic's
//   exact distance, a polynomial piece's second differences) shows it. At most
//   kMaxNurbsPoints points: past that budget the last pieces stay coarser, and a curve
//   with more knot spans than that (or so many spans of a high degree that cutting
//   them would stall the paint: degree 25 past about 5,700 spans) gives its points at
//   its span ends, evenly spaced ones when they are too many.
// - Knots repeated degree + 1 times inside the domain make a curve in parts; the
//   parts are joined by straight segments, each part within tol.
// - A tol that is not positive is taken as a billionth of the control polygon's extent.
// - A curve whose points leave the double range (extreme weights or coordinates) falls
//   back to the polygon. The polygon leaves out control points that are not finite.
void FlattenNurbs(const CNurbsInput& in, double tol, std::vector<CWorldPoint>& out);

// The curve's point at parameter t (clamped into the domain), by de Boor; false (and
// *p untouched) when !IsUsableNurbs(in) or the point is not finite.
bool EvaluateNurbs(const CNurbsInput& in, double t, CWorldPoint* p);
