#include "drawing/read/kinds/HatchPlan.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "drawing/kinds/Ellipse.h"

namespace dxf_kinds {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

struct CMap {
  const CPlanOfOcs& plan;
  double z;
  void Point(double& x, double& y) const {
    const double px = plan.X(x, y, z), py = plan.Y(x, y, z);
    x = px;
    y = py;
  }
  void Vector(double& x, double& y) const {
    const double px = x * plan.AxX() + y * plan.AyX(), py = x * plan.AxY() + y * plan.AyY();
    x = px;
    y = py;
  }
  void Points(std::vector<double>& xs, std::vector<double>& ys) const {
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) Point(xs[i], ys[i]);
  }
};

// An arc edge or an elliptic edge as the paint reads it: the curve c + cos(t) u + sin(t) v
// for t from t0 counter-clockwise to t1, u and v its half-diameters (v turned for a
// clockwise edge); elliptic edges give their angles from the major axis, which are taken
// to the ellipse's parameter.
void Curve(CHatchEdge& e, const CMap& m) {
  const double sign = e.ccw ? 1.0 : -1.0;
  double ux, uy, vx, vy, t0, t1;
  if (e.type == CHatchEdge::kArc) {
    ux = e.r, uy = 0.0, vx = 0.0, vy = sign * e.r;
    t0 = e.a0 * kDegree;
    t1 = e.a1 * kDegree;
  } else {
    ux = e.x1, uy = e.y1, vx = sign * -e.r * e.y1, vy = sign * e.r * e.x1;
    t0 = std::atan2(std::sin(e.a0 * kDegree) / e.r, std::cos(e.a0 * kDegree));
    t1 = std::atan2(std::sin(e.a1 * kDegree) / e.r, std::cos(e.a1 * kDegree));
  }
  double cx = e.x0, cy = e.y0;
  m.Point(cx, cy);
  m.Vector(ux, uy);
  m.Vector(vx, vy);
  CEllipse plan;
  PlanEllipse(cx, cy, ux, uy, vx, vy, t0, t1, plan);
  // Back to an elliptic edge: the angle from the major axis of each end's parameter.
  e.type = CHatchEdge::kEllipseArc;
  e.x0 = plan.cx;
  e.y0 = plan.cy;
  e.x1 = plan.majorX;
  e.y1 = plan.majorY;
  e.r = plan.ratio;
  e.ccw = true;
  e.a0 = std::atan2(plan.ratio * std::sin(plan.startParam), std::cos(plan.startParam)) / kDegree;
  e.a1 = std::atan2(plan.ratio * std::sin(plan.endParam), std::cos(plan.endParam)) / kDegree;
}

}  // namespace

void HatchIntoPlan(CHatch& h, const CPlanOfOcs& plan, double elevation) {
  const CMap m{plan, elevation};
  const bool flips = plan.Flips();
  for (CHatchPath& path : h.paths) {
    m.Points(path.vx, path.vy);
    if (flips)
      for (double& b : path.bulges) b = -b;
    for (CHatchEdge& e : path.edges) {
      switch (e.type) {
        case CHatchEdge::kLine:
          m.Point(e.x0, e.y0);
          m.Point(e.x1, e.y1);
          break;
        case CHatchEdge::kArc:
        case CHatchEdge::kEllipseArc:
          Curve(e, m);
          break;
        case CHatchEdge::kSpline:
          m.Points(e.ctrlX, e.ctrlY);
          m.Points(e.fitX, e.fitY);
          break;
        default:
          break;
      }
    }
  }
  h.extrusionZ = 1.0;
}

}  // namespace dxf_kinds
