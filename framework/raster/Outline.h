#pragma once
// The outline of the ellipse inscribed in a box, shared by the arcs, the filled discs
// and the marker tables: which pixels it sets, walked column by column where it is flat
// and row by row where it is steep.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/raster/Surface.h"

namespace raster {

// Ellipses. Coordinates here are pixel indices (pixel k centred at k). The centre and
// the semi-axes are integers or halves, exact in double for any int box; an offset u
// from the centre runs over the lattice fx + k (fx = 0 or 0.5), v over fy + k.

// The box of pixels l .. r-1, t .. b-1 (never empty: a zero extent counts as one).
struct Box {
  i64 l, t, r, b;
};

inline Box MakeBox(int x1, int y1, int x2, int y2) {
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

inline Geo MakeGeo(const Box& box) {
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

inline Parts Split(const Geo& g) {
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
void FillInside(const Surface& s, const Geo& g, std::uint32_t c);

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

}  // namespace raster
