#include "framework/RasterDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace {
using i64 = std::int64_t;
__extension__ typedef __int128 i128;

// The pixels a primitive draws into.
struct Surface {
  std::uint32_t* p;
  i64 w;
  i64 h;
  std::ptrdiff_t stride;
};

i128 CeilDiv(i128 n, i128 d) {  // d > 0
  i128 q = n / d;
  if (n % d != 0 && n > 0) ++q;
  return q;
}

// n >= 1 pixels from p: 16-byte stores, the last one overlapping (spans are short).
inline void FillRun(std::uint32_t* p, i64 n, std::uint32_t c) {
  if (n >= 4) {
    const std::uint32_t q[4] = {c, c, c, c};
    for (i64 i = 0; i + 4 < n; i += 4) std::memcpy(p + i, q, sizeof q);
    std::memcpy(p + n - 4, q, sizeof q);
  } else {
    for (i64 i = 0; i < n; ++i) p[i] = c;
  }
}

inline void Span(const Surface& s, i64 y, i64 x0, i64 x1, std::uint32_t c) {
  FillRun(s.p + y * s.stride + x0, x1 - x0 + 1, c);
}

// Clips the span x0..x1 of row y to the image.
inline void SpanClipped(const Surface& s, i64 y, i64 x0, i64 x1, std::uint32_t c) {
  if (y < 0 || y >= s.h) return;
  x0 = std::max<i64>(x0, 0);
  x1 = std::min<i64>(x1, s.w - 1);
  if (x0 <= x1) Span(s, y, x0, x1, c);
}

// ---------------------------------------------------------------------------------------
// Lines. Step i = 0 .. n-1 along the major axis sets the pixel at minor offset
// off(i) = floor((2 i dMin + dMaj) / (2 dMaj)); the loop keeps the remainder of that
// division in err (shifted by -2 dMaj) so it needs one add and one compare per pixel.

inline void LineSteps(const Surface& s, i64 idx, std::ptrdiff_t majStep, std::ptrdiff_t minStep,
                      i64 count, i64 err, i64 inc, i64 dec, std::uint32_t c) {
  std::uint32_t* p = s.p;
  for (; count > 0; --count) {
    p[idx] = c;
    idx += majStep;
    err += inc;
    if (err >= 0) {
      err -= dec;
      idx += minStep;
    }
  }
}

// Both ends inside the image: every pixel is.
inline void LineInside(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t c) {
  const i64 dx = x1 - x0, dy = y1 - y0;
  const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const std::ptrdiff_t sx = dx < 0 ? -1 : 1;
  const std::ptrdiff_t sy = dy < 0 ? -s.stride : s.stride;
  const i64 idx = y0 * s.stride + x0;
  if (adx >= ady) {
    if (adx == 0) return;
    LineSteps(s, idx, sx, sy, adx, -adx, 2 * ady, 2 * adx, c);
  } else {
    LineSteps(s, idx, sy, sx, ady, -ady, 2 * adx, 2 * ady, c);
  }
}

