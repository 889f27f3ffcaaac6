// libFuzzer target: the DXF reader on arbitrary bytes, in all three pairings, with every
// kind and with the five fixed kinds alone, on one thread (fuzz_parallel compares the
// reading on several threads with it). The first byte picks the pairing, the rest is the
// file; the DXF-aware mutator (fuzz/DxfMutator.h) changes the rest as pairs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "fuzz/DxfMutator.h"
#include "fuzz/FuzzCommon.h"

using fuzz::Check;
using fuzz::SameFive;
using fuzz::WriteInput;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One thread: a read of a few bytes on the pool costs more in start-up and hand-over
  // than the reading itself.
  CDxf::SetReadThreadsForTesting(1);
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  if (size == 0 || maxSize < 2) return LLVMFuzzerMutate(data, size, maxSize);
  // The pairing byte stays; now and then it changes too.
  if (seed % 16 == 0) data[0] = static_cast<std::uint8_t>(seed >> 8);
  return 1 + fuzz::MutateDxf(data + 1, size - 1, maxSize - 1, seed);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* a, std::size_t aSize,
                                                 const std::uint8_t* b, std::size_t bSize,
                                                 std::uint8_t* out, std::size_t maxSize,
                                                 unsigned seed) {
  if (aSize < 2 || bSize < 2 || maxSize < 2) return 0;
  out[0] = a[0];
  const std::size_t n =
      fuzz::CrossOverDxf(a + 1, aSize - 1, b + 1, bSize - 1, out + 1, maxSize - 1, seed);
  return n > 0 ? n + 1 : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the pairing; the rest is the file.
  const DxfPairing pairing = data[0] % 3 == 0   ? DxfPairing::Tokens
                             : data[0] % 3 == 1 ? DxfPairing::Lines
                                                : DxfPairing::Auto;
  std::string path;
  if (!WriteInput(data + 1, size - 1, &path)) return 0;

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
  // Each table by its own record type: an old-style polyline's record is larger than a
  // LWPOLYLINE's, so the two tables never step as one.
  auto checkPolylines = [&](const auto* recs, std::int32_t count,
                            const std::vector<CBulges>& bulges) {
    Check(bulges.empty() || bulges.size() == static_cast<std::size_t>(count),
          "bulges: none, or one entry per record");
    for (std::int32_t i = 0; i < count; ++i) {
      const CPolyLine& p = recs[i];  // the fields every polyline record has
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
  // (HELIX is the one further kind whose records go to a table of the five: splines.)
  flat.kinds = CDxfKinds(CDxfKinds::All().Bits() & ~static_cast<std::uint32_t>(DxfKind::Insert) &
                         ~static_cast<std::uint32_t>(DxfKind::Helix));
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

  // The tables go at the end of every input, so that the mallocs and frees of one run
  // balance and libFuzzer's leak check (a second run under LeakSanitizer whenever they do
  // not) stays off: empty tables in place of the loaded ones.
  theDrawing.Reset();
  theDrawing.AllocateTables();
  return 0;
}
