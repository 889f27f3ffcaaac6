#include "framework/RasterDC.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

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
//
// A long shallow line is drawn by runs instead: the steps between two minor steps, t of
// them where t is the least with err + t inc >= 0. After a minor step the remainder is
// e - dec with 0 <= e < inc, so the next run has dec / inc steps, one more when
// e < dec % inc: one compare a run, and each run is one fill of its row.

inline void LineStepsOneByOne(std::uint32_t* p, i64 idx, std::ptrdiff_t majStep,
                              std::ptrdiff_t minStep, i64 count, i64 err, i64 inc, i64 dec,
                              std::uint32_t c) {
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

// Runs pay for their set-up (two divisions) on lines this long with runs of 4 or more.
constexpr i64 kRunSteps = 24;

inline void LineSteps(const Surface& s, i64 idx, std::ptrdiff_t majStep, std::ptrdiff_t minStep,
                      i64 count, i64 err, i64 inc, i64 dec, std::uint32_t c) {
  std::uint32_t* p = s.p;
  const bool row = majStep == 1 || majStep == -1;
  if (!row || count < kRunSteps || (inc != 0 && dec < 4 * inc))
    return LineStepsOneByOne(p, idx, majStep, minStep, count, err, inc, dec, c);
  if (inc == 0) return FillRun(p + (majStep > 0 ? idx : idx - count + 1), count, c);
  const i64 q = dec / inc, r = dec % inc;
  i64 t = (inc - 1 - err) / inc;  // ceil(-err / inc), err < 0
  for (;;) {
    const i64 n = t < count ? t : count;
    FillRun(p + (majStep > 0 ? idx : idx - n + 1), n, c);
    count -= n;
    if (count == 0) return;
    const i64 e = err + t * inc;  // 0 <= e < inc: the minor step after the run
    idx += t * majStep + minStep;
    err = e - dec;
    t = e < r ? q + 1 : q;
  }
}

// A line of at most kShortSteps steps, without a branch that depends on the line: the
// steps past its end write a local instead of the image. Short lines in random
// directions (spline and polyline segments) would otherwise cost a mispredicted branch
// or three each.
constexpr i64 kShortSteps = 8;

template <i64 kSteps>
inline void ShortSteps(std::uint32_t* p, i64 idx, std::ptrdiff_t majStep, std::ptrdiff_t minStep,
                       i64 count, i64 err, i64 inc, i64 dec, std::uint32_t c) {
  std::uint32_t sink;
  for (i64 i = 0; i < kSteps; ++i) {
    std::uint32_t* q = i < count ? p + idx : &sink;
    *q = c;
    idx += majStep;
    err += inc;
    const i64 minor = ~(err >> 63);  // all ones once err >= 0
    idx += minStep & minor;
    err -= dec & minor;
  }
}

// Both ends inside the image: every pixel is.
inline void LineInside(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t c) {
  const i64 dx = x1 - x0, dy = y1 - y0;
  const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const std::ptrdiff_t sx = dx < 0 ? -1 : 1;
  const std::ptrdiff_t sy = dy < 0 ? -s.stride : s.stride;
  const i64 idx = y0 * s.stride + x0;
  const bool xMajor = adx >= ady;
  const i64 dMaj = xMajor ? adx : ady, dMin = xMajor ? ady : adx;
  const std::ptrdiff_t majStep = xMajor ? sx : sy, minStep = xMajor ? sy : sx;
  if (dMaj <= kShortSteps / 2)
    return ShortSteps<kShortSteps / 2>(s.p, idx, majStep, minStep, dMaj, -dMaj, 2 * dMin, 2 * dMaj,
                                       c);
  if (dMaj <= kShortSteps)
    return ShortSteps<kShortSteps>(s.p, idx, majStep, minStep, dMaj, -dMaj, 2 * dMin, 2 * dMaj, c);
  LineSteps(s, idx, majStep, minStep, dMaj, -dMaj, 2 * dMin, 2 * dMaj, c);
}

// A line's steps along its major axis and the run of them whose pixel is visible.
struct LineSpan {
  i64 dMaj, dMin;  // |major| and |minor| extents
  i64 ma0, mi0;    // start, major and minor coordinate
  int sMaj, sMin;  // directions
  bool xMajor;
  i64 iLo, iHi;  // the visible steps
};

// Below this extent the step formula's products stay under 2^62, so 64-bit arithmetic is
// exact; longer lines (ends far outside the image) take 128 bits (the products reach 2^66).
constexpr i64 kSmallExtent = i64{1} << 30;

// ceil(a * b / d) for a, b >= 0 and d > 0, in 64 bits when both factors are small.
inline i64 CeilMulDiv(i64 a, i64 b, i64 d, bool small) {
  if (small) {
    const i64 n = a * b;
    return n / d + (n % d != 0 && n > 0);
  }
  return static_cast<i64>(CeilDiv(i128{a} * b, i128{d}));
}

// The steps whose pixel is visible form one run [iLo, iHi], found exactly from the step
// formula. False when no pixel is visible.
bool ClipLine(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, LineSpan& L) {
  if ((x0 < 0 && x1 < 0) || (x0 >= s.w && x1 >= s.w) || (y0 < 0 && y1 < 0) ||
      (y0 >= s.h && y1 >= s.h))
    return false;
  const i64 dx = x1 - x0, dy = y1 - y0;
  const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  L.xMajor = adx >= ady;
  L.dMaj = L.xMajor ? adx : ady;
  L.dMin = L.xMajor ? ady : adx;
  if (L.dMaj == 0) return false;
  L.ma0 = L.xMajor ? x0 : y0;
  L.mi0 = L.xMajor ? y0 : x0;
  L.sMaj = (L.xMajor ? dx : dy) < 0 ? -1 : 1;
  L.sMin = (L.xMajor ? dy : dx) < 0 ? -1 : 1;
  const i64 dMaj = L.dMaj, dMin = L.dMin, ma0 = L.ma0, mi0 = L.mi0;
  const i64 majSize = L.xMajor ? s.w : s.h, minSize = L.xMajor ? s.h : s.w;

  i64 iLo = 0, iHi = dMaj - 1;
  if (L.sMaj > 0) {
    iLo = std::max(iLo, -ma0);
    iHi = std::min(iHi, majSize - 1 - ma0);
  } else {
    iLo = std::max(iLo, ma0 - (majSize - 1));
    iHi = std::min(iHi, ma0);
  }
  if (iLo > iHi) return false;
  i64 oLo = L.sMin > 0 ? -mi0 : mi0 - (minSize - 1);
  i64 oHi = L.sMin > 0 ? minSize - 1 - mi0 : mi0;
  oLo = std::max<i64>(oLo, 0);
  oHi = std::min(oHi, dMin);
  if (oLo > oHi) return false;
  if (dMin > 0) {
    const bool small = dMaj < kSmallExtent;
    // off(i) >= oLo  <=>  i >= (2 oLo - 1) dMaj / (2 dMin)
    if (oLo > 0) iLo = std::max(iLo, CeilMulDiv(2 * oLo - 1, dMaj, 2 * dMin, small));
    // off(i) <= oHi  <=>  i < (2 oHi + 1) dMaj / (2 dMin)
    if (oHi < dMin) iHi = std::min(iHi, CeilMulDiv(2 * oHi + 1, dMaj, 2 * dMin, small) - 1);
    if (iLo > iHi) return false;
  }
  L.iLo = iLo;
  L.iHi = iHi;
  return true;
}

// The minor offset of step i and the stepping remainder there (see LineSteps).
inline void StepState(const LineSpan& L, i64 i, i64& off, i64& err) {
  if (L.dMaj < kSmallExtent) {
    const i64 num = 2 * i * L.dMin + L.dMaj, den = 2 * L.dMaj;
    off = num / den;
    err = num % den - den;
  } else {
    const i128 num = i128{2} * i * L.dMin + L.dMaj, den = i128{2} * L.dMaj;
    off = static_cast<i64>(num / den);
    err = static_cast<i64>(num % den) - 2 * L.dMaj;
  }
}

// Any ends: only the visible run is walked.
void LineClipped(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t c) {
  LineSpan L;
  if (!ClipLine(s, x0, y0, x1, y1, L)) return;
  i64 off, err;
  StepState(L, L.iLo, off, err);
  const i64 ma = L.ma0 + L.sMaj * L.iLo, mi = L.mi0 + L.sMin * off;
  const i64 x = L.xMajor ? ma : mi, y = L.xMajor ? mi : ma;
  const std::ptrdiff_t sx = L.xMajor ? L.sMaj : L.sMin;
  const std::ptrdiff_t sy = (L.xMajor ? L.sMin : L.sMaj) * s.stride;
  LineSteps(s, y * s.stride + x, L.xMajor ? sx : sy, L.xMajor ? sy : sx, L.iHi - L.iLo + 1, err,
            2 * L.dMin, 2 * L.dMaj, c);
}

inline void DrawLine(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t c) {
  if (static_cast<std::uint64_t>(x0) < static_cast<std::uint64_t>(s.w) &&
      static_cast<std::uint64_t>(x1) < static_cast<std::uint64_t>(s.w) &&
      static_cast<std::uint64_t>(y0) < static_cast<std::uint64_t>(s.h) &&
      static_cast<std::uint64_t>(y1) < static_cast<std::uint64_t>(s.h))
    LineInside(s, x0, y0, x1, y1, c);
  else
    LineClipped(s, x0, y0, x1, y1, c);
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

struct NoSector {
  int Mode(int) const { return 1; }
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
  bool midRows = false;  // every row is empty or 4 to 8 pixels: two 16-byte stores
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
  shape.midRows = true;
  for (int y = 0; y < h; ++y) {
    const int n = shape.rows[y].x1 - shape.rows[y].x0 + 1;
    if (n != 0 && (n < 4 || n > 8)) shape.midRows = false;
  }
}

SmallShape* SmallTable() {
  static thread_local std::unique_ptr<SmallShape[]> table;
  if (!table) table = std::make_unique<SmallShape[]>(kSmall * kSmall);
  return table.get();
}

constexpr int SmallIndex(int w, int h) { return (w - 1) * kSmall + (h - 1); }

const SmallShape& Small(int w, int h) {
  SmallShape& shape = SmallTable()[SmallIndex(w, h)];
  if (!shape.built) BuildSmall(shape, w, h);
  return shape;
}

// A filled shape in one colour inside the image: one run a row.
inline void StampSolid(const Surface& s, const SmallShape& shape, i64 l, i64 t, int rows,
                       std::uint32_t c) {
  std::uint32_t* p = s.p + t * s.stride + l;
  const std::ptrdiff_t stride = s.stride;
  if (shape.midRows) {  // the 8 x 8 marker's rows: 4, 6 and 8 pixels
    // The row table is copied out first: the pixel stores are byte copies, which could
    // otherwise alias it and force a reload after each store.
    int from[kSmall], to[kSmall];
    for (int j = 0; j < rows; ++j) {
      from[j] = shape.rows[j].x0;
      to[j] = shape.rows[j].x1 - 3;
    }
    const std::uint32_t q[4] = {c, c, c, c};
    for (int j = 0; j < rows; ++j, p += stride) {
      if (from[j] > to[j] + 3) continue;
      std::memcpy(p + from[j], q, sizeof q);
      std::memcpy(p + to[j], q, sizeof q);
    }
    return;
  }
  for (int j = 0; j < rows; ++j, p += stride) {
    const SmallRow& r = shape.rows[j];
    if (r.x0 <= r.x1) FillRun(p + r.x0, r.x1 - r.x0 + 1, c);
  }
}

// Draws a small shape in its box: filled (pen outline and brush inside) or outline only.
template <bool kClip>
void Stamp(const Surface& s, const SmallShape& shape, const Box& box, bool filled,
           std::uint32_t pen, std::uint32_t brush) {
  const int rows = static_cast<int>(box.b - box.t);
  if (!kClip && filled && pen == brush) return StampSolid(s, shape, box.l, box.t, rows, pen);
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

void DrawEllipse(const Surface& s, const Box& box, std::uint32_t pen, std::uint32_t brush) {
  if (!BoxVisible(s, box)) return;
  if (StampSmall(s, box, true, pen, brush)) return;
  const Geo g = MakeGeo(box);
  FillInside(s, g, brush);
  DrawOutline(s, g, pen, NoSector{});
}

// An arc's rays in doubled coordinates about its box centre (exact integers, < 2^34):
// they do not move with the box, so a tile can draw the arc shifted.
struct Rays {
  i64 sx, sy, ex, ey;
  bool whole;  // both rays point the same way: the whole outline
};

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

// Tiles of about this many pixels (256 KB) stay in the second-level cache while they
// are drawn.
constexpr int kTileShiftX = 8;  // 256 columns
constexpr int kTileShiftY = 8;  // 256 rows
// A queue this long is drawn at once (16 MB of calls).
constexpr std::size_t kMaxQueuedWords = std::size_t{1} << 22;
}  // namespace

// ---------------------------------------------------------------------------------------
// The queue of drawing calls, binned by tile. A tile draws every call that may reach it,
// in call order, shifted so that the tile is an image of its own: every rule above
// depends on differences of coordinates only, and clipping gives exactly the pixels a
// larger image would show, so each pixel is set by the same calls in the same order as
// when drawing at once.
//
// A bin is a run of 32-bit words. Each record starts with a word holding the kind above
// the 24-bit colour. Runs of the calls a paint makes by the thousand are packed: the
// lines of one pen that continue each other (a polyline, a spline) as their points, and
// the markers of one shape and colour as their corners, 8 bytes a call, so the queue is
// written and read in a fraction of the memory and each run is drawn by a tight loop.

class CRasterQueue {
 public:
  // Sizes the (empty) queue for an image with tiles of 2^sx x 2^sy pixels; the bins keep
  // the room they had.
  void Reset(i64 width, i64 height, int sx, int sy) {
    Clear();
    m_w = width;
    m_h = height;
    m_sx = sx;
    m_sy = sy;
    m_cols = ((width - 1) >> sx) + 1;
    m_rows = ((height - 1) >> sy) + 1;
    m_bins.resize(static_cast<std::size_t>(m_cols * m_rows));
  }

  bool Empty() const { return m_words == 0; }
  bool Full() const { return m_words >= kMaxQueuedWords; }

  void Line(int x0, int y0, int x1, int y1, std::uint32_t pen) {
    // What cannot set a pixel is left out (LineClipped would find nothing).
    if ((x0 < 0 && x1 < 0) || (x0 >= m_w && x1 >= m_w) || (y0 < 0 && y1 < 0) ||
        (y0 >= m_h && y1 >= m_h) || (x0 == x1 && y0 == y1))
      return;
    const i64 c0 = Col(i64{std::min(x0, x1)}), c1 = Col(i64{std::max(x0, x1)});
    const i64 r0 = Row(i64{std::min(y0, y1)}), r1 = Row(i64{std::max(y0, y1)});
    if (c0 == c1 && r0 == r1) return AddLine(Bin(c0, r0), x0, y0, x1, y1, pen);
    if (r0 == r1 || c0 == c1) {
      for (i64 r = r0; r <= r1; ++r)
        for (i64 c = c0; c <= c1; ++c) AddLine(Bin(c, r), x0, y0, x1, y1, pen);
      return;
    }
    // Over several rows and columns of tiles: per row of tiles, only the columns near
    // the line's course (a generous margin: a tile it misses just finds nothing).
    const double fx0 = x0, fy0 = y0;
    const double slope = static_cast<double>(i64{x1} - x0) / static_cast<double>(i64{y1} - y0);
    const double lo = std::min(x0, x1), hi = std::max(x0, x1);
    for (i64 r = r0; r <= r1; ++r) {
      const double ya = static_cast<double>(r << m_sy) - 2.0;
      const double yb = static_cast<double>((r + 1) << m_sy) + 1.0;
      double xa = fx0 + (ya - fy0) * slope, xb = fx0 + (yb - fy0) * slope;
      if (xa > xb) std::swap(xa, xb);
      xa = std::max(xa - 2.0, lo);
      xb = std::min(xb + 2.0, hi);
      for (i64 c = std::max(c0, ColOf(xa)); c <= std::min(c1, ColOf(xb)); ++c)
        AddLine(Bin(c, r), x0, y0, x1, y1, pen);
    }
  }

  void Ellipse(int x1, int y1, int x2, int y2, const Box& box, std::uint32_t pen,
               std::uint32_t brush) {
    if (!Visible(box)) return;
    const i64 w = box.r - box.l, h = box.b - box.t;
    if (pen == brush && w <= kSmall && h <= kSmall && SolidShape(w, h)) {
      // A marker: its row table is looked up now, so the tile only stamps it.
      const auto l = static_cast<std::int32_t>(box.l), t = static_cast<std::int32_t>(box.t);
      const i64 c0 = Col(box.l), c1 = Col(box.r - 1), r0 = Row(box.t), r1 = Row(box.b - 1);
      if (c0 == c1 && r0 == r1) return AddSolid(Bin(c0, r0), l, t, m_solidIndex, pen);
      for (i64 r = r0; r <= r1; ++r)
        for (i64 c = c0; c <= c1; ++c) AddSolid(Bin(c, r), l, t, m_solidIndex, pen);
      return;
    }
    const std::uint32_t rec[6] = {kEllipse | pen, brush, Word(x1), Word(y1), Word(x2), Word(y2)};
    AddBox(rec, box);
  }

  void Arc(int x1, int y1, int x2, int y2, const Box& box, const Rays& rays, std::uint32_t pen) {
    if (!Visible(box)) return;
    const auto index = static_cast<std::uint32_t>(m_rays.size());
    m_rays.push_back(rays);
    const std::uint32_t rec[6] = {kArc | pen, index, Word(x1), Word(y1), Word(x2), Word(y2)};
    AddBox(rec, box);
  }

  // Draws the queued calls into the image s (the one they were queued for; all black
  // when black is set) tile by tile, each tile in place. The queue is left as it was.
  void RunInPlace(const Surface& s, bool black) const {
    for (i64 r = 0; r < m_rows; ++r) {
      for (i64 c = 0; c < m_cols; ++c) {
        const i64 x0 = c << m_sx, y0 = r << m_sy;
        const Surface tile{s.p + y0 * s.stride + x0, std::min(m_w - x0, i64{1} << m_sx),
                           std::min(m_h - y0, i64{1} << m_sy), s.stride};
        if (black)
          for (i64 y = 0; y < tile.h; ++y)
            std::memset(tile.p + y * tile.stride, 0,
                        static_cast<std::size_t>(tile.w) * sizeof *s.p);
        const CBin& bin = Bin(c, r);
        DrawBin(tile, x0, y0, bin.words.data(), bin.words.data() + bin.size);
      }
    }
  }

  // Draws the queued calls over the image s as RunInPlace would, but in a scratch tile
  // that stays in the cache, and hands each finished tile to done(x0, y0, tile): the
  // pixels of columns x0 .. and rows y0 .. of the image; a tile without calls is handed
  // over as the image's own pixels, or with a null p when all black. Only the tiles that
  // meet columns cx0 .. cx1-1 and rows cy0 .. cy1-1 are drawn; s is left as it was.
  template <class Done>
  void RunOut(const Surface& s, bool black, i64 cx0, i64 cy0, i64 cx1, i64 cy1, Done&& done) {
    const i64 tw = i64{1} << m_sx, th = i64{1} << m_sy;
    if (m_scratch.size() < static_cast<std::size_t>(tw * th))
      m_scratch.resize(static_cast<std::size_t>(tw * th));
    for (i64 r = std::max<i64>(cy0, 0) >> m_sy; r < m_rows && (r << m_sy) < cy1; ++r) {
      for (i64 c = std::max<i64>(cx0, 0) >> m_sx; c < m_cols && (c << m_sx) < cx1; ++c) {
        const i64 x0 = c << m_sx, y0 = r << m_sy;
        const i64 w = std::min(m_w - x0, tw), h = std::min(m_h - y0, th);
        const CBin& bin = Bin(c, r);
        if (bin.size == 0) {
          done(x0, y0, Surface{black ? nullptr : s.p + y0 * s.stride + x0, w, h, s.stride});
          continue;
        }
        const Surface tile{m_scratch.data(), w, h, static_cast<std::ptrdiff_t>(tw)};
        const std::size_t rowBytes = static_cast<std::size_t>(w) * sizeof *s.p;
        for (i64 y = 0; y < h; ++y) {
          if (black)
            std::memset(tile.p + y * tile.stride, 0, rowBytes);
          else
            std::memcpy(tile.p + y * tile.stride, s.p + (y0 + y) * s.stride + x0, rowBytes);
        }
        DrawBin(tile, x0, y0, bin.words.data(), bin.words.data() + bin.size);
        done(x0, y0, tile);
      }
    }
  }

  void Clear() {
    for (auto& bin : m_bins) bin.Clear();
    m_words = 0;
    m_rays.clear();
  }

 private:
  // The record kinds, above the 24-bit colour of the first word.
  enum : std::uint32_t {
    kPoly = 0,            // colour, n, x0, y0, then n points: n lines joined end to end
    kSolid = 1u << 24,    // colour, n, shape, then n corners: small one-colour ellipses
    kEllipse = 2u << 24,  // pen, brush, the box corners as given
    kArc = 3u << 24,      // pen, rays, the box corners as given
    kKindBits = 0xFFu << 24,
    kColourBits = 0xFFFFFFu
  };
  static constexpr std::size_t kNoRun = ~std::size_t{0};

  struct CBin {
    std::vector<std::uint32_t> words;  // its size is the room; `size` words are used
    std::size_t size = 0;
    std::size_t run = kNoRun;  // the count word of the run that may be continued
    std::uint32_t runHead = 0;
    std::int32_t lastX = 0, lastY = 0;  // a line run's last point
    std::uint32_t runShape = 0;

    std::uint32_t* Grow(std::size_t n) {
      if (size + n > words.size()) words.resize(std::max<std::size_t>(2 * words.size(), 1024));
      std::uint32_t* p = words.data() + size;
      size += n;
      return p;
    }
    void Clear() {
      size = 0;
      run = kNoRun;
    }
  };

  // Whether a w x h box has a row table; the last size asked is remembered, since the
  // markers all have one.
  bool SolidShape(i64 w, i64 h) {
    if (w != m_solidW || h != m_solidH) {
      m_solidW = w;
      m_solidH = h;
      m_solidOk = Small(static_cast<int>(w), static_cast<int>(h)).ok;
      m_solidIndex =
          static_cast<std::uint32_t>(SmallIndex(static_cast<int>(w), static_cast<int>(h)));
    }
    return m_solidOk;
  }

  static std::uint32_t Word(std::int32_t v) { return static_cast<std::uint32_t>(v); }
  static std::int32_t Int(std::uint32_t w) { return static_cast<std::int32_t>(w); }

  // The tile column and row of a pixel coordinate, clamped to the image.
  i64 Col(i64 x) const { return std::clamp<i64>(x, 0, m_w - 1) >> m_sx; }
  i64 Row(i64 y) const { return std::clamp<i64>(y, 0, m_h - 1) >> m_sy; }
  i64 ColOf(double x) const {
    return x <= 0                              ? 0
           : x >= static_cast<double>(m_w - 1) ? (m_w - 1) >> m_sx
                                               : static_cast<i64>(x) >> m_sx;
  }
  CBin& Bin(i64 c, i64 r) { return m_bins[static_cast<std::size_t>(r * m_cols + c)]; }
  const CBin& Bin(i64 c, i64 r) const { return m_bins[static_cast<std::size_t>(r * m_cols + c)]; }

  bool Visible(const Box& b) const { return b.r > 0 && b.l < m_w && b.b > 0 && b.t < m_h; }

  void AddLine(CBin& bin, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
               std::uint32_t pen) {
    const std::uint32_t head = kPoly | pen;
    if (bin.run != kNoRun && bin.runHead == head && bin.lastX == x0 && bin.lastY == y0) {
      // The line goes on from the run's last point: one more point.
      std::uint32_t* p = bin.Grow(2);
      p[0] = Word(x1);
      p[1] = Word(y1);
      ++bin.words[bin.run];
      m_words += 2;
    } else {
      std::uint32_t* p = bin.Grow(6);
      p[0] = head;
      p[1] = 1;
      p[2] = Word(x0);
      p[3] = Word(y0);
      p[4] = Word(x1);
      p[5] = Word(y1);
      bin.run = static_cast<std::size_t>(p + 1 - bin.words.data());
      bin.runHead = head;
      m_words += 6;
    }
    bin.lastX = x1;
    bin.lastY = y1;
  }

  void AddSolid(CBin& bin, std::int32_t l, std::int32_t t, std::uint32_t shape,
                std::uint32_t colour) {
    const std::uint32_t head = kSolid | colour;
    if (bin.run != kNoRun && bin.runHead == head && bin.runShape == shape) {
      std::uint32_t* p = bin.Grow(2);
      p[0] = Word(l);
      p[1] = Word(t);
      ++bin.words[bin.run];
      m_words += 2;
      return;
    }
    std::uint32_t* p = bin.Grow(5);
    p[0] = head;
    p[1] = 1;
    p[2] = shape;
    p[3] = Word(l);
    p[4] = Word(t);
    bin.run = static_cast<std::size_t>(p + 1 - bin.words.data());
    bin.runHead = head;
    bin.runShape = shape;
    m_words += 5;
  }

  void AddBox(const std::uint32_t (&rec)[6], const Box& box) {
    const i64 c0 = Col(box.l), c1 = Col(box.r - 1), r0 = Row(box.t), r1 = Row(box.b - 1);
    for (i64 r = r0; r <= r1; ++r)
      for (i64 c = c0; c <= c1; ++c) {
        CBin& bin = Bin(c, r);
        std::memcpy(bin.Grow(6), rec, sizeof rec);
        bin.run = kNoRun;
        m_words += 6;
      }
  }

  void DrawBin(const Surface& tile, i64 x0, i64 y0, const std::uint32_t* w,
               const std::uint32_t* end) const {
    while (w < end) {
      const std::uint32_t colour = w[0] & kColourBits, kind = w[0] & kKindBits;
      if (kind == kPoly) {
        const std::uint32_t n = w[1];
        const std::uint32_t* p = w + 2;
        i64 px = Int(p[0]) - x0, py = Int(p[1]) - y0;
        for (std::uint32_t i = 1; i <= n; ++i) {
          const i64 qx = Int(p[2 * i]) - x0, qy = Int(p[2 * i + 1]) - y0;
          DrawLine(tile, px, py, qx, qy, colour);
          px = qx;
          py = qy;
        }
        w += 4 + 2 * std::size_t{n};
      } else if (kind == kSolid) {
        const std::uint32_t n = w[1];
        const int shapeIndex = static_cast<int>(w[2]);
        const i64 sw = shapeIndex / kSmall + 1, sh = shapeIndex % kSmall + 1;
        // This thread's table (built when missing): a queue may be drawn on another.
        const SmallShape& shape = Small(static_cast<int>(sw), static_cast<int>(sh));
        const std::uint32_t* p = w + 3;
        // The row table of the run's shape, read once for all its markers.
        int from[kSmall], to[kSmall];
        for (int j = 0; j < sh; ++j) {
          from[j] = shape.rows[j].x0;
          to[j] = shape.rows[j].x1 - 3;
        }
        const std::uint32_t q[4] = {colour, colour, colour, colour};
        for (std::uint32_t i = 0; i < n; ++i) {
          const i64 l = Int(p[2 * i]) - x0, t = Int(p[2 * i + 1]) - y0;
          if (l < 0 || t < 0 || l + sw > tile.w || t + sh > tile.h) {
            Stamp<true>(tile, shape, Box{l, t, l + sw, t + sh}, true, colour, colour);
          } else if (shape.midRows) {
            std::uint32_t* row = tile.p + t * tile.stride + l;
            for (int j = 0; j < sh; ++j, row += tile.stride) {
              if (from[j] > to[j] + 3) continue;
              std::memcpy(row + from[j], q, sizeof q);
              std::memcpy(row + to[j], q, sizeof q);
            }
          } else {
            StampSolid(tile, shape, l, t, static_cast<int>(sh), colour);
          }
        }
        w += 3 + 2 * std::size_t{n};
      } else {
        Box box = MakeBox(Int(w[2]), Int(w[3]), Int(w[4]), Int(w[5]));
        box.l -= x0;
        box.r -= x0;
        box.t -= y0;
        box.b -= y0;
        if (kind == kEllipse)
          DrawEllipse(tile, box, colour, w[1]);
        else
          DrawArc(tile, box, m_rays[w[1]], colour);
        w += 6;
      }
    }
  }

  i64 m_solidW = 0, m_solidH = 0;
  bool m_solidOk = false;
  std::uint32_t m_solidIndex = 0;
  i64 m_w = 0, m_h = 0, m_cols = 1, m_rows = 1;
  int m_sx = 0, m_sy = 0;
  std::size_t m_words = 0;  // words queued
  std::vector<Rays> m_rays;
  std::vector<CBin> m_bins;              // per tile, the calls that may reach it
  std::vector<std::uint32_t> m_scratch;  // the tile being drawn
};

namespace {
// Copies rows of pixels. Into a large image the copy streams past the cache: the
// destination is not read first, and the tile just drawn stays where it is.
void CopyPixels(std::uint32_t* dst, std::ptrdiff_t dstStride, const std::uint32_t* src,
                std::ptrdiff_t srcStride, i64 w, i64 h, bool stream) {
  const std::size_t bytes = static_cast<std::size_t>(w) * sizeof *dst;
#if defined(__SSE2__)
  if (stream && w >= 16) {
    for (i64 y = 0; y < h; ++y) {
      std::uint32_t* d = dst + y * dstStride;
      const std::uint32_t* p = src + y * srcStride;
      i64 x = 0;
      for (; x < w && (reinterpret_cast<std::uintptr_t>(d + x) & 15) != 0; ++x) d[x] = p[x];
      for (; x + 4 <= w; x += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(d + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x)));
      for (; x < w; ++x) d[x] = p[x];
    }
    _mm_sfence();
    return;
  }
#else
  (void)stream;
#endif
  for (i64 y = 0; y < h; ++y) std::memcpy(dst + y * dstStride, src + y * srcStride, bytes);
}

// Reachable through the thread's slot, it is no leak.
CRasterQueue*& SpareQueue() {
  static thread_local CRasterQueue* spare = nullptr;
  return spare;
}

// Hands a queue that is no longer needed to the next device.
void DropQueue(std::unique_ptr<CRasterQueue>& queue) {
  if (!queue) return;
  queue->Clear();
  CRasterQueue*& spare = SpareQueue();
  if (!spare)
    spare = queue.release();
  else
    queue.reset();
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
    if (m_device) m_device->DetachBitmap(false);
    DropQueue(m_queue);
  }
  CRasterDevice::PixelBuffer m_pixels;
  const int m_w;
  const int m_h;
  // The image is m_pixels (or all black while m_black is set) with the calls of m_queue
  // drawn over it: a bitmap leaves its device as it was drawn, not yet rasterised.
  bool m_black = true;
  std::unique_ptr<CRasterQueue> m_queue;
  CRasterDevice* m_device = nullptr;
};

bool CRasterDevice::IsValidImageSize(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         std::int64_t{width} * height <= kMaxPixels;
}

namespace {
// A paint makes and frees an image of the window's size every time. The last large one
// freed is kept for the next (the memory stays mapped, so the next paint takes no page
// faults); reachable through the thread's slot, it is no leak.
constexpr std::size_t kKeepBytes = std::size_t{1} << 20;
struct SpareImage {
  std::uint32_t* p;
  std::size_t bytes;
};
SpareImage& Spare() {
  static thread_local SpareImage spare{nullptr, 0};
  return spare;
}
}  // namespace

void CRasterDevice::FreePixels::operator()(std::uint32_t* p) const {
  if (bytes < kKeepBytes) return std::free(p);
  SpareImage& spare = Spare();
  std::free(spare.p);
  spare = SpareImage{p, bytes};
}

namespace {
// Uninitialised: the owner writes its black when it first draws or is read.
CRasterDevice::PixelBuffer NewImage(int width, int height) {
  if (!CRasterDevice::IsValidImageSize(width, height)) return nullptr;
  const std::size_t bytes =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(std::uint32_t);
  SpareImage& spare = Spare();
  void* p = nullptr;
  if (spare.p && spare.bytes == bytes) {
    p = spare.p;
    spare = SpareImage{nullptr, 0};
  } else {
    p = std::malloc(bytes);
  }
  return CRasterDevice::PixelBuffer(static_cast<std::uint32_t*>(p),
                                    CRasterDevice::FreePixels{bytes});
}
}  // namespace

CRasterDevice::CRasterDevice() : m_offScreen(true) {}

CRasterDevice::CRasterDevice(int width, int height) {
  m_owned = NewImage(width, height);
  if (m_owned) {
    SetSurface(m_owned.get(), width, height, width);
    m_black = true;
  }
}

CRasterDevice::CRasterDevice(std::uint32_t* pixels, int width, int height, int stride)
    : m_tileSize(0) {
  if (pixels && width > 0 && height > 0 && stride >= width)
    SetSurface(pixels, width, height, stride);
}

CRasterDevice::~CRasterDevice() {
  DetachBitmap();
  ReleaseQueue();  // a target's own image: nothing can read it any more
}

void CRasterDevice::SetSurface(std::uint32_t* pixels, int width, int height,
                               std::ptrdiff_t stride) {
  m_pixels = pixels;
  m_width = pixels ? width : 0;
  m_height = pixels ? height : 0;
  m_stride = pixels ? stride : 0;
  m_black = false;
  ConfigureTiles();
}

void CRasterDevice::ConfigureTiles() {
  m_tileShiftX = m_tileShiftY = -1;
  if (!m_pixels || m_tileSize == 0) return;
  if (m_tileSize < 0) {
    // One tile: nothing to gain.
    if (m_width <= (1 << kTileShiftX) && m_height <= (1 << kTileShiftY)) return;
    m_tileShiftX = kTileShiftX;
    m_tileShiftY = kTileShiftY;
    return;
  }
  int shift = 0;
  while (shift < 15 && (1 << (shift + 1)) <= m_tileSize) ++shift;
  m_tileShiftX = m_tileShiftY = shift;
}

void CRasterDevice::SetTileSize(int size) {
  SyncPixels();
  m_tileSize = size < 0 ? kAutoTiles : size;
  ConfigureTiles();
}

// A paint makes a new off-screen device each time; the queue's memory (megabytes for a
// large drawing) passes from one to the next instead of being grown and faulted in again.

CRasterQueue* CRasterDevice::Queue() {
  if (m_tileShiftX < 0) return nullptr;  // drawn at once
  if (!m_queue) {
    // A new image queues from its first call. One already drawn takes the calls at once
    // until this many come between two reads: a few thousand scattered calls cost less
    // drawn directly than passing every tile of the image once more. (A tile size set
    // by hand queues every call.)
    const i64 direct = std::max<i64>(4096, i64{m_width} * m_height / 64);
    if (m_tileSize < 0 && !m_black && ++m_direct <= direct) return nullptr;
    CRasterQueue*& spare = SpareQueue();
    m_queue.reset(spare ? spare : new (std::nothrow) CRasterQueue());
    spare = nullptr;
    if (!m_queue) return nullptr;  // no memory: the call is drawn at once
    m_queue->Reset(m_width, m_height, m_tileShiftX, m_tileShiftY);
  }
  return m_queue.get();
}

void CRasterDevice::ReleaseQueue() { DropQueue(m_queue); }

void CRasterDevice::RunQueue() {
  if (!m_queue) return;
  if (!m_queue->Empty()) {
    const Surface s{m_pixels, m_width, m_height, m_stride};
    m_queue->RunInPlace(s, m_black);
    m_black = false;
  }
  ReleaseQueue();
}

void CRasterDevice::SyncPixels() const {
  auto* self = const_cast<CRasterDevice*>(this);
  self->RunQueue();
  if (m_black) {
    for (i64 y = 0; y < m_height; ++y)
      std::memset(m_pixels + y * m_stride, 0, static_cast<std::size_t>(m_width) * sizeof *m_pixels);
    m_black = false;
  }
  m_direct = 0;
}

void CRasterDevice::AttachBitmap(CRasterBitmap* bitmap) {
  if (bitmap == m_bitmap) return;
  DetachBitmap();
  if (!bitmap) return;
  if (bitmap->m_device) bitmap->m_device->DetachBitmap();
  bitmap->m_device = this;
  m_bitmap = bitmap;
  SetSurface(bitmap->m_pixels.get(), bitmap->m_w, bitmap->m_h, bitmap->m_w);
  m_black = bitmap->m_black;
  m_queue = std::move(bitmap->m_queue);
}

void CRasterDevice::DetachBitmap(bool keep) {
  if (!m_bitmap) return;
  if (keep) {
    m_bitmap->m_black = m_black;
    m_bitmap->m_queue = std::move(m_queue);
  }
  ReleaseQueue();
  m_bitmap->m_device = nullptr;
  m_bitmap = nullptr;
  SetSurface(nullptr, 0, 0, 0);
}

const std::uint32_t* CRasterDevice::Pixels() const {
  SyncPixels();
  return m_pixels;
}

std::uint32_t CRasterDevice::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  if (m_queue) SyncPixels();
  if (m_black) return 0;
  return m_pixels[y * m_stride + x];
}

