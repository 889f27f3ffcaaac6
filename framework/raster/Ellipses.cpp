// Ellipses. Coordinates here are pixel indices (pixel k centred at k). The centre and
// the semi-axes are integers or halves, exact in double for any int box; an offset u
// from the centre runs over the lattice fx + k (fx = 0 or 0.5), v over fy + k.
#include "framework/raster/Ellipses.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/raster/Markers.h"

namespace raster {

void FillInside(const Surface& s, const Geo& g, std::uint32_t c) {
  const i64 y0 = std::max<i64>(g.t, 0), y1 = std::min<i64>(g.b - 1, s.h - 1);
  for (i64 y = y0; y <= y1; ++y) {
    const double half = g.G(std::fabs(static_cast<double>(y) - g.cy));
    const i64 lo = std::max<i64>(FloorI(g.cx - half) + 1, 0);
    const i64 hi = std::min<i64>(CeilI(g.cx + half) - 1, s.w - 1);
    if (lo <= hi) Span(s, y, lo, hi, c);
  }
}

namespace {

// The closed sector of an arc, in doubled coordinates about the box centre so every
// value is an integer: products of two need T = 128 bits for boxes near the int limits.
// Each quadrant is classified once: wholly inside, wholly outside, or tested per pixel.
template <class T>
class Sector {
 public:
  Sector(T sx, T sy, T ex, T ey, i64 kx, i64 ky, bool small)
      : m_sx(sx), m_sy(sy), m_ex(ex), m_ey(ey), m_kx(kx), m_ky(ky), m_small(small) {
    for (int q = 0; q < 4; ++q) {
      const int su = (q & 1) ? 1 : -1, sv = (q & 2) ? 1 : -1;
      // A ray strictly inside the quadrant splits it. Otherwise the quadrant is inside
      // when its two closed edges (the axes) and its diagonal are (the gap between the
      // rays may be exactly the open quadrant), outside when neither edge is.
      const bool split = (m_sx * su > 0 && m_sy * sv > 0) || (m_ex * su > 0 && m_ey * sv > 0);
      const bool a = Dir(su, 0), b = Dir(0, sv), mid = Dir(su, sv);
      m_mode[q] = split ? kTest : (a && b && mid) ? kIn : (!a && !b) ? kOut : kTest;
    }
    m_mode[4] = kTest;
  }
  // 0: no pixel of quadrant q is in the sector, 1: every one is, 2: each is tested.
  int Mode(int q) const { return m_mode[q]; }
  bool In(i64 x, i64 y, int q) const {
    if (m_mode[q] != kTest) return m_mode[q] == kIn;
    const T px = static_cast<T>(2 * x - m_kx), py = static_cast<T>(2 * y - m_ky);
    if (px == 0 && py == 0) return true;
    return Dir(px, py);
  }

