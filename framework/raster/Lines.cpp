// Lines. Step i = 0 .. n-1 along the major axis sets the pixel at minor offset
// off(i) = floor((2 i dMin + dMaj) / (2 dMaj)); the loop keeps the remainder of that
// division in err (shifted by -2 dMaj) so it needs one add and one compare per pixel.
//
// A long shallow line is drawn by runs instead: the steps between two minor steps, t of
// them where t is the least with err + t inc >= 0. After a minor step the remainder is
// e - dec with 0 <= e < inc, so the next run has dec / inc steps, one more when
// e < dec % inc: one compare a run, and each run is one fill of its row.
#include "framework/raster/Lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace raster {
namespace {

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

}  // namespace

void DrawLine(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t c) {
  if (static_cast<std::uint64_t>(x0) < static_cast<std::uint64_t>(s.w) &&
      static_cast<std::uint64_t>(x1) < static_cast<std::uint64_t>(s.w) &&
      static_cast<std::uint64_t>(y0) < static_cast<std::uint64_t>(s.h) &&
      static_cast<std::uint64_t>(y1) < static_cast<std::uint64_t>(s.h))
    LineInside(s, x0, y0, x1, y1, c);
  else
    LineClipped(s, x0, y0, x1, y1, c);
}

}  // namespace raster