void CRasterDevice::Fill(std::uint32_t rgb) {
  // Every pixel is overwritten: the queued calls and the pending black no longer matter.
  ReleaseQueue();
  m_black = false;
  const Surface s{m_pixels, m_width, m_height, m_stride};
  for (i64 y = 0; y < s.h; ++y) Span(s, y, 0, s.w - 1, rgb);
}

std::unique_ptr<CDCDevice> CRasterDevice::CreateCompatible() {
  return std::unique_ptr<CDCDevice>(new (std::nothrow) CRasterDevice());
}

std::unique_ptr<CBitmapData> CRasterDevice::CreateBitmap(int w, int h) {
  auto pixels = NewImage(w, h);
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
  const int x0 = m_x, y0 = m_y;
  m_x = x;
  m_y = y;
  if (CRasterQueue* q = m_queue ? m_queue.get() : Queue()) {
    q->Line(x0, y0, x, y, m_pen);
    if (q->Full()) RunQueue();
    return;
  }
  PrepareImmediate();
  DrawLine(Surface{m_pixels, m_width, m_height, m_stride}, x0, y0, x, y, m_pen);
}

void CRasterDevice::Ellipse(int x1, int y1, int x2, int y2) {
  const Box box = MakeBox(x1, y1, x2, y2);
  if (CRasterQueue* q = m_queue ? m_queue.get() : Queue()) {
    q->Ellipse(x1, y1, x2, y2, box, m_pen, m_brush);
    if (q->Full()) RunQueue();
    return;
  }
  PrepareImmediate();
  DrawEllipse(Surface{m_pixels, m_width, m_height, m_stride}, box, m_pen, m_brush);
}

