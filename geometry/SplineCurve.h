#pragma once
// Cubic interpolation through a spline's fit points, in hundredths of a drawing unit:
// chord-length parametrisation, natural ends, tangents from ten Jacobi sweeps, each
// span sampled once per drawing unit of its larger extent.
#include <cstdint>

// One output point, integer hundredths.
struct SplinePoint {
  std::int32_t x;
  std::int32_t y;
};

extern const float g_splineStep;  // 100.0f: hundredths per sampling step

class CCurveSegment {
 public:
  CCurveSegment() {}
  void Set(float chordX, float chordY, float startTanX, float startTanY, float endTanX,
           float endTanY);
  // The span's larger extent in hundredths, max(|trunc(chordX)|, |trunc(chordY)|), as Set
  // takes it for the step count (64 bits, so a saturated chord has a magnitude too).
  std::int64_t Extent() const;
  // Appends stepCount + 1 points at out[*count] onward, stopping at capacity.
  void Emit(float x0, float y0, SplinePoint* out, std::int32_t* count, std::int32_t capacity);

  float chordX, chordY, startTanX, startTanY, endTanX, endTanY;
  std::int32_t stepCount;
};

class CSplineCurve {
 public:
  // A negative count is taken as 0. Fewer than two fit points make a curve that yields
  // no points.
  CSplineCurve(const float* xs, const float* ys, std::int32_t count);
  ~CSplineCurve();
  CSplineCurve(const CSplineCurve&) = delete;
  CSplineCurve& operator=(const CSplineCurve&) = delete;

  void ComputeTangents();
  void SolveTridiagonal(float* rhs);
  // Appends the curve's points at out[*count] onward and advances *count; never writes
  // at or past out[capacity] (the caller's buffer size).
  void GeneratePoints(SplinePoint* out, std::int32_t* count, std::int32_t capacity);
  // The same curve sampled for a view of `scale` hundredths per pixel: each span takes
  // steps = max(stepCount, ceil(M / (8 * scale))) samples (M its Extent()), so a step
  // spans at most 8 pixels, sample k at s = (1.0 / steps) * k as Emit takes it. A span
  // whose steps equal its stepCount yields exactly GeneratePoints' points; at a scale of
  // kFineSamplingScale or more, and for a scale that is NaN or not positive, every span
  // does. The capacity bounds the work as it does for GeneratePoints (a scale of 1e-300
  // asks for 2^31 - 1 steps a span and stops where the buffer ends).
  void GeneratePointsForScale(SplinePoint* out, std::int32_t* count, std::int32_t capacity,
                              double scale);
  // From this scale up, a span of M hundredths (stepCount = trunc(M / 100) steps) never
  // needs more: M / (8 * 25) <= trunc(M / 100) for M >= 100, and 1 step below.
  static constexpr double kFineSamplingScale = 25.0;

  float* ptX;
  float* ptY;
  float* chordX;
  float* chordY;
  float* tanX;
  float* tanY;
  float* endTanX;
  float* endTanY;
  float* chordRatio;
  float* lowerDiag;
  float* mainDiag;
  float* upperDiag;
  std::int32_t pointCount;

 private:
  // The twelve arrays and the solver's scratch (x and y solved together, interleaved:
  // right-hand sides, previous and current sweep) share one block. A drawing's
  // splines hold at most 128 fit points, so they live inside the object and a paint
  // allocates nothing per spline; longer curves take the block from the heap.
  static constexpr std::int32_t kArrays = 18;
  static constexpr std::int32_t kInlinePoints = 128;
  float* m_scratch;
  float* m_heap = nullptr;
  float m_inline[kArrays * kInlinePoints];
};
