#include "geometry/SplineCurve.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/Trunc.h"

// The curve's points are bit-exact: each formula runs in double from stored floats and is
// rounded once when stored. x86-64 SSE2 has no excess precision and the build turns
// contraction off, so nothing but these casts decides a result.
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "the spline arithmetic needs FLT_EVAL_METHOD == 0 (no excess precision)"
#endif

const float g_splineStep = 100.0f;

namespace {

constexpr int kSweeps = 10;

#if defined(__SSE2__)
// Trunc of both lanes, in the low two 32-bit lanes: the conversion's out-of-range value
// (the 32-bit minimum) is right below the range and for -inf; above it, the maximum; NaN
// gives 0.
inline __m128i TruncPair(__m128d v) {
  const __m128i t = _mm_cvttpd_epi32(v);
  const __m128i high =
      _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpge_pd(v, _mm_set1_pd(2147483647.0))), 0x08);
  const __m128i nan = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpunord_pd(v, v)), 0x08);
  const __m128i sat =
      _mm_or_si128(_mm_andnot_si128(high, t), _mm_and_si128(high, _mm_set1_epi32(0x7FFFFFFF)));
  return _mm_andnot_si128(nan, sat);
}
#endif

// Length of a chord: products, sum and root in double, stored as a float.
float ChordLength(float cx, float cy) {
  return static_cast<float>(std::sqrt(static_cast<double>(cx) * static_cast<double>(cx) +
                                      static_cast<double>(cy) * static_cast<double>(cy)));
}

// A doubled fit point has a zero chord, which makes a ratio of 0, infinity or NaN and
// then a zero diagonal. Ratio 1 keeps the solve finite; the doubled span still collapses
// onto its point, so the user sees the point repeated, never a jump.
float ChordRatio(float prevLen, float len) {
  const float r = static_cast<float>(static_cast<double>(prevLen) / static_cast<double>(len));
  return std::isnormal(r) ? r : 1.0f;
}

// One Jacobi row for the x and y systems together; they share their diagonals, so both
// lanes divide by the same d (the compiler packs the pair into one two-lane operation,
// lane for lane the same IEEE arithmetic as two scalar ones).
inline void Row(const float* b, double lo, const float* pm, double d, double up, const float* pp,
                float* out) {
  const double bx = b[0], by = b[1];
  const double mx = pm[0], my = pm[1];
  const double px = pp[0], py = pp[1];
  const double rx = ((bx - lo * mx) - up * px) / d;
  const double ry = ((by - lo * my) - up * py) / d;
  out[0] = static_cast<float>(rx);
  out[1] = static_cast<float>(ry);
}

// One Jacobi sweep over interleaved (x, y) pairs: b, prev and out hold x at 2i and y at
// 2i + 1. It reads only the previous sweep's values.
void Sweep(const float* b, const float* lower, const float* diag, const float* upper,
           const float* prev, float* out, std::int32_t n) {
  {
    const double up = upper[0], d = diag[0];
    const double rx = (static_cast<double>(b[0]) - up * static_cast<double>(prev[2])) / d;
    const double ry = (static_cast<double>(b[1]) - up * static_cast<double>(prev[3])) / d;
    out[0] = static_cast<float>(rx);
    out[1] = static_cast<float>(ry);
  }
  for (std::int32_t j = 1; j <= n - 2; ++j) {
    Row(b + 2 * j, lower[j], prev + 2 * (j - 1), diag[j], upper[j], prev + 2 * (j + 1),
        out + 2 * j);
  }
  {
    const std::int32_t j = n - 1;
    const double lo = lower[j], d = diag[j];
    const double rx =
        (static_cast<double>(b[2 * j]) - lo * static_cast<double>(prev[2 * j - 2])) / d;
    const double ry =
        (static_cast<double>(b[2 * j + 1]) - lo * static_cast<double>(prev[2 * j - 1])) / d;
    out[2 * j] = static_cast<float>(rx);
    out[2 * j + 1] = static_cast<float>(ry);
  }
}

// Solves the system for the right-hand sides x and y (y may be x) and leaves the results
// in them: start values, then exactly ten sweeps with no convergence test. Swapping the
// two arrays stands for copying cur into prev. scratch holds 6 * n floats.
void SolvePair(float* x, float* y, const float* lower, const float* diag, const float* upper,
               float* scratch, std::int32_t n) {
  float* b = scratch;
  float* prev = scratch + 2 * n;
  float* cur = scratch + 4 * n;
  for (std::int32_t i = 0; i < n; ++i) {
    b[2 * i] = x[i];
    b[2 * i + 1] = y[i];
    const double d = diag[i];
    prev[2 * i] = static_cast<float>(static_cast<double>(x[i]) / d);
    prev[2 * i + 1] = static_cast<float>(static_cast<double>(y[i]) / d);
  }
  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    Sweep(b, lower, diag, upper, prev, cur, n);
    std::swap(prev, cur);
  }
  for (std::int32_t i = 0; i < n; ++i) {
    x[i] = prev[2 * i];
    y[i] = prev[2 * i + 1];
  }
}

}  // namespace