 private:
  enum : std::uint8_t { kOut, kIn, kTest };
  // Counter-clockwise on screen (y down) from a to b.
  static T Ccw(T ax, T ay, T bx, T by) { return ay * bx - ax * by; }
  bool Dir(T px, T py) const {
    const bool a = Ccw(m_sx, m_sy, px, py) >= 0, c = Ccw(px, py, m_ex, m_ey) >= 0;
    return m_small ? (a && c) : (a || c);
  }
  T m_sx, m_sy, m_ex, m_ey;  // the start and end rays
  i64 m_kx, m_ky;            // doubled centre minus one: pixel (x, y) is at (2x - kx, 2y - ky)
  bool m_small;              // the sweep is at most half a turn
  std::uint8_t m_mode[5];
};

// The outline of a box up to kCachedSide on a side as the walk emits it for the box at
// the origin (x | y << 16), grouped by quadrant. The walk depends on the box's size only,
// so a drawing's circles, which come in a few sizes at one zoom, are walked once; the
// cache is emptied when it holds too many sizes.
constexpr i64 kCachedSide = 256;
struct CachedOutline {
  std::vector<std::uint32_t> pixels[5];
};

const CachedOutline& OutlineOf(const Geo& g) {
  static thread_local std::unordered_map<std::uint32_t, std::unique_ptr<CachedOutline>> cache;
  const i64 w = g.r - g.l, h = g.b - g.t;
  const auto key = static_cast<std::uint32_t>((w - 1) | (h - 1) << 8);
  std::unique_ptr<CachedOutline>& slot = cache[key];
  if (!slot) {
    if (cache.size() > 2048) {
      cache.clear();
      return OutlineOf(g);
    }
    slot = std::make_unique<CachedOutline>();
    const Geo at = MakeGeo(Box{0, 0, w, h});
    CachedOutline& o = *slot;
    WalkOutline<false>(at, w, h, [&o](i64 x, i64 y, int q) {
      o.pixels[q].push_back(static_cast<std::uint32_t>(x | y << 16));
    });
  }
  return *slot;
}

template <class S>
void DrawOutline(const Surface& s, const Geo& g, std::uint32_t c, const S& sector) {
  if (g.r - g.l <= kCachedSide && g.b - g.t <= kCachedSide) {
    const CachedOutline& o = OutlineOf(g);
    const bool inside = g.l >= 0 && g.t >= 0 && g.r <= s.w && g.b <= s.h;
    for (int q = 0; q < 5; ++q) {
      const int mode = sector.Mode(q);
      if (mode == 0) continue;
      for (const std::uint32_t e : o.pixels[q]) {
        const i64 x = g.l + (e & 0xFFFF), y = g.t + (e >> 16);
        if (!inside && (static_cast<std::uint64_t>(x) >= static_cast<std::uint64_t>(s.w) ||
                        static_cast<std::uint64_t>(y) >= static_cast<std::uint64_t>(s.h)))
          continue;
        if (mode == 2 && !sector.In(x, y, q)) continue;
        s.p[y * s.stride + x] = c;
      }
    }
    return;
  }
  if (g.l >= 0 && g.t >= 0 && g.r <= s.w && g.b <= s.h)
    WalkOutline<false>(g, s.w, s.h, Plot<false, S>{s, c, sector});
  else
    WalkOutline<true>(g, s.w, s.h, Plot<true, S>{s, c, sector});
}

bool BoxVisible(const Surface& s, const Box& b) {
  return s.w > 0 && s.h > 0 && b.r > 0 && b.l < s.w && b.b > 0 && b.t < s.h;
}

}  // namespace

void DrawEllipse(const Surface& s, const Box& box, std::uint32_t pen, std::uint32_t brush) {
  if (!BoxVisible(s, box)) return;
  if (StampSmall(s, box, true, pen, brush)) return;
  const Geo g = MakeGeo(box);
  FillInside(s, g, brush);
  DrawOutline(s, g, pen, NoSector{});
}

Rays MakeRays(const Box& box, int x3, int y3, int x4, int y4) {
  const i64 sumX = box.l + box.r, sumY = box.t + box.b;
  Rays r{2 * i64{x3} - sumX, 2 * i64{y3} - sumY, 2 * i64{x4} - sumX, 2 * i64{y4} - sumY, false};
  if (r.sx == 0 && r.sy == 0) r.sx = 1;
  if (r.ex == 0 && r.ey == 0) r.ex = 1;
  const i128 cross = i128{r.sy} * r.ex - i128{r.sx} * r.ey;
  const i128 dot = i128{r.sx} * r.ex + i128{r.sy} * r.ey;
  r.whole = cross == 0 && dot > 0;
  return r;
}

void DrawArc(const Surface& s, const Box& box, const Rays& r, std::uint32_t pen) {
  if (!BoxVisible(s, box)) return;
  if (r.whole) {
    if (StampSmall(s, box, false, pen, pen)) return;
    DrawOutline(s, MakeGeo(box), pen, NoSector{});
    return;
  }
  const Geo g = MakeGeo(box);
  const bool small = i128{r.sy} * r.ex - i128{r.sx} * r.ey >= 0;
  const i64 kx = box.l + box.r - 1, ky = box.t + box.b - 1;
  // 64-bit products suffice while every doubled coordinate stays below 2^30.
  constexpr i64 kLim = i64{1} << 30;
  auto fits = [&](i64 v) { return v > -kLim && v < kLim; };
  // (a visible pixel's doubled offset is within |k| + 2^16).
  if (fits(r.sx) && fits(r.sy) && fits(r.ex) && fits(r.ey) && fits(2 * kx) && fits(2 * ky)) {
    DrawOutline(s, g, pen, Sector<i64>{r.sx, r.sy, r.ex, r.ey, kx, ky, small});
  } else {
    DrawOutline(s, g, pen, Sector<i128>{r.sx, r.sy, r.ex, r.ey, kx, ky, small});
  }
}

}  // namespace raster