// Any ends: the steps whose pixel is visible form one run [iLo, iHi], found exactly from
// the step formula in 128-bit arithmetic (the products reach 2^66).
void LineClipped(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t c) {
  if ((x0 < 0 && x1 < 0) || (x0 >= s.w && x1 >= s.w) || (y0 < 0 && y1 < 0) ||
      (y0 >= s.h && y1 >= s.h))
    return;
  const i64 dx = x1 - x0, dy = y1 - y0;
  const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const i64 dMaj = xMajor ? adx : ady, dMin = xMajor ? ady : adx;
  if (dMaj == 0) return;
  const i64 ma0 = xMajor ? x0 : y0, mi0 = xMajor ? y0 : x0;
  const int sMaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int sMin = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const i64 majSize = xMajor ? s.w : s.h, minSize = xMajor ? s.h : s.w;

  i64 iLo = 0, iHi = dMaj - 1;
  if (sMaj > 0) {
    iLo = std::max(iLo, -ma0);
    iHi = std::min(iHi, majSize - 1 - ma0);
  } else {
    iLo = std::max(iLo, ma0 - (majSize - 1));
    iHi = std::min(iHi, ma0);
  }
  if (iLo > iHi) return;
  i64 oLo = sMin > 0 ? -mi0 : mi0 - (minSize - 1);
  i64 oHi = sMin > 0 ? minSize - 1 - mi0 : mi0;
  oLo = std::max<i64>(oLo, 0);
  oHi = std::min(oHi, dMin);
  if (oLo > oHi) return;
  if (dMin > 0) {
    // off(i) >= oLo  <=>  i >= (2 oLo - 1) dMaj / (2 dMin)
    if (oLo > 0)
      iLo = std::max(iLo, static_cast<i64>(CeilDiv(i128{2 * oLo - 1} * dMaj, i128{2} * dMin)));
    // off(i) <= oHi  <=>  i < (2 oHi + 1) dMaj / (2 dMin)
    if (oHi < dMin)
      iHi = std::min(iHi, static_cast<i64>(CeilDiv(i128{2 * oHi + 1} * dMaj, i128{2} * dMin) - 1));
    if (iLo > iHi) return;
  }
  const i128 num = i128{2} * iLo * dMin + dMaj;
  const i128 den = i128{2} * dMaj;
  const i64 off = static_cast<i64>(num / den);
  const i64 err = static_cast<i64>(num % den) - 2 * dMaj;
  const i64 ma = ma0 + sMaj * iLo, mi = mi0 + sMin * off;
  const i64 x = xMajor ? ma : mi, y = xMajor ? mi : ma;
  const std::ptrdiff_t sx = xMajor ? sMaj : sMin;
  const std::ptrdiff_t sy = (xMajor ? sMin : sMaj) * s.stride;
  LineSteps(s, y * s.stride + x, xMajor ? sx : sy, xMajor ? sy : sx, iHi - iLo + 1, err, 2 * dMin,
            2 * dMaj, c);
}

// ---------------------------------------------------------------------------------------
// Ellipses. Coordinates here are pixel indices (pixel k centred at k). The centre and
// the semi-axes are integers or halves, exact in double for any int box; an offset u
// from the centre runs over the lattice fx + k (fx = 0 or 0.5), v over fy + k.

// The box of pixels l .. r-1, t .. b-1 (never empty: a zero extent counts as one).
struct Box {
  i64 l, t, r, b;
};

