#include "drawing/read/kinds/PlanOfOcs.h"

#include <cmath>

#include "drawing/kinds/Ellipse.h"

namespace dxf_kinds {

namespace {

constexpr double kTwoPi = 6.283185307179586;

void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

bool Normalise(double v[3]) {
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(len > 0.0) || !std::isfinite(len)) return false;
  for (int i = 0; i < 3; ++i) v[i] /= len;
  return true;
}

}  // namespace

CPlanOfOcs::CPlanOfOcs(double nx, double ny, double nz) {
  double n[3] = {nx, ny, nz};
  if (!Normalise(n)) return;  // no direction: taken as +Z
  if (n[0] == 0.0 && n[1] == 0.0) {
    if (n[2] < 0.0) {
      m_kind = kDown;
      m_ax[0] = -1.0;
      m_n[2] = -1.0;
    }
    return;
  }
  m_kind = kTilted;
  for (int i = 0; i < 3; ++i) m_n[i] = n[i];
  // Near the world's z axis the x axis comes from the world's y axis, else from its z.
  const double wy[3] = {0.0, 1.0, 0.0}, wz[3] = {0.0, 0.0, 1.0};
  const bool nearZ = std::fabs(n[0]) < 1.0 / 64 && std::fabs(n[1]) < 1.0 / 64;
  Cross(nearZ ? wy : wz, n, m_ax);
  Normalise(m_ax);
  Cross(n, m_ax, m_ay);
  Normalise(m_ay);
}

void PlanEllipse(double cx, double cy, double ux, double uy, double vx, double vy, double t0,
                 double t1, CEllipse& out) {
  // The major axis lies where |u cos s + v sin s| is largest.
  const double uu = ux * ux + uy * uy, vv = vx * vx + vy * vy, uv = ux * vx + uy * vy;
  const double s = 0.5 * std::atan2(2.0 * uv, uu - vv);
  const double cs = std::cos(s), sn = std::sin(s);
  const double mx = ux * cs + vx * sn, my = uy * cs + vy * sn;    // the major radius
  const double nx = -ux * sn + vx * cs, ny = -uy * sn + vy * cs;  // the minor one
  const double major = std::hypot(mx, my), minor = std::hypot(nx, ny);
  out.cx = cx;
  out.cy = cy;
  out.majorX = mx;
  out.majorY = my;
  out.ratio = major > 0.0 ? minor / major : 0.0;
  // The curve is c + cos(t - s) m + sin(t - s) n; where n turns clockwise from m the
  // parameter of the record runs the other way.
  double a = t0 - s, b = t1 - s;
  if (mx * ny - my * nx < 0.0) {
    const double a0 = a;
    a = -b;
    b = -a0;
  }
  // Counter-clockwise from start to end; equal ends make the whole turn.
  double sweep = std::fmod(b - a, kTwoPi);
  if (!(sweep > 0.0)) sweep += kTwoPi;
  a = std::fmod(a, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  out.startParam = a;
  out.endParam = a + sweep;
}

void PlanCircle(const CPlanOfOcs& plan, double cx, double cy, double cz, double r, double t0,
                double t1, CEllipse& out) {
  PlanEllipse(plan.X(cx, cy, cz), plan.Y(cx, cy, cz), r * plan.AxX(), r * plan.AxY(),
              r * plan.AyX(), r * plan.AyY(), t0, t1, out);
}

}  // namespace dxf_kinds
