#pragma once
// Pass 2 of the reader: fills the tables that pass 1 sized.
#include <cstdint>
#include <functional>

#include "drawing/Dxf.h"
#include "drawing/read/CountPass.h"

struct DxfFillLimits {
  std::int64_t sizes[kTables] = {};  // the tables' sizes: no record at or past them is filled
  bool cut[kTables] = {};            // the memory budget made the table smaller than counted
  std::int64_t sideBytes = 0;        // what the budget left for bulges and control points
};

struct DxfFillResult {
  std::int64_t extraLeftOut[kTables] = {};  // pieces pass 1 did not foresee, with no room
  std::int64_t curveDataLeftOut = 0;        // records whose bulges or control data were left out
};

// d's tables are made and its counts are 0; fills the records and the side tables.
DxfPassEnd DxfFillPass(DxfPairing pairing, const char* path, CDxf& d, const DxfFillLimits& limits,
                       const std::function<bool(std::int64_t)>* progress, DxfFillResult& out);
