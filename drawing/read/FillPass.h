#pragma once
// Pass 2 of the reader: fills the tables that pass 1 sized.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/read/CountPass.h"
#include "drawing/read/Structure.h"

struct DxfFillLimits {
  std::int64_t sizes[kTables] = {};  // the tables' sizes: no record at or past them is filled
  bool cut[kTables] = {};            // the memory budget made the table smaller than counted
  std::int64_t sideBytes = 0;        // what the budget left for bulges and control points
};

struct DxfFillResult {
  std::int64_t extraLeftOut[kTables] = {};  // pieces pass 1 did not foresee, with no room
  // Records whose bulges, control data, strings or paths were left out for the budget,
  // and block marks or styles left out for it.
  std::int64_t curveDataLeftOut = 0;
  std::int64_t recordsCut = 0;  // records whose reader left part of their pairs out
  std::int64_t textsCut = 0;    // texts whose string an item's 64 KiB cut (see DxfLoadInfo)
  std::int64_t countsOverstated = 0;  // polylines and splines whose count said more (ditto)
  DxfStructure structure;       // with INSERT among the kinds (see Structure.h)
};

// The tables pass 2 fills: the drawing's own, or a stretch of them for a part.
struct DxfFillTarget {
  CLine* lines = nullptr;
  CArc* arcs = nullptr;
  CCircle* circles = nullptr;
  CPolyLine* polylines = nullptr;
  CSpline* splines = nullptr;
  CEllipse* ellipses = nullptr;
  CPointEntity* points = nullptr;
  CPolyline2D* polylines2d = nullptr;
  CInsert* inserts = nullptr;
  CText* texts = nullptr;
  CHatch* hatches = nullptr;
  CSolid* solids = nullptr;
  CLeader* leaders = nullptr;
  std::int32_t* counts[kTables] = {};
  std::vector<CBulges>* polylineBulges = nullptr;
  std::vector<CBulges>* polyline2dBulges = nullptr;
  std::vector<CSplineControl>* splineControls = nullptr;
  DxfStructure* structure = nullptr;
  const std::vector<CMLineStyle>* mlineStyles = nullptr;  // pass 1's, for the MLINEs
  bool construct = false;  // the records are raw memory: each is made when taken
};

// d's tables are made and its counts are 0; fills the records and the side tables.
DxfPassEnd DxfFillPass(DxfPairing pairing, const char* path, CDxf& d, const DxfFillLimits& limits,
                       const std::function<bool(std::int64_t)>* progress, DxfFillResult& out);

// Pass 2 over a part of the file, on its own, into stretches of the tables: from the "0"
// pair at `start` (the file's start, or a "0" pair that is no VERTEX) until the reading
// comes to the "0" pair at `stop`, the next part's start (-1: to the end of the input).
// The seeks may read on past `stop`. The part is `exact` when its reading is the one the
// whole file's reading gives there, whatever came before: it began with a "0" pair, came
// to `stop` itself (not past it, nor to the end of the input before it), and wanted no
// more records than its stretches hold. Records are counted in out.counts. With
// tables.construct false the records are made already, and a part with stop -1 that
// runs into the end of its stretches keeps the capacity rules of the one-thread reading.
struct DxfPartFill {
  std::int32_t counts[kTables] = {};
  std::vector<CBulges> polylineBulges, polyline2dBulges;
  std::vector<CSplineControl> splineControls;
  DxfStructure structure;  // its marks counted from the part's stretches
  std::int64_t sideBytesTaken = 0;
  bool sideShort = false;  // the side budget had too little left somewhere
  std::int64_t curveDataLeftOut = 0;
  std::int64_t recordsCut = 0;
  std::int64_t textsCut = 0, countsOverstated = 0;
  std::int64_t extraLeftOut[kTables] = {};  // pieces with no room (see DxfFillResult)
  bool exact = false;
};
DxfPassEnd DxfFillPart(DxfPairing pairing, const char* path, const CDxfKinds& kinds,
                       const DxfFillTarget& tables, const std::int64_t sizes[kTables],
                       std::int64_t sideBytes, std::int64_t start, std::int64_t stop,
                       std::atomic<std::int64_t>* bytes, const std::atomic<bool>* stopFlag,
                       DxfPartFill& out);