void CRasterDevice::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const Box box = MakeBox(x1, y1, x2, y2);
  const Rays rays = MakeRays(box, x3, y3, x4, y4);
  if (CRasterQueue* q = m_queue ? m_queue.get() : Queue()) {
    q->Arc(x1, y1, x2, y2, box, rays, m_pen);
    if (q->Full()) RunQueue();
    return;
  }
  PrepareImmediate();
  DrawArc(Surface{m_pixels, m_width, m_height, m_stride}, box, rays, m_pen);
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

  // This image first gets what was drawn into it before the copy; a copy from another
  // image over all of it makes its pending black moot.
  RunQueue();
  if (m_black) {
    if (from != this && cw == m_width && ch == m_height)
      m_black = false;
    else
      SyncPixels();
  }
  std::uint32_t* dst0 = m_pixels + dy * m_stride + dx;
  auto copyRows = [&](i64 r0, i64 r1) {  // source rows sy + r0 .. sy + r1 - 1
    const std::uint32_t* src0 = from->m_pixels + sy * from->m_stride + sx;
    for (i64 r = r0; r < r1; ++r)
      std::memmove(dst0 + r * m_stride, src0 + r * from->m_stride, bytes);
  };

  if (from != this) {
    const auto* fromEnd = from->m_pixels + (from->m_height - 1) * from->m_stride + from->m_width;
    const auto* dstEnd = dst0 + (ch - 1) * m_stride + cw;
    const bool apart = std::less<const std::uint32_t*>()(dstEnd, from->m_pixels) ||
                       !std::less<const std::uint32_t*>()(dst0, fromEnd);
    if (apart && from->m_queue && !from->m_queue->Empty()) {
      // Each tile of the source is drawn and copied out while it is in the cache; the
      // source keeps its queue, so its own pixels need never be written (a paint's image
      // is released right after the copy).
      const Surface s{from->m_pixels, from->m_width, from->m_height, from->m_stride};
      const bool stream = cw * ch >= (i64{1} << 20);
      from->m_queue->RunOut(s, from->m_black, sx, sy, sx + cw, sy + ch,
                            [&](i64 x0, i64 y0, const Surface& t) {
                              const i64 a = std::max(x0, sx), b = std::min(x0 + t.w, sx + cw);
                              const i64 top = std::max(y0, sy), end = std::min(y0 + t.h, sy + ch);
                              if (a >= b || top >= end) return;
                              std::uint32_t* d = dst0 + (top - sy) * m_stride + (a - sx);
                              if (!t.p) {  // black
                                for (i64 y = top; y < end; ++y)
                                  std::memset(d + (y - top) * m_stride, 0,
                                              static_cast<std::size_t>(b - a) * sizeof *d);
                                return;
                              }
                              CopyPixels(d, m_stride, t.p + (top - y0) * t.stride + (a - x0),
                                         t.stride, b - a, end - top, stream);
                            });
      return true;
    }
    from->m_direct = 0;
    if (apart && from->m_black) {  // a black source: nothing to read
      for (i64 r = 0; r < ch; ++r) std::memset(dst0 + r * m_stride, 0, bytes);
      return true;
    }
    from->SyncPixels();
  }
  // Within one image a copy downwards runs bottom-up so no row is overwritten first.
  const std::uint32_t* src0 = from->m_pixels + sy * from->m_stride + sx;
  if (std::greater<const std::uint32_t*>()(dst0, src0)) {
    for (i64 r = ch - 1; r >= 0; --r)
      std::memmove(dst0 + r * m_stride, src0 + r * from->m_stride, bytes);
  } else {
    copyRows(0, ch);
  }
  return true;
}

void CRasterDevice::OnDelete() { DetachBitmap(); }