Box MakeBox(int x1, int y1, int x2, int y2) {
  Box b{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  if (b.r == b.l) b.r = b.l + 1;
  if (b.b == b.t) b.b = b.t + 1;
  return b;
}

struct Geo {
  i64 l, t, r, b;  // the box
  double cx, cy, ra, rb, fx, fy;
  double kF, kG;  // rb / ra and ra / rb (1 exactly for circles)

  // The path's v offset above column offset u (0 <= u <= ra), and the reverse.
  double F(double u) const {
    if (ra <= 0) return rb;
    const double q = (ra - u) * (ra + u);
    return q > 0 ? kF * std::sqrt(q) : 0.0;
  }
  double G(double v) const {
    if (rb <= 0) return ra;
    const double q = (rb - v) * (rb + v);
    return q > 0 ? kG * std::sqrt(q) : 0.0;
  }
};

Geo MakeGeo(const Box& box) {
  Geo g;
  g.l = box.l;
  g.t = box.t;
  g.r = box.r;
  g.b = box.b;
  g.cx = static_cast<double>(g.l + g.r - 1) * 0.5;
  g.cy = static_cast<double>(g.t + g.b - 1) * 0.5;
  g.ra = static_cast<double>(g.r - g.l - 1) * 0.5;
  g.rb = static_cast<double>(g.b - g.t - 1) * 0.5;
  g.fx = ((g.r - g.l) % 2 == 0) ? 0.5 : 0.0;
  g.fy = ((g.b - g.t) % 2 == 0) ? 0.5 : 0.0;
  g.kF = g.ra > 0 ? g.rb / g.ra : 0.0;
  g.kG = g.rb > 0 ? g.ra / g.rb : 0.0;
  return g;
}

// floor and ceil for |v| < 2^53 without a library call (x86-64 has no rounding
// instruction before SSE4.1, and these run once per pixel column or row).
inline i64 FloorI(double v) {
  const i64 t = static_cast<i64>(v);
  return t - (static_cast<double>(t) > v);
}
inline i64 CeilI(double v) {
  const i64 t = static_cast<i64>(v);
  return t + (static_cast<double>(t) < v);
}

// The lattice value nearest to val >= 0, halves away from the centre.
inline double RoundLat(double val, double frac) {
  return static_cast<double>(FloorI(val + 0.5 - frac)) + frac;
}

// Where the per-column part (columns u = fx .. flatEnd) and the per-row part (rows
// v = fy .. steepEnd) of a quadrant end. A part whose slope range holds no lattice
// point is left out and the other one runs to the axis.
struct Parts {
  bool flat = false, steep = false;
  double flatEnd = 0, steepEnd = 0;
};

Parts Split(const Geo& g) {
  Parts p;
  const double s = std::sqrt(g.ra * g.ra + g.rb * g.rb);
  const double usw = g.ra * g.ra / s, vsw = g.rb * g.rb / s;
  const bool flatOk = usw >= g.fx, steepOk = vsw >= g.fy;
  if (flatOk && steepOk) {
    p.flat = p.steep = true;
    p.flatEnd = std::floor(usw - g.fx) + g.fx;
    p.steepEnd = std::floor(vsw - g.fy) + g.fy;
  } else if (!flatOk && steepOk) {
    p.steep = true;
    p.steepEnd = g.rb;
  } else {
    p.flat = true;
    p.flatEnd = g.ra;
  }
  return p;
}

// The pixels (in one quadrant's offsets) that join the last column pixel P to the last
// row pixel Q when they do not touch: at most a couple, by construction.
template <class Fn>
void ForJunction(const Geo& g, const Parts& parts, Fn&& fn) {
  if (!parts.flat || !parts.steep) return;
  double pu = parts.flatEnd, pv = RoundLat(g.F(parts.flatEnd), g.fy);
  const double qu = RoundLat(g.G(parts.steepEnd), g.fx), qv = parts.steepEnd;
  for (int guard = 0; guard < 8; ++guard) {
    const double du = qu - pu, dv = qv - pv;
    if (std::fabs(du) <= 1 && std::fabs(dv) <= 1) return;
    pu += du > 0 ? 1 : (du < 0 ? -1 : 0);
    pv += dv > 0 ? 1 : (dv < 0 ? -1 : 0);
    fn(pu, pv);
  }
}

// Calls emit(x, y, q) for every outline pixel, q the quadrant it was found in (bit 0:
// right of the centre, bit 1: below it; 4: the centre itself). kClip: only visible columns and rows
// are walked and emit checks the image bounds; otherwise the box lies inside the image and each
// column or row gives its four mirrored pixels.
template <bool kClip, class Emit>
void WalkOutline(const Geo& g, i64 w, i64 h, Emit&& emit) {
  if (g.ra <= 0 && g.rb <= 0) {
    emit(g.l, g.t, 4);
    return;
  }
  const Parts parts = Split(g);
  const double cx = g.cx, cy = g.cy;
  auto emit4 = [&](double u, double v) {
    const i64 xr = static_cast<i64>(cx + u), xl = static_cast<i64>(cx - u);
    const i64 yb = static_cast<i64>(cy + v), yt = static_cast<i64>(cy - v);
    emit(xr, yb, 3);
    emit(xl, yb, 2);
    emit(xr, yt, 1);
    emit(xl, yt, 0);
  };
  ForJunction(g, parts, emit4);

  if constexpr (!kClip) {
    (void)w;
    (void)h;
    if (parts.flat)
      for (double u = g.fx; u <= parts.flatEnd; u += 1) emit4(u, RoundLat(g.F(u), g.fy));
    if (parts.steep)
      for (double v = g.fy; v <= parts.steepEnd; v += 1) emit4(RoundLat(g.G(v), g.fx), v);
  } else {
    // Clips the reals lo .. hi to the integers 0 .. n-1.
    auto clipRange = [](double lo, double hi, i64 n, i64& a, i64& b) {
      if (!(lo <= hi) || hi < 0 || lo > static_cast<double>(n - 1)) return false;
      lo = std::max(lo, 0.0);
      hi = std::min(hi, static_cast<double>(n - 1));
      a = CeilI(lo);
      b = FloorI(hi);
      return a <= b;
    };
    const double wm = static_cast<double>(w - 1), hm = static_cast<double>(h - 1);
    for (int su = -1; su <= 1; su += 2) {
      for (int sv = -1; sv <= 1; sv += 2) {
        const int q = (su > 0 ? 1 : 0) | (sv > 0 ? 2 : 0);
        // Offsets of this quadrant that land inside the image.
        const double uLo = su > 0 ? -cx : cx - wm, uHi = su > 0 ? wm - cx : cx;
        const double vLo = sv > 0 ? -cy : cy - hm, vHi = sv > 0 ? hm - cy : cy;
        if (uHi < 0 || vHi < 0) continue;
        i64 a, b;
        if (parts.flat) {
          // Columns whose pixel may be in a visible row, with a margin for rounding (a
          // box one pixel high is a row: nothing to invert).
          double u0 = g.fx, u1 = parts.flatEnd;
          if (g.rb > 0) {
            u0 = std::max(u0, g.G(std::min(g.rb, vHi + 1.5)) - 1.0);
            u1 = std::min(u1, g.G(std::max(0.0, vLo - 1.5)) + 1.0);
          }
          if (clipRange(su > 0 ? cx + u0 : cx - u1, su > 0 ? cx + u1 : cx - u0, w, a, b)) {
            for (i64 x = a; x <= b; ++x) {
              const double u = su > 0 ? static_cast<double>(x) - cx : cx - static_cast<double>(x);
              const double v = RoundLat(g.F(u), g.fy);
              emit(x, static_cast<i64>(cy + sv * v), q);
            }
          }
        }
        if (parts.steep) {
          double v0 = g.fy, v1 = parts.steepEnd;
          if (g.ra > 0) {
            v0 = std::max(v0, g.F(std::min(g.ra, uHi + 1.5)) - 1.0);
            v1 = std::min(v1, g.F(std::max(0.0, uLo - 1.5)) + 1.0);
          }
          if (clipRange(sv > 0 ? cy + v0 : cy - v1, sv > 0 ? cy + v1 : cy - v0, h, a, b)) {
            for (i64 y = a; y <= b; ++y) {
              const double v = sv > 0 ? static_cast<double>(y) - cy : cy - static_cast<double>(y);
              const double u = RoundLat(g.G(v), g.fx);
              emit(static_cast<i64>(cx + su * u), y, q);
            }
          }
        }
      }
    }
  }
}

// The brush: every pixel whose centre is strictly inside the path, row by visible row.
void FillInside(const Surface& s, const Geo& g, std::uint32_t c) {
  const i64 y0 = std::max<i64>(g.t, 0), y1 = std::min<i64>(g.b - 1, s.h - 1);
  for (i64 y = y0; y <= y1; ++y) {
    const double half = g.G(std::fabs(static_cast<double>(y) - g.cy));
    const i64 lo = std::max<i64>(FloorI(g.cx - half) + 1, 0);
    const i64 hi = std::min<i64>(CeilI(g.cx + half) - 1, s.w - 1);
    if (lo <= hi) Span(s, y, lo, hi, c);
  }
}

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

struct NoSector {
  bool In(i64, i64, int) const { return true; }
};

template <bool kClip, class S>
struct Plot {
  const Surface& s;
  std::uint32_t c;
  const S& sector;
  void operator()(i64 x, i64 y, int q) const {
    if constexpr (kClip) {
      if (static_cast<std::uint64_t>(x) >= static_cast<std::uint64_t>(s.w) ||
          static_cast<std::uint64_t>(y) >= static_cast<std::uint64_t>(s.h))
        return;
    }
    if (!sector.In(x, y, q)) return;
    s.p[y * s.stride + x] = c;
  }
};

template <class S>
void DrawOutline(const Surface& s, const Geo& g, std::uint32_t c, const S& sector) {
  if (g.l >= 0 && g.t >= 0 && g.r <= s.w && g.b <= s.h)
    WalkOutline<false>(g, s.w, s.h, Plot<false, S>{s, c, sector});
  else
    WalkOutline<true>(g, s.w, s.h, Plot<true, S>{s, c, sector});
}

// ---------------------------------------------------------------------------------------
// Small boxes: the rows of the shape, built once per size with the code above into a
// scratch image. Per row, the outline and the fill together cover x0 .. x1 and the fill
// alone b0 .. b1 (b0 > b1: no fill).

constexpr int kSmall = 32;

struct SmallRow {
  std::int8_t x0, x1, b0, b1;
};
struct SmallShape {
  bool built = false;
  bool ok = false;
  SmallRow rows[kSmall];
};

void BuildSmall(SmallShape& shape, int w, int h) {
  shape.built = true;
  shape.ok = false;
  std::uint32_t scratch[kSmall * kSmall] = {};
  const Surface s{scratch, kSmall, kSmall, kSmall};
  const Geo g = MakeGeo(MakeBox(0, 0, w, h));
  constexpr std::uint32_t kPen = 1, kBrush = 2;
  FillInside(s, g, kBrush);
  WalkOutline<false>(g, s.w, s.h, Plot<false, NoSector>{s, kPen, NoSector{}});
  for (int y = 0; y < kSmall; ++y) {
    const std::uint32_t* row = scratch + y * kSmall;
    int x0 = -1, x1 = -2, b0 = 0, b1 = -1;
    for (int x = 0; x < kSmall; ++x) {
      if (row[x] == 0) continue;
      if (x0 < 0) x0 = x;
      x1 = x;
      if (row[x] == kBrush) {
        if (b1 < b0) b0 = x;
        b1 = x;
      }
    }
    if (y >= h && x0 >= 0) return;  // cannot happen: the shape stays in its box
    // The row must be exactly: outline, then fill, then outline, all contiguous.
    for (int x = 0; x < kSmall; ++x) {
      const bool inOuter = x >= x0 && x <= x1;
      const bool inFill = x >= b0 && x <= b1;
      const std::uint32_t want = !inOuter ? 0 : (inFill ? kBrush : kPen);
      if (row[x] != want) return;
    }
    if (y < h) {
      if (x0 < 0) x0 = 0, x1 = -1;
      shape.rows[y] = SmallRow{static_cast<std::int8_t>(x0), static_cast<std::int8_t>(x1),
                               static_cast<std::int8_t>(b0), static_cast<std::int8_t>(b1)};
    }
  }
  shape.ok = true;
}

const SmallShape& Small(int w, int h) {
  static thread_local std::unique_ptr<SmallShape[]> table;
  if (!table) table = std::make_unique<SmallShape[]>(kSmall * kSmall);
  SmallShape& shape = table[(w - 1) * kSmall + (h - 1)];
  if (!shape.built) BuildSmall(shape, w, h);
  return shape;
}

// Draws a small shape in its box: filled (pen outline and brush inside) or outline only.
template <bool kClip>
void Stamp(const Surface& s, const SmallShape& shape, const Box& box, bool filled,
           std::uint32_t pen, std::uint32_t brush) {
  const int rows = static_cast<int>(box.b - box.t);
  if (!kClip && filled && pen == brush) {  // a marker: one run a row
    std::uint32_t* p = s.p + box.t * s.stride + box.l;
    for (int j = 0; j < rows; ++j, p += s.stride) {
      const SmallRow& r = shape.rows[j];
      if (r.x0 <= r.x1) FillRun(p + r.x0, r.x1 - r.x0 + 1, pen);
    }
    return;
  }
  auto span = [&](i64 y, i64 a, i64 b, std::uint32_t c) {
    if (a > b) return;
    if constexpr (kClip)
      SpanClipped(s, y, a, b, c);
    else
      Span(s, y, a, b, c);
  };
  for (int j = 0; j < rows; ++j) {
    const i64 y = box.t + j;
    if (kClip && (y < 0 || y >= s.h)) continue;
    const SmallRow& r = shape.rows[j];
    const i64 x0 = box.l + r.x0, x1 = box.l + r.x1;
    if (r.b0 > r.b1) {
      span(y, x0, x1, pen);
    } else if (filled) {
      if (pen == brush) {
        span(y, x0, x1, pen);
      } else {
        span(y, x0, box.l + r.b0 - 1, pen);
        span(y, box.l + r.b0, box.l + r.b1, brush);
        span(y, box.l + r.b1 + 1, x1, pen);
      }
    } else {
      span(y, x0, box.l + r.b0 - 1, pen);
      span(y, box.l + r.b1 + 1, x1, pen);
    }
  }
}

// Returns false when the shape is not small (or not of the row form) and the caller
// draws it the long way.
bool StampSmall(const Surface& s, const Box& box, bool filled, std::uint32_t pen,
                std::uint32_t brush) {
  const i64 w = box.r - box.l, h = box.b - box.t;
  if (w > kSmall || h > kSmall) return false;
  const SmallShape& shape = Small(static_cast<int>(w), static_cast<int>(h));
  if (!shape.ok) return false;
  if (box.l >= 0 && box.t >= 0 && box.r <= s.w && box.b <= s.h)
    Stamp<false>(s, shape, box, filled, pen, brush);
  else
    Stamp<true>(s, shape, box, filled, pen, brush);
  return true;
}

bool BoxVisible(const Surface& s, const Box& b) {
  return s.w > 0 && s.h > 0 && b.r > 0 && b.l < s.w && b.b > 0 && b.t < s.h;
}
}  // namespace

