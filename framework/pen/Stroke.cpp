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
  const std::int32_t w = std::clamp(pen.m_width, 1, 64);
  m_bands.clear();
  const std::int32_t lo = -(w - 1) / 2, hi = w / 2;
  const double c = (lo + hi) / 2.0, r2 = (w / 2.0) * (w / 2.0);
  std::int32_t reach = 0;
  for (std::int32_t k = lo; k <= hi; ++k) {
    const double left = r2 - (k - c) * (k - c);
    const auto e = static_cast<std::int32_t>(std::floor(std::sqrt(left > 0.0 ? left : 0.0)));
    m_bands.emplace_back(k, w > 1 ? e : 0);
    reach = std::max(reach, e);
  }
  m_reach = std::max({-lo, hi, reach});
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
