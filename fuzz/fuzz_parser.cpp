// libFuzzer target: the DXF reader on arbitrary bytes, in all three pairings, with every
// kind and with the five fixed kinds alone, and the reading on several threads in chunks
// of a few bytes against the one-thread reading: records, spaces, blocks and styles.
// The input goes through an in-memory file so the reader runs its real open/read path.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "tests/drawing/dxf_same.h"

namespace {
int MemFile() {
  static int fd = memfd_create("fuzz-input.dxf", 0);
  return fd;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

bool Same(double a, double b) { return SameDouble(a, b); }

bool SameFive(const CDxf& a, const CDxf& b) {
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
bool SameAll(const CDxf& a, const CDxf& b) {
  if (!SameFive(a, b)) return false;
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int fd = MemFile();
  if (fd < 0) return 0;
  // The first byte picks the pairing; the rest is the file.
  const DxfPairing pairing = data[0] % 3 == 0   ? DxfPairing::Tokens
                             : data[0] % 3 == 1 ? DxfPairing::Lines
                                                : DxfPairing::Auto;
  if (ftruncate(fd, 0) != 0) return 0;
  if (size > 1 && pwrite(fd, data + 1, size - 1, 0) != static_cast<ssize_t>(size - 1)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);

  CDxf::SetReadThreadsForTesting(1);  // the one-thread reading
  theDrawing.Reset();
  theDrawing.kinds = CDxfKinds::All();
  theDrawing.Read(path, pairing);

  const CDxf& d = theDrawing;
  Check(d.opened == 1, "an in-memory file always opens");
  const DxfLoadInfo& info = d.LoadInfo();
  struct Table {
    std::int64_t count, pass1, dropped;
  } tables[] = {
      {d.lineCount, info.pass1Lines, info.droppedLines},
      {d.arcCount, info.pass1Arcs, info.droppedArcs},
      {d.circleCount, info.pass1Circles, info.droppedCircles},
      {d.polylineCount, info.pass1Polylines, info.droppedPolylines},
      {d.splineCount, info.pass1Splines, info.droppedSplines},
      {d.ellipseCount, info.pass1Ellipses, info.droppedEllipses},
      {d.pointCount, info.pass1Points, info.droppedPoints},
      {d.polyline2dCount, info.pass1Polylines2d, info.droppedPolylines2d},
      {d.insertCount, info.pass1Inserts, info.droppedInserts},
      {d.textCount, info.pass1Texts, info.droppedTexts},
      {d.hatchCount, info.pass1Hatches, info.droppedHatches},
      {d.solidCount, info.pass1Solids, info.droppedSolids},
      {d.leaderCount, info.pass1Leaders, info.droppedLeaders},
  };
  // Records the load makes itself (the blocks of dimensions without one, of pictures and
  // multileaders) come after the file's own, in definitions of their own.
  std::int64_t made[kTableCount] = {};
  for (const CBlockDef& b : d.blocks)
    if (b.madeAtLoad)
      for (int t = 0; t < kTableCount; ++t) made[t] += std::max(0, b.end[t] - b.first[t]);
  int table = 0;
  for (const Table& t : tables) {
    Check(t.count >= 0, "counts are never negative");
    // A small file never meets the memory budget, so each table has its pass-1 size.
    const std::int64_t own = t.count - made[table++];
    Check(own <= t.pass1, "pass 2 never fills more records than pass 1 counted");
    Check(t.dropped >= 0, "dropped counts are never negative");
    Check(t.dropped == 0 || own == t.pass1, "records are left out only from a full table");
  }
  Check(info.droppedCurveData == 0, "a small file never meets the side-data bounds");
  auto layerOk = [](const std::string& layer) { return layer.size() <= 255; };
  auto checkPolylines = [&](const CPolyLine* recs, std::int32_t count,
                            const std::vector<CBulges>& bulges) {
    Check(bulges.empty() || bulges.size() == static_cast<std::size_t>(count),
          "bulges: none, or one entry per record");
    for (std::int32_t i = 0; i < count; ++i) {
      const CPolyLine& p = recs[i];
      Check(p.vertexCount >= 0 && p.vertexCount <= CPolyLine::kMaxVertices,
            "vertex count in range");
      Check(layerOk(p.layer), "a layer name keeps at most 255 bytes");
      for (std::int32_t j = 0; j < p.vertexCount; ++j) {
        volatile double touch = p.vx[j] + p.vy[j];  // read every claimed vertex
        (void)touch;
      }
      if (!bulges.empty() && !bulges[i].empty())
        Check(bulges[i].size() == static_cast<std::size_t>(p.vertexCount),
              "a bent record has one bulge per vertex");
    }
  };
  checkPolylines(d.polylines, d.polylineCount, d.polylineBulges);
  checkPolylines(d.polylines2d, d.polyline2dCount, d.polyline2dBulges);
  Check(d.splineControls.empty() ||
            d.splineControls.size() == static_cast<std::size_t>(d.splineCount),
        "control definitions: none, or one entry per record");
  for (std::int32_t i = 0; i < d.splineCount; ++i) {
    const CSpline& s = d.splines[i];
    Check(s.fitCount >= 0 && s.fitCount <= CSpline::kMaxFitPoints, "fit count in range");
    Check(layerOk(s.layer), "a layer name keeps at most 255 bytes");
  }
  for (const CSplineControl& c : d.splineControls)
    Check(c.ctrlX.size() == c.ctrlY.size() && c.ctrlX.size() <= (std::size_t{1} << 20) &&
              c.knots.size() <= (std::size_t{1} << 20) &&
              c.weights.size() <= (std::size_t{1} << 20),
          "control points paired and bounded");
  for (std::int32_t i = 0; i < d.lineCount; ++i)
    Check(layerOk(d.lines[i].layer), "a layer name keeps at most 255 bytes");
  for (std::int32_t i = 0; i < d.ellipseCount; ++i)
    Check(layerOk(d.ellipses[i].layer), "a layer name keeps at most 255 bytes");
  for (std::int32_t i = 0; i < d.pointCount; ++i)
    Check(layerOk(d.points[i].layer), "a layer name keeps at most 255 bytes");
  for (std::int32_t i = 0; i < d.textCount; ++i)
    Check(layerOk(d.texts[i].layer) && d.texts[i].space <= 2, "texts: layer and space");
  for (std::int32_t i = 0; i < d.hatchCount; ++i)
    Check(layerOk(d.hatches[i].layer) && d.hatches[i].space <= 2, "hatches: layer and space");
  // The structure: references point at a definition or nowhere; each definition's
  // records lie in its tables.
  const std::int32_t counts[kTableCount] = {
      d.lineCount,    d.arcCount,   d.circleCount,     d.polylineCount, d.splineCount,
      d.ellipseCount, d.pointCount, d.polyline2dCount, d.insertCount,   d.textCount,
      d.hatchCount,   d.solidCount, d.leaderCount};
  for (std::int32_t i = 0; i < d.insertCount; ++i) {
    const CInsert& r = d.inserts[i];
    Check(r.blockIndex >= -1 && r.blockIndex < static_cast<std::int32_t>(d.blocks.size()),
          "a reference's block is a definition or none");
    Check(layerOk(r.layer) && r.space <= 2, "references: layer and space");
  }
  for (const CBlockDef& b : d.blocks)
    for (int t = 0; t < kTableCount; ++t)
      Check(0 <= b.first[t] && b.first[t] <= b.end[t] && b.end[t] <= counts[t],
            "a definition's records lie in its tables");
  Check(std::isfinite(d.arrowSize) && d.arrowSize > 0, "the arrow size is finite and positive");

  // Without the structure the further kinds never change the five tables: the same
  // input read with the five kinds alone gives the same records. (With INSERT among the
  // kinds the five are read within their own entities, which a malformed file may tell
  // apart from the classic reading.)
  static CDxf five, flat;
  five.Reset();
  five.kinds = CDxfKinds::FixedFive();
  five.Read(path, pairing);
  flat.Reset();
  flat.kinds = CDxfKinds(CDxfKinds::All().Bits() & ~static_cast<std::uint32_t>(DxfKind::Insert));
  flat.Read(path, pairing);
  Check(SameFive(flat, five), "the further kinds leave the five tables alone");
  Check(five.blocks.empty() && five.insertCount + five.textCount + five.hatchCount == 0,
        "the five kinds read no structure");
  for (std::int32_t i = 0; i < five.lineCount; ++i)
    Check(five.lines[i].space == 0, "without INSERT every record is drawn");
  for (std::int32_t i = 0; i < five.polylineCount; ++i)
    Check(five.polylines[i].space == 0, "without INSERT every record is drawn");
  five.Reset();
  five.AllocateTables();

  // The reading on several threads, in chunks of a few bytes (from the first byte), gives
  // the same drawing. At most about 48 chunks an input: byte-sized chunks of a long input
  // made thousands of parts and slowed the whole target seventyfold.
  static CDxf parallel;
  CDxf::SetReadThreadsForTesting(2 + data[0] / 3 % 3);
  CDxf::SetReadChunkBytesForTesting(
      std::max<std::int64_t>(1 + data[0] / 9 % 29, static_cast<std::int64_t>(size / 48)));
  parallel.Reset();
  parallel.kinds = CDxfKinds::All();
  parallel.Read(path, pairing);
  CDxf::SetReadThreadsForTesting(1);
  CDxf::SetReadChunkBytesForTesting(0);
  Check(SameAll(d, parallel), "the reading on several threads is the one-thread reading");
  parallel.Reset();
  parallel.AllocateTables();

  // The tables go at the end of every input, so that the mallocs and frees of one run
  // balance and libFuzzer's leak check (a second run under LeakSanitizer whenever they do
  // not) stays off: empty tables in place of the loaded ones.
  theDrawing.Reset();
  theDrawing.AllocateTables();
  return 0;
}