// ---------------------------------------------------------------------------------------

class CRasterBitmap : public CBitmapData {
 public:
  CRasterBitmap(int w, int h, CRasterDevice::PixelBuffer pixels)
      : CBitmapData(w, h), m_pixels(std::move(pixels)), m_w(w), m_h(h) {}
  // Deleting a bitmap that is still selected leaves its device with no image rather
  // than with a dangling one.
  ~CRasterBitmap() override {
    if (m_device) m_device->DetachBitmap();
  }
  CRasterDevice::PixelBuffer m_pixels;
  const int m_w;
  const int m_h;
  CRasterDevice* m_device = nullptr;
};

bool CRasterDevice::IsValidImageSize(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         std::int64_t{width} * height <= kMaxPixels;
}

void CRasterDevice::FreePixels::operator()(std::uint32_t* p) const { std::free(p); }

namespace {
CRasterDevice::PixelBuffer NewBlackImage(int width, int height) {
  if (!CRasterDevice::IsValidImageSize(width, height)) return nullptr;
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  return CRasterDevice::PixelBuffer(
      static_cast<std::uint32_t*>(std::calloc(n, sizeof(std::uint32_t))));
}
}  // namespace

CRasterDevice::CRasterDevice() : m_offScreen(true) {}

CRasterDevice::CRasterDevice(int width, int height) {
  m_owned = NewBlackImage(width, height);
  if (m_owned) SetSurface(m_owned.get(), width, height, width);
}

