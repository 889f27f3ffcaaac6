#pragma once
// Both passes of the reader on several threads, each over its own part of the file, with
// the records, counts and load figures of the one-thread reading.
//
// The parts. The file is cut into chunks of about equal size; one scan per chunk counts
// the items (words or lines) that begin in it and finds the first 0x1A, so the prefix
// sums give the pairing's phase at every chunk: whether its first item is a code or a
// value. Each chunk then looks, from its first code item, for its first "0" pair that is
// no VERTEX: there no count, seek state or old-style polyline of pass 1 runs on, so a
// part may begin there with a fresh state. The parts run from one such pair to the next
// (the first from the file's start).
//
// Pass 1 counts every part on its own and merges: counts add up, the first out-of-step
// pair is numbered by the pairs of the parts before it, $INSUNITS is the first part's
// that has one, and skipped kinds are merged in order (a part's names before its first
// SECTION or ENDSEC count only if the parts before left us where entities count).
//
// Pass 2 fills each part's records into its own stretch of each table (at the prefix
// sums of the pass-1 counts), constructing the records on the thread that fills them,
// so the page faults of the tables run in parallel. A part's reading is that of the
// whole file when it came exactly to the next part's first pair (no seek ran past it)
// and filled just its pass-1 counts (no entity swallowed, no piece unforeseen); side
// data must also fit the budget taken in file order. The parts up to the first that is
// not so are kept; from that part's first pair on (where the one-thread reading is in
// the same state) the file is read again on one thread, over fresh records, into the
// rest of the tables with the budget left. If the file changed since pass 1 or the
// budget cut a table, all of pass 2 is read on one thread. The result is always that of
// the one-thread reading.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/read/CountPass.h"
#include "drawing/read/FillPass.h"

class CDxfParallelRead {
 public:
  // A reading on `threads` threads in chunks of about chunkBytes.
  CDxfParallelRead(std::string path, CDxfKinds kinds, int threads, std::int64_t chunkBytes);

  // Whether a load of fileBytes takes the parallel path, and its chunk size: SKEMLIN_THREADS
  // above 1 and a file of several MB (or a chunk size set by a test). 0: one thread.
  static std::int64_t ChunkBytesFor(std::int64_t fileBytes, int threads);
  static void SetChunkBytesForTesting(std::int64_t bytes);  // <= 0: the default

  // As DxfCountPass. Remembers the parts of this pairing for Fill.
  DxfPassEnd Count(DxfPairing pairing, const std::function<bool(std::int64_t)>* progress,
                   DxfPass1Result& out);
  // As DxfFillPass on tables made raw (CDxf's parallel tables): every record of every
  // table is constructed when it returns, whatever the outcome.
  DxfPassEnd Fill(DxfPairing pairing, CDxf& d, const DxfFillLimits& limits,
                  const std::function<bool(std::int64_t)>* progress, DxfFillResult& out);

  // For tests: whether the last Fill kept the parallel reading (false: read again on one
  // thread), and the number of parts of the last Count.
  bool LastFillParallel() const { return m_lastFillParallel; }
  std::size_t LastPartsRedone() const { return m_redone; }
  std::size_t LastParts() const { return m_lastParts; }

 private:
  struct Parts {
    bool valid = false;
    std::vector<std::int64_t> starts;               // the first "0" pair of each part
    std::vector<std::vector<std::int64_t>> counts;  // pass-1 records per part and table
    struct stat st {};
  };
  bool FindParts(DxfPairing pairing, Parts& parts);
  // Untouched: the parts cannot take the tables as they are, no record was made;
  // Renewed: the parts' reading was not exact, the records are made and fresh.
  enum class Tried { Untouched, Renewed, Done, Cancelled };
  Tried TryFill(const Parts& parts, DxfPairing pairing, CDxf& d, const DxfFillLimits& limits,
                const std::function<bool(std::int64_t)>* progress, DxfFillResult& out);

  std::string m_path;
  CDxfKinds m_kinds;
  int m_threads;
  std::int64_t m_chunk;
  Parts m_parts[2];  // Tokens, Lines
  bool m_lastFillParallel = false;
  std::size_t m_redone = 0;  // parts of the last Fill read again on one thread
  std::size_t m_lastParts = 0;
};
