/*
 * Puts each input into one reused in-memory file whose path a target hands to CDxf::Read, then
 * compares two loaded drawings field by field. The comparisons only return a bool; Check turns a
 * false one into an abort, so a target wraps them in it. SameAll builds on SameFive and goes on to
 * the remaining tables and the load figures. The path from WriteInput stays the same for the whole
 * process, and the next call replaces the bytes behind it, so both loads of an input must be read
 * before then.
 */
#pragma once
// What the fuzz targets share: the in-memory file each input is written to (so the reader
// runs its real open/read path), the invariant check, and the comparison of two loads
// record by record (the five tables alone, or everything a load gives).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawing/Dxf.h"
#include "tests/drawing/dxf_same.h"

namespace fuzz {

// The input's bytes as a file; its path is /proc/self/fd/N. False when it cannot be
// written (the input is then skipped).
inline bool WriteInput(const std::uint8_t* data, std::size_t size, std::string* path) {
  // Created on the first call and kept open until the process ends, so the /proc path stays valid
  // and later inputs cost no new descriptor. If creation fails, fd stays -1 and each later call
  // returns false too.
  static const int fd = memfd_create("fuzz-input.dxf", 0);
  static const std::string name = "/proc/self/fd/" + std::to_string(fd);
  // Emptying the file first drops the tail of the previous input: after 100 bytes, an input of 10
  // would otherwise leave 90 old bytes behind it.
  if (fd < 0 || ftruncate(fd, 0) != 0) return false;
  // The explicit offset 0 makes the write independent of the descriptor's file position. A short
  // write counts as a failure, while an empty input succeeds and leaves an empty file.
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return false;
  *path = name;
  return true;
}

// Aborting raises SIGABRT, which libFuzzer reports as a crash and keeps the input for. Unlike
// assert, it also works in builds with NDEBUG.
inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

inline bool Same(double a, double b) { return SameDouble(a, b); }

// Records are compared by position, so the same records in another order count as different. The
// counts must match before the loops, which run to a's counts and index b's tables with them.
inline bool SameFive(const CDxf& a, const CDxf& b) {
  if (a.lineCount != b.lineCount || a.arcCount != b.arcCount || a.circleCount != b.circleCount ||
      a.polylineCount != b.polylineCount || a.splineCount != b.splineCount)
    return false;
  for (std::int32_t i = 0; i < a.lineCount; ++i) {
    const CLine &x = a.lines[i], &y = b.lines[i];
    if (x.layer != y.layer || !Same(x.x1, y.x1) || !Same(x.y1, y.y1) || !Same(x.x2, y.x2) ||
        !Same(x.y2, y.y2))
      return false;
  }
  for (std::int32_t i = 0; i < a.arcCount; ++i) {
    const CArc &x = a.arcs[i], &y = b.arcs[i];
    if (x.layer != y.layer || !Same(x.cx, y.cx) || !Same(x.cy, y.cy) || !Same(x.radius, y.radius) ||
        !Same(x.startAngle, y.startAngle) || !Same(x.endAngle, y.endAngle))
      return false;
  }
  for (std::int32_t i = 0; i < a.circleCount; ++i) {
    const CCircle &x = a.circles[i], &y = b.circles[i];
    if (x.layer != y.layer || !Same(x.cx, y.cx) || !Same(x.cy, y.cy) || !Same(x.radius, y.radius))
      return false;
  }
  for (std::int32_t i = 0; i < a.polylineCount; ++i) {
    const CPolyLine &x = a.polylines[i], &y = b.polylines[i];
    // The vertex counts are settled before the loop below, which reads y's vertices up to x's
    // count.
    if (x.layer != y.layer || x.flags != y.flags || x.vertexCount != y.vertexCount) return false;
    for (std::int32_t k = 0; k < x.vertexCount; ++k)
      if (!Same(x.vx[k], y.vx[k]) || !Same(x.vy[k], y.vy[k])) return false;
  }
  for (std::int32_t i = 0; i < a.splineCount; ++i) {
    const CSpline &x = a.splines[i], &y = b.splines[i];
    if (x.layer != y.layer || x.fitCount != y.fitCount) return false;
    for (std::int32_t k = 0; k < x.fitCount; ++k)
      if (!Same(x.fitX[k], y.fitX[k]) || !Same(x.fitY[k], y.fitY[k])) return false;
  }
  if (a.polylineBulges != b.polylineBulges) return false;
  // This list is walked by its own size, not by splineCount, so equal sizes are what keep the
  // index valid in b.
  if (a.splineControls.size() != b.splineControls.size()) return false;
  for (std::size_t i = 0; i < a.splineControls.size(); ++i) {
    const CSplineControl &x = a.splineControls[i], &y = b.splineControls[i];
    if (x.flags != y.flags || x.degree != y.degree || x.knots != y.knots ||
        x.weights != y.weights || x.ctrlX != y.ctrlX || x.ctrlY != y.ctrlY ||
        x.overFit != y.overFit)
      return false;
  }
  return true;
}

// Everything a load gives: the five tables, the further kinds and the load figures.
inline bool SameAll(const CDxf& a, const CDxf& b) {
  if (!SameFive(a, b)) return false;
  // These counts bound the loops below just as in SameFive. As opened is compared as well, a load
  // that failed differs from one that gave an empty drawing.
  if (a.ellipseCount != b.ellipseCount || a.pointCount != b.pointCount ||
      a.polyline2dCount != b.polyline2dCount || a.insUnits != b.insUnits || a.opened != b.opened ||
      a.polyline2dBulges != b.polyline2dBulges)
    return false;
  for (std::int32_t i = 0; i < a.ellipseCount; ++i) {
    const CEllipse &x = a.ellipses[i], &y = b.ellipses[i];
    if (x.layer != y.layer || !Same(x.cx, y.cx) || !Same(x.cy, y.cy) || !Same(x.majorX, y.majorX) ||
        !Same(x.majorY, y.majorY) || !Same(x.ratio, y.ratio) || !Same(x.startParam, y.startParam) ||
        !Same(x.endParam, y.endParam))
      return false;
  }
  for (std::int32_t i = 0; i < a.pointCount; ++i) {
    const CPointEntity &x = a.points[i], &y = b.points[i];
    if (x.layer != y.layer || !Same(x.x, y.x) || !Same(x.y, y.y)) return false;
  }
  for (std::int32_t i = 0; i < a.polyline2dCount; ++i) {
    const CPolyline2D &x = a.polylines2d[i], &y = b.polylines2d[i];
    if (x.layer != y.layer || x.flags != y.flags || x.vertexCount != y.vertexCount) return false;
    for (std::int32_t k = 0; k < x.vertexCount; ++k)
      if (!Same(x.vx[k], y.vx[k]) || !Same(x.vy[k], y.vy[k])) return false;
  }
  if (!SameFurtherTables(a, b) || !SameSpaces(a, b) || !SameDefinitions(a, b)) return false;
  // Equal records are not enough: the two loads must also agree on how the file was read, such as
  // the pairing used, where it first fell out of step and what was dropped or skipped. For a
  // reading in chunks, the figures must thus come out as if the file had been read in one piece.
  const DxfLoadInfo &x = a.LoadInfo(), &y = b.LoadInfo();
  return x.pass1Inserts == y.pass1Inserts && x.pass1Texts == y.pass1Texts &&
         x.pass1Hatches == y.pass1Hatches && x.pass1Solids == y.pass1Solids &&
         x.pass1Leaders == y.pass1Leaders && x.pairing == y.pairing &&
         x.firstOutOfStepPair == y.firstOutOfStepPair &&
         x.firstOutOfStepOffset == y.firstOutOfStepOffset && x.pass1Lines == y.pass1Lines &&
         x.pass1Arcs == y.pass1Arcs && x.pass1Circles == y.pass1Circles &&
         x.pass1Polylines == y.pass1Polylines && x.pass1Splines == y.pass1Splines &&
         x.pass1Ellipses == y.pass1Ellipses && x.pass1Points == y.pass1Points &&
         x.pass1Polylines2d == y.pass1Polylines2d && x.DroppedTotal() == y.DroppedTotal() &&
         x.droppedCurveData == y.droppedCurveData && x.recordsCut == y.recordsCut &&
         x.skipped == y.skipped;
}

}  // namespace fuzz
