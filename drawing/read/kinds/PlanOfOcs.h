#pragma once
// Where an entity drawn in its own coordinate system lies in plan: the arbitrary-axis
// rule of the format gives the system's x and y axes from its normal (210/220/230), a
// point (x, y, z) of it lies at x * ax + y * ay + z * n in the world, and the plan view
// keeps the world's x and y. Circles and arcs of a tilted system become elliptic arcs.
#include <cstdint>

class CEllipse;

namespace dxf_kinds {

class CPlanOfOcs {
 public:
  // How an extrusion maps its plane: up (+Z, or a normal that is no direction: zero
  // length or not finite), down (exactly -Z: x runs the other way), or tilted.
  enum Kind : std::uint8_t { kUp, kDown, kTilted };

  CPlanOfOcs() = default;
  CPlanOfOcs(double nx, double ny, double nz);

  Kind Which() const { return m_kind; }
  // The plan of a point of the system.
  double X(double x, double y, double z) const { return x * m_ax[0] + y * m_ay[0] + z * m_n[0]; }
  double Y(double x, double y, double z) const { return x * m_ax[1] + y * m_ay[1] + z * m_n[1]; }
  // The plan of the system's axes (no translation).
  double AxX() const { return m_ax[0]; }
  double AxY() const { return m_ax[1]; }
  double AyX() const { return m_ay[0]; }
  double AyY() const { return m_ay[1]; }
  // The plan shows the plane from below: its turns run clockwise in plan.
  bool Flips() const { return m_ax[0] * m_ay[1] - m_ax[1] * m_ay[0] < 0.0; }
  // The unit normal (for the minor axis of an ellipse).
  double Nx() const { return m_n[0]; }
  double Ny() const { return m_n[1]; }
  double Nz() const { return m_n[2]; }

 private:
  Kind m_kind = kUp;
  double m_ax[3] = {1.0, 0.0, 0.0};
  double m_ay[3] = {0.0, 1.0, 0.0};
  double m_n[3] = {0.0, 0.0, 1.0};
};

// The ellipse record of the curve c + cos(t) u + sin(t) v for t from t0 counter-clockwise
// to t1 (radians, in the curve's own plane; equal ends make the whole turn), u and v any two
// conjugate radii in plan: its centre, major axis, ratio and parameters as a CEllipse holds them
// (the parameter runs counter-clockwise in plan from the major axis).
void PlanEllipse(double cx, double cy, double ux, double uy, double vx, double vy, double t0,
                 double t1, CEllipse& out);

// A circular arc of radius r about (cx, cy, cz) of the system, from t0 to t1 (radians), in
// plan: an ellipse record (a circle seen at an angle).
void PlanCircle(const CPlanOfOcs& plan, double cx, double cy, double cz, double r, double t0,
                double t1, CEllipse& out);

}  // namespace dxf_kinds
