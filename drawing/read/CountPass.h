#pragma once
// Pass 1 of the reader: counts the records each table needs. Every pair is looked at, so
// this pass also learns what needs no record: the skipped kinds, $INSUNITS, and where
// reading by words first went out of step.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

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
  bool haveUnits = false;  // a $INSUNITS with its 70 was met
  // $DIMASZ and $DIMSCALE of the header (each the first with its 40), as written.
  double dimAsz = 0.0, dimScale = 0.0;
  bool haveDimAsz = false, haveDimScale = false;
  CDxfSkippedKinds skipped;
  // The MLINESTYLE objects, in file order (with MLINE among the kinds): pass 2 draws an
  // MLINE's elements from them, wherever in the file they stand.
  std::vector<CMLineStyle> mlineStyles;
};

enum class DxfPassEnd { NotOpened, Done, Cancelled };

// pairing: Tokens or Lines. progress (may be null) gets the bytes read so far.
DxfPassEnd DxfCountPass(DxfPairing pairing, const char* path, const CDxfKinds& kinds,
                        const std::function<bool(std::int64_t)>* progress, DxfPass1Result& out);

// Pass 1 over a part of the file, on its own: the pairs whose code item starts in
// [start, limit) (limit -1: to the end), where start is the file's start or a "0" pair
// that is no VERTEX (so no entity's count runs on into it). The part's skipped kinds
// are kept for CDxfSkippedKinds::Merge; its first out-of-step pair is counted from the
// part's first pair. bytes and stop: see CDxfFile::Share.
struct DxfPartCount {
  DxfPass1Result pass1;
  CDxfSkippedKinds::Part skipped;
};
DxfPassEnd DxfCountPart(DxfPairing pairing, const char* path, const CDxfKinds& kinds,
                        std::int64_t start, std::int64_t limit, std::atomic<std::int64_t>* bytes,
                        const std::atomic<bool>* stop, DxfPartCount& out);
