#pragma once
// Pass 1 of the reader: counts the records each table needs. Every pair is looked at, so
// this pass also learns what needs no record: the skipped kinds, $INSUNITS, and where
// reading by words first went out of step.
#include <cstdint>
#include <functional>

#include "drawing/Dxf.h"
#include "drawing/read/EntityNames.h"
#include "drawing/read/SkippedKinds.h"

struct DxfPass1Result {
  // Records per table: an entity start is one, a long polyline or spline as many pieces
  // as the points inside the entity make (see CountPass.cpp).
  std::int64_t counts[kTables] = {};
  std::int64_t firstOutOfStepPair = 0;
  std::int64_t firstOutOfStepOffset = 0;
  std::int64_t pairs = 0;
  std::int32_t insUnits = 0;
  CDxfSkippedKinds skipped;
};

enum class DxfPassEnd { NotOpened, Done, Cancelled };

// pairing: Tokens or Lines. progress (may be null) gets the bytes read so far.
DxfPassEnd DxfCountPass(DxfPairing pairing, const char* path, const CDxfKinds& kinds,
                        const std::function<bool(std::int64_t)>* progress, DxfPass1Result& out);