void CCurveSegment::Set(float chordX, float chordY, float startTanX, float startTanY, float endTanX,
                        float endTanY) {
  this->chordX = chordX;
  this->chordY = chordY;
  this->startTanX = startTanX;
  this->startTanY = startTanY;
  this->endTanX = endTanX;
  this->endTanY = endTanY;
  // The step count is bounded by 2^31 / 100, also for a saturated chord.
  stepCount = Trunc(static_cast<double>(Extent()) / static_cast<double>(g_splineStep));
}

std::int64_t CCurveSegment::Extent() const {
  // In 64 bits, so a chord that saturates to the 32-bit minimum has a magnitude too.
  std::int64_t ax = Trunc(chordX);
  std::int64_t ay = Trunc(chordY);
  if (ax < 0) ax = -ax;
  if (ay < 0) ay = -ay;
  return ax > ay ? ax : ay;
}

void CCurveSegment::Emit(float x0, float y0, SplinePoint* out, std::int32_t* count,
                         std::int32_t capacity) {
  if (stepCount == 0) stepCount = 1;
  std::int32_t c = *count;
  if (c < 0 || c >= capacity) return;
  out[c].x = Trunc(x0);
  out[c].y = Trunc(y0);
  ++c;
  // Stop sampling where the buffer ends: a huge chord must not run millions of samples
  // that could never be stored.
  std::int32_t last = stepCount;
  if (last > capacity - c) last = capacity - c;
  const double step = 1.0 / static_cast<double>(stepCount);
  const double x0d = x0, y0d = y0;
  const double cx = chordX, cy = chordY;
  const double stx = startTanX, sty = startTanY, etx = endTanX, ety = endTanY;
  std::int32_t k = 1;
#if defined(__SSE2__)
  // Two samples at a time, one per lane: each lane runs the scalar loop's operations in
  // the same order with the same roundings (the float stores are the packed
  // double-to-float conversions), so the points are the same bits.
  {
    const __m128d vStep = _mm_set1_pd(step), one = _mm_set1_pd(1.0), two = _mm_set1_pd(2.0);
    const __m128d three = _mm_set1_pd(3.0);
    const __m128d vx0 = _mm_set1_pd(x0d), vy0 = _mm_set1_pd(y0d);
    const __m128d vcx = _mm_set1_pd(cx), vcy = _mm_set1_pd(cy);
    const __m128d vstx = _mm_set1_pd(stx), vsty = _mm_set1_pd(sty);
    const __m128d vetx = _mm_set1_pd(etx), vety = _mm_set1_pd(ety);
    auto toFloat = [](__m128d v) { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); };
    __m128d kk = _mm_set_pd(2.0, 1.0);  // k and k + 1
    for (; k + 1 <= last; k += 2) {
      const __m128d sw = _mm_mul_pd(vStep, kk);
      const __m128d s = toFloat(sw);
      const __m128d sm1 = _mm_sub_pd(s, one);
      const __m128d h01 =
          toFloat(_mm_mul_pd(_mm_mul_pd(sw, s), _mm_sub_pd(three, _mm_mul_pd(two, s))));
      const __m128d h10 = toFloat(_mm_mul_pd(_mm_mul_pd(sm1, s), sm1));
      const __m128d h11 = toFloat(_mm_mul_pd(_mm_mul_pd(s, s), sm1));
      const __m128d px =
          _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(h01, vcx), vx0), _mm_mul_pd(h10, vstx)),
                     _mm_mul_pd(h11, vetx));
      const __m128d py =
          _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(h01, vcy), vy0), _mm_mul_pd(h10, vsty)),
                     _mm_mul_pd(h11, vety));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c),
                       _mm_unpacklo_epi32(TruncPair(px), TruncPair(py)));
      c += 2;
      kk = _mm_add_pd(kk, two);
    }
  }
#endif
  for (; k <= last; ++k) {
    const double sw = step * static_cast<double>(k);  // s before rounding
    const double s = static_cast<float>(sw);
    const double h01 = static_cast<float>((sw * s) * (3.0 - 2.0 * s));
    const double h10 = static_cast<float>(((s - 1.0) * s) * (s - 1.0));
    const double h11 = static_cast<float>((s * s) * (s - 1.0));
    // The sums stay in double up to the truncation.
    out[c].x = Trunc(((h01 * cx + x0d) + h10 * stx) + h11 * etx);
    out[c].y = Trunc(((h01 * cy + y0d) + h10 * sty) + h11 * ety);
    ++c;
  }
  *count = c;
}

CSplineCurve::CSplineCurve(const float* xs, const float* ys, std::int32_t count)
    : pointCount(count > 0 ? count : 0) {
  const std::size_t n = static_cast<std::size_t>(pointCount);
  float* block = m_inline;
  if (pointCount > kInlinePoints) block = m_heap = new float[kArrays * n];
  float** arrays[] = {&ptX,     &ptY,        &chordX,    &chordY,   &tanX,      &tanY,     &endTanX,
                      &endTanY, &chordRatio, &lowerDiag, &mainDiag, &upperDiag, &m_scratch};
  // m_scratch takes the last six slices: the solver's interleaved b, prev and cur.
  for (float** a : arrays) {
    *a = block;
    block += n;
  }
  if (n > 0) {
    std::memcpy(ptX, xs, n * sizeof(float));
    std::memcpy(ptY, ys, n * sizeof(float));
  }
}