CRasterDevice::CRasterDevice(std::uint32_t* pixels, int width, int height, int stride) {
  if (pixels && width > 0 && height > 0 && stride >= width)
    SetSurface(pixels, width, height, stride);
}

CRasterDevice::~CRasterDevice() { DetachBitmap(); }

void CRasterDevice::SetSurface(std::uint32_t* pixels, int width, int height,
                               std::ptrdiff_t stride) {
  m_pixels = pixels;
  m_width = pixels ? width : 0;
  m_height = pixels ? height : 0;
  m_stride = pixels ? stride : 0;
}

void CRasterDevice::AttachBitmap(CRasterBitmap* bitmap) {
  if (bitmap == m_bitmap) return;
  DetachBitmap();
  if (!bitmap) return;
  if (bitmap->m_device) bitmap->m_device->DetachBitmap();
  bitmap->m_device = this;
  m_bitmap = bitmap;
  SetSurface(bitmap->m_pixels.get(), bitmap->m_w, bitmap->m_h, bitmap->m_w);
}

void CRasterDevice::DetachBitmap() {
  if (!m_bitmap) return;
  m_bitmap->m_device = nullptr;
  m_bitmap = nullptr;
  SetSurface(nullptr, 0, 0, 0);
}

std::uint32_t CRasterDevice::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  return m_pixels[y * m_stride + x];
}

