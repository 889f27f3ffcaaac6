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