CSplineCurve::~CSplineCurve() { delete[] m_heap; }

void CSplineCurve::ComputeTangents() {
  const std::int32_t n = pointCount;
  // Fewer than two fit points have no chord; nothing is computed and nothing is emitted.
  if (n < 2) return;

  for (std::int32_t i = 0; i <= n - 2; ++i) {
    chordX[i] = static_cast<float>(static_cast<double>(ptX[i + 1]) - static_cast<double>(ptX[i]));
    chordY[i] = static_cast<float>(static_cast<double>(ptY[i + 1]) - static_cast<double>(ptY[i]));
  }

  float prevLen = ChordLength(chordX[0], chordY[0]);
  for (std::int32_t i = 0; i <= n - 3; ++i) {
    const float len = ChordLength(chordX[i + 1], chordY[i + 1]);
    chordRatio[i] = ChordRatio(prevLen, len);
    prevLen = len;
  }
  chordRatio[n - 2] = 1.0f;

  for (std::int32_t j = 1; j <= n - 2; ++j) {
    const double r = chordRatio[j - 1];
    lowerDiag[j] = 1.0f;
    mainDiag[j] = static_cast<float>((2.0 * r) * (1.0 + r));
    upperDiag[j] = static_cast<float>((r * r) * static_cast<double>(chordRatio[j]));
  }
  mainDiag[0] = 2.0f;
  upperDiag[0] = chordRatio[0];
  lowerDiag[n - 1] = 1.0f;
  mainDiag[n - 1] = static_cast<float>(2.0 * static_cast<double>(chordRatio[n - 2]));

  for (std::int32_t j = 1; j <= n - 2; ++j) {
    const double r = chordRatio[j - 1];
    tanX[j] = static_cast<float>(
        ((r * r) * static_cast<double>(chordX[j]) + static_cast<double>(chordX[j - 1])) * 3.0);
    tanY[j] = static_cast<float>(
        ((r * r) * static_cast<double>(chordY[j]) + static_cast<double>(chordY[j - 1])) * 3.0);
  }
  tanX[0] = static_cast<float>(3.0 * static_cast<double>(chordX[0]));
  tanY[0] = static_cast<float>(3.0 * static_cast<double>(chordY[0]));
  tanX[n - 1] = static_cast<float>(3.0 * static_cast<double>(chordX[n - 2]));
  tanY[n - 1] = static_cast<float>(3.0 * static_cast<double>(chordY[n - 2]));

  // SolveTridiagonal(tanX), then SolveTridiagonal(tanY), in one pass: the same
  // arithmetic per element, so the same results.
  SolvePair(tanX, tanY, lowerDiag, mainDiag, upperDiag, m_scratch, n);

  for (std::int32_t j = 0; j <= n - 2; ++j) {
    endTanX[j] =
        static_cast<float>(static_cast<double>(chordRatio[j]) * static_cast<double>(tanX[j + 1]));
    endTanY[j] =
        static_cast<float>(static_cast<double>(chordRatio[j]) * static_cast<double>(tanY[j + 1]));
  }
}

void CSplineCurve::SolveTridiagonal(float* b) {
  if (pointCount < 2) return;
  SolvePair(b, b, lowerDiag, mainDiag, upperDiag, m_scratch, pointCount);
}

void CSplineCurve::GeneratePoints(SplinePoint* out, std::int32_t* count, std::int32_t capacity) {
  CCurveSegment segment;
  for (std::int32_t i = 0; i <= pointCount - 2 && *count < capacity; ++i) {
    segment.Set(chordX[i], chordY[i], tanX[i], tanY[i], endTanX[i], endTanY[i]);
    segment.Emit(ptX[i], ptY[i], out, count, capacity);
  }
}

void CSplineCurve::GeneratePointsForScale(SplinePoint* out, std::int32_t* count,
                                          std::int32_t capacity, double scale) {
  // From kFineSamplingScale up no span needs more steps than its own, and a scale that
  // is NaN or not positive has no pixel size: the curve's own sampling either way.
  if (!(scale > 0.0 && scale < kFineSamplingScale)) {
    GeneratePoints(out, count, capacity);
    return;
  }
  const double stepExtent = 8.0 * scale;  // hundredths that 8 pixels span
  CCurveSegment segment;
  for (std::int32_t i = 0; i <= pointCount - 2 && *count < capacity; ++i) {
    segment.Set(chordX[i], chordY[i], tanX[i], tanY[i], endTanX[i], endTanY[i]);
    {
      // ceil in double, then clamped into the 32-bit range before it is converted: a
      // tiny scale asks for more steps than any buffer holds, and Emit stops at the
      // capacity.
      const double want = std::ceil(static_cast<double>(segment.Extent()) / stepExtent);
      if (want > static_cast<double>(segment.stepCount))
        segment.stepCount = want >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(want);
    }
    segment.Emit(ptX[i], ptY[i], out, count, capacity);
  }
}