void CRasterDevice::Fill(std::uint32_t rgb) {
  const Surface s{m_pixels, m_width, m_height, m_stride};
  for (i64 y = 0; y < s.h; ++y) Span(s, y, 0, s.w - 1, rgb);
}

std::unique_ptr<CDCDevice> CRasterDevice::CreateCompatible() {
  return std::unique_ptr<CDCDevice>(new (std::nothrow) CRasterDevice());
}

std::unique_ptr<CBitmapData> CRasterDevice::CreateBitmap(int w, int h) {
  auto pixels = NewBlackImage(w, h);
  if (!pixels) return nullptr;
  return std::unique_ptr<CBitmapData>(new (std::nothrow) CRasterBitmap(w, h, std::move(pixels)));
}

void CRasterDevice::SelectBitmap(CBitmapData* bitmap) {
  if (!m_offScreen) return;
  AttachBitmap(dynamic_cast<CRasterBitmap*>(bitmap));
}

void CRasterDevice::SetPen(const CPen& pen) { m_pen = ToRgb(pen.m_color); }

void CRasterDevice::SetBrush(const CBrush& brush) { m_brush = ToRgb(brush.m_color); }

void CRasterDevice::MoveTo(int x, int y) {
  m_x = x;
  m_y = y;
}

void CRasterDevice::LineTo(int x, int y) {
  const i64 x0 = m_x, y0 = m_y;
  m_x = x;
  m_y = y;
  const Surface s{m_pixels, m_width, m_height, m_stride};
  const auto w = static_cast<std::uint32_t>(m_width), h = static_cast<std::uint32_t>(m_height);
  if (static_cast<std::uint32_t>(x0) < w && static_cast<std::uint32_t>(x) < w &&
      static_cast<std::uint32_t>(y0) < h && static_cast<std::uint32_t>(y) < h)
    LineInside(s, x0, y0, x, y, m_pen);
  else
    LineClipped(s, x0, y0, x, y, m_pen);
}

