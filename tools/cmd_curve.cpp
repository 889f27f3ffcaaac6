// skemlin-cli curve: each spline's interpolated points, as the paint computes them from
// its fit points, independent of any view.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "geometry/SplineCurve.h"
#include "tools/CliLoad.h"
#include "tools/Command.h"
#include "view/EntityCalls.h"
#include "view/KorvaneView.h"
#include "view/ViewRecords.h"

namespace {

// "--scale=S": a finite positive number of hundredths per pixel.
bool ParseScale(const std::string& arg, double* out) {
  // The key includes the '=', so a bare "--scale" fails here and the caller, which tests the
  // shorter prefix, reports it.
  const std::string key = "--scale=";
  if (!arg.starts_with(key)) return false;
  const std::string v = arg.substr(key.size());
  if (v.empty()) return false;
  // strtod never clears errno, so an old ERANGE would otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  const double s = std::strtod(v.c_str(), &end);
  // The end test refuses trailing text: "2x" stops at the x, one short of the end. Zero is refused
  // too, which leaves 0 free to mean that no scale was given.
  if (end != v.c_str() + v.size() || errno == ERANGE || !std::isfinite(s) || !(s > 0.0))
    return false;
  *out = s;
  return true;
}

// Returns 2 for bad arguments, the load's own code when loading fails, and 0 once every spline is
// printed.
int Curve(const std::vector<std::string>& args) {
  std::string path;
  DxfPairing pairing = DxfPairing::Auto;  // as the viewer reads
  double scale = 0.0;                     // 0: the curve's own sampling
  for (const std::string& a : args) {
    if (ParseReadOption(a, &pairing)) continue;
    if (a.starts_with("--scale")) {
      if (ParseScale(a, &scale)) continue;
      std::fprintf(stderr, "skemlin-cli: curve: --scale needs a positive number: '%s'\n",
                   a.c_str());
      return 2;
    }
    // Only a double dash marks an option here, so a name such as "-a.dxf" is taken as the file.
    if (a.starts_with("--") || !path.empty()) {
      std::fprintf(stderr, "skemlin-cli: curve: unexpected argument '%s'\n", a.c_str());
      return 2;
    }
    path = a;
  }
  if (path.empty()) {
    std::fprintf(stderr, "skemlin-cli: curve: no FILE given\n");
    return 2;
  }
  if (int rc = CliLoad(path, pairing); rc != kCliLoadOk) return rc;

  // The paint's buffer and its float fit arrays, filled exactly as it fills them.
  std::vector<SplinePoint> buffer(CKorvaneView::kSplineBufferPoints);
  const std::int32_t capacity = CKorvaneView::kSplineBufferPoints;
  // Both arrays are indexed up to FitCount below, so that count must not exceed kMaxFitPoints.
  float xs[CSpline::kMaxFitPoints];
  float ys[CSpline::kMaxFitPoints];
  const CDxf& d = theDrawing;
  std::string line;
  for (std::int32_t i = 0, n = view_detail::Count(d.splines, d.splineCount); i < n; ++i) {
    const CSpline& r = d.splines[i];
    const std::int32_t fit = view_detail::FitCount(r);
    for (std::int32_t k = 0; k < fit; ++k) {
      // The product is formed in double and narrowed afterwards: 1.25 becomes 125 hundredths as a
      // float.
      xs[k] = view_detail::ToFloat(r.fitX[k] * 100.0);
      ys[k] = view_detail::ToFloat(r.fitY[k] * 100.0);
    }
    CSplineCurve curve(xs, ys, fit);
    curve.ComputeTangents();
    // The buffer is shared by all splines, and count limits the printing to this curve's points,
    // so leftovers from a longer one before it do not show.
    std::int32_t count = 0;
    if (scale > 0.0)
      curve.GeneratePointsForScale(buffer.data(), &count, capacity, scale);
    else
      curve.GeneratePoints(buffer.data(), &count, capacity);
    // Spline 3 with the points (0,0) and (100,50) prints as "3 2: 0,0 100,50"; with no points it
    // prints just "3 0:".
    line = std::to_string(i) + " " + std::to_string(count) + ":";
    for (std::int32_t k = 0; k < count; ++k) {
      line += ' ';
      line += std::to_string(buffer[static_cast<std::size_t>(k)].x);
      line += ',';
      line += std::to_string(buffer[static_cast<std::size_t>(k)].y);
    }
    line += '\n';
    std::fputs(line.c_str(), stdout);
  }
  return 0;
}

}  // namespace

SKEMLIN_COMMAND("curve",
                "curve FILE [--read=tokens|lines|auto] [--scale=S]\n"
                "      loads FILE as the viewer does and prints, for each spline record in\n"
                "      table order, one line: INDEX COUNT: X,Y X,Y ...  the points the\n"
                "      interpolation through its fit points yields, in integer hundredths,\n"
                "      from the same float fit values and the same 65,535-point buffer as the\n"
                "      paint (a spline with fewer than 2 fit points: INDEX 0:). With\n"
                "      --scale=S (hundredths per pixel) each span is sampled for that scale\n"
                "      as well, so that a step spans at most 8 pixels",
                Curve);
