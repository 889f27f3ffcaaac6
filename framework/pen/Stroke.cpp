#include "framework/pen/Stroke.h"

#include <algorithm>
#include <cmath>

namespace pen {

std::int32_t RoundToInt(double v) {
  if (!(v > -2147483647.0)) return -2147483647;
  if (!(v < 2147483647.0)) return 2147483647;
  return static_cast<std::int32_t>(std::lround(v));
}

void CStroker::SetPen(const CPen& pen) {
  m_dashes.clear();
  m_repeat = 0.0;
  m_pos = 0.0;
  if (pen.Dashed()) {
    bool gap = false;
    for (int i = 0; i < pen.m_dashCount; ++i) {
      const double d = pen.m_dashes[i];
      if (!std::isfinite(d)) continue;
      m_dashes.push_back(d);
      m_repeat += std::fabs(d);
      gap = gap || d < 0.0;
    }
    // A pattern shorter than 2 pixels, or without a gap, draws solid.
    if (!gap || !(m_repeat >= 2.0) || !std::isfinite(m_repeat)) {
      m_dashes.clear();
      m_repeat = 0.0;
    }
  }
  m_width = std::clamp(pen.m_width, 1, 64);
  m_reach = m_width / 2 + 1;
}

int CStroker::Capsule(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by,
                      CPoint* ring) const {
  // Fill coordinates: pixel (x, y) is the square [x, x+1) x [y, y+1), its centre at
  // (x + 0.5, y + 0.5); the ring's corners are whole pixels.
  const double r = m_width / 2.0;
  const double pax = ax + 0.5, pay = ay + 0.5, pbx = bx + 0.5, pby = by + 0.5;
  const double phi = std::atan2(pby - pay, pbx - pax);
  constexpr double kPi = 3.141592653589793;
  int n = 0;
  auto add = [&](double cx, double cy, double a) {
    const CPoint p(RoundToInt(cx + r * std::cos(a)), RoundToInt(cy + r * std::sin(a)));
    if (n == 0 || ring[n - 1] != p) ring[n++] = p;
  };
  for (int i = 0; i <= kCapPoints; ++i) add(pax, pay, phi + kPi / 2 + kPi * i / kCapPoints);
  for (int i = 0; i <= kCapPoints; ++i) add(pbx, pby, phi - kPi / 2 + kPi * i / kCapPoints);
  return n;
}

bool CStroker::Clip(double x0, double y0, double dx, double dy, double& ta, double& tb) const {
  ta = 0.0;
  tb = 1.0;
  if (m_clipW <= 0 || m_clipH <= 0) return true;
  const double m = m_reach + 2.0;
  const double lo[2] = {-m, -m}, hi[2] = {m_clipW + m, m_clipH + m};
  const double p0[2] = {x0, y0}, d[2] = {dx, dy};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0.0) {
      if (p0[k] < lo[k] || p0[k] > hi[k]) return false;
      continue;
    }
    double t0 = (lo[k] - p0[k]) / d[k], t1 = (hi[k] - p0[k]) / d[k];
    if (t0 > t1) std::swap(t0, t1);
    ta = std::max(ta, t0);
    tb = std::min(tb, t1);
  }
  return ta < tb;
}

void CStroker::ArcPoints(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4,
                         std::vector<CPoint>& out) const {
  out.clear();
  const double l = std::min(x1, x2), r = std::max(x1, x2);
  const double t = std::min(y1, y2), b = std::max(y1, y2);
  // The device's ellipse: through the pixel centres of the box, a zero side one pixel.
  const double a = std::max(0.0, (std::max(r - l, 1.0) - 1.0) / 2.0);
  const double bb = std::max(0.0, (std::max(b - t, 1.0) - 1.0) / 2.0);
  const double cx = (l + std::max(r, l + 1.0) - 1.0) / 2.0;
  const double cy = (t + std::max(b, t + 1.0) - 1.0) / 2.0;
  // The rays, from the box centre in corner coordinates, angles counter-clockwise on
  // screen (y up).
  const double mx = (l + std::max(r, l + 1.0)) / 2.0, my = (t + std::max(b, t + 1.0)) / 2.0;
  auto angle = [&](double x, double y) {
    return x == mx && y == my ? 0.0 : std::atan2(-(y - my), x - mx);
  };
  constexpr double kTwoPi = 6.283185307179586;
  const double a0 = angle(x3, y3);
  double a1 = angle(x4, y4);
  while (a1 <= a0) a1 += kTwoPi;
  if (std::fabs(a1 - a0 - kTwoPi) < 1e-12) a1 = a0 + kTwoPi;
  const double sweep = a1 - a0;
  const double radius = std::max(a, bb);
  // Chords within half a pixel; at most 1 << 16 of them.
  const double step = radius > 0.5 ? 2.0 * std::acos(1.0 - 0.5 / radius) : kTwoPi / 8;
  const double n = std::clamp(std::ceil(sweep / std::max(step, 1e-9)), 1.0, 65536.0);
  const int count = static_cast<int>(n);
  for (int i = 0; i <= count; ++i) {
    const double th = a0 + sweep * i / count;
    const CPoint p(RoundToInt(cx + a * std::cos(th)), RoundToInt(cy - bb * std::sin(th)));
    if (out.empty() || out.back() != p) out.push_back(p);
  }
}

}  // namespace pen