void CRasterDevice::Ellipse(int x1, int y1, int x2, int y2) {
  const Surface s{m_pixels, m_width, m_height, m_stride};
  const Box box = MakeBox(x1, y1, x2, y2);
  if (!BoxVisible(s, box)) return;
  if (StampSmall(s, box, true, m_pen, m_brush)) return;
  const Geo g = MakeGeo(box);
  FillInside(s, g, m_brush);
  DrawOutline(s, g, m_pen, NoSector{});
}

void CRasterDevice::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const Surface s{m_pixels, m_width, m_height, m_stride};
  const Box box = MakeBox(x1, y1, x2, y2);
  if (!BoxVisible(s, box)) return;
  // The rays in doubled coordinates about the box centre (exact integers, < 2^34).
  const i64 sumX = box.l + box.r, sumY = box.t + box.b;
  i64 sx = 2 * i64{x3} - sumX, sy = 2 * i64{y3} - sumY;
  i64 ex = 2 * i64{x4} - sumX, ey = 2 * i64{y4} - sumY;
  if (sx == 0 && sy == 0) sx = 1;
  if (ex == 0 && ey == 0) ex = 1;
  const i128 cross = i128{sy} * ex - i128{sx} * ey;
  const i128 dot = i128{sx} * ex + i128{sy} * ey;
  if (cross == 0 && dot > 0) {
    if (StampSmall(s, box, false, m_pen, m_brush)) return;
    DrawOutline(s, MakeGeo(box), m_pen, NoSector{});
    return;
  }
  const Geo g = MakeGeo(box);
  const bool small = cross >= 0;
  const i64 kx = sumX - 1, ky = sumY - 1;
  // 64-bit products suffice while every doubled coordinate stays below 2^30.
  constexpr i64 kLim = i64{1} << 30;
  auto fits = [&](i64 v) { return v > -kLim && v < kLim; };
  // (a visible pixel's doubled offset is within |k| + 2^16).
  if (fits(sx) && fits(sy) && fits(ex) && fits(ey) && fits(2 * kx) && fits(2 * ky)) {
    DrawOutline(s, g, m_pen, Sector<i64>{sx, sy, ex, ey, kx, ky, small});
  } else {
    DrawOutline(s, g, m_pen, Sector<i128>{sx, sy, ex, ey, kx, ky, small});
  }
}

bool CRasterDevice::BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
                           std::uint32_t rop) {
  if (rop != SRCCOPY) return false;
  auto* from = dynamic_cast<CRasterDevice*>(src);
  if (!from) return false;
  if (w <= 0 || h <= 0) return true;
  i64 dx = x, dy = y, sx = xSrc, sy = ySrc, cw = w, ch = h;
  const i64 shiftX = std::max<i64>({0, -dx, -sx}), shiftY = std::max<i64>({0, -dy, -sy});
  dx += shiftX;
  sx += shiftX;
  cw -= shiftX;
  dy += shiftY;
  sy += shiftY;
  ch -= shiftY;
  cw = std::min<i64>({cw, m_width - dx, from->m_width - sx});
  ch = std::min<i64>({ch, m_height - dy, from->m_height - sy});
  if (cw <= 0 || ch <= 0) return true;
  const std::size_t bytes = static_cast<std::size_t>(cw) * sizeof(std::uint32_t);
  std::uint32_t* dst0 = m_pixels + dy * m_stride + dx;
  const std::uint32_t* src0 = from->m_pixels + sy * from->m_stride + sx;
  // Within one image a copy downwards runs bottom-up so no row is overwritten first.
  if (std::greater<const std::uint32_t*>()(dst0, src0)) {
    for (i64 r = ch - 1; r >= 0; --r)
      std::memmove(dst0 + r * m_stride, src0 + r * from->m_stride, bytes);
  } else {
    for (i64 r = 0; r < ch; ++r)
      std::memmove(dst0 + r * m_stride, src0 + r * from->m_stride, bytes);
  }
  return true;
}

void CRasterDevice::OnDelete() { DetachBitmap(); }
