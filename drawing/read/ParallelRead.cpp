#include "drawing/read/ParallelRead.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <new>
#include <utility>

#include "drawing/DxfFile.h"
#include "drawing/DxfPairReader.h"
#include "drawing/read/EntityNames.h"
#include "drawing/read/ParallelChunks.h"

namespace {

std::int64_t s_chunkOverride = 0;

// Below this a file is read on one thread: the threads would cost more than they save.
constexpr std::int64_t kParallelFrom = std::int64_t{4} << 20;
constexpr std::int64_t kMinChunk = std::int64_t{1} << 20;

class CFd {
 public:
  explicit CFd(const char* path) : m_fd(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~CFd() {
    if (m_fd >= 0) close(m_fd);
  }
  CFd(const CFd&) = delete;
  CFd& operator=(const CFd&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// What the scan of one chunk [begin, end) found.
struct ChunkScan {
  std::int64_t items = 0;   // items (words or lines) that begin in the chunk
  std::int64_t first = -1;  // where the first of them begins
  std::int64_t sub = -1;    // the first 0x1A, where the input ends
  bool ok = true;           // the chunk could be read
};

inline bool IsSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

// Items beginning in data[0, n): data[-1] is the byte before. Words begin at a non-blank
// after a blank, lines after a line feed.
std::int64_t CountStartsPlain(const unsigned char* data, std::size_t n, bool words) {
  const unsigned char* prev = data - 1;
  std::int64_t items = 0;
  if (words) {
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned p = prev[i], c = data[i];
      const bool pSpace = p == ' ' || p - 9u <= 4u;
      const bool cSpace = c == ' ' || c - 9u <= 4u;
      items += static_cast<std::int64_t>(pSpace & !cSpace);
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) items += static_cast<std::int64_t>(prev[i] == '\n');
  }
  return items;
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) inline __m256i SpaceMask(__m256i x) {
  const __m256i t = _mm256_sub_epi8(x, _mm256_set1_epi8(9));
  return _mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(' ')),
                         _mm256_cmpeq_epi8(_mm256_min_epu8(t, _mm256_set1_epi8(4)), t));
}

__attribute__((target("avx2,popcnt"))) std::int64_t CountStartsAvx2(const unsigned char* data,
                                                                    std::size_t n, bool words) {
  std::int64_t items = 0;
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i - 1));
    const __m256i starts = words ? _mm256_andnot_si256(SpaceMask(c), SpaceMask(p))
                                 : _mm256_cmpeq_epi8(p, _mm256_set1_epi8('\n'));
    items += __builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(starts)));
  }
  return items + CountStartsPlain(data + i, n - i, words);
}
#endif

std::int64_t CountStarts(const unsigned char* data, std::size_t n, bool words) {
#if defined(__x86_64__) || defined(__i386__)
  static const bool fast = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  if (fast) return CountStartsAvx2(data, n, words);
#endif
  return CountStartsPlain(data, n, words);
}

// Items begin where a word begins (a non-blank after a blank, or at the file's start) or
// where a line begins (at the start, or after a line feed); the scan stops at a 0x1A.
// buf[0] holds the byte before the block, so every byte is looked at with the one
// before it, 32 at a time where the processor has AVX2.
ChunkScan ScanChunk(int fd, std::int64_t begin, std::int64_t end, bool words) {
  ChunkScan out;
  constexpr std::size_t kStep = std::size_t{1} << 18;
  std::unique_ptr<unsigned char[]> buf(new unsigned char[kStep + 1]);
  buf[0] = '\n';  // the file's start: both a blank and a line start
  std::int64_t at = begin;
  if (begin > 0) {
    ssize_t n;
    do {
      n = pread(fd, buf.get(), 1, begin - 1);
    } while (n < 0 && errno == EINTR);
    if (n != 1) {
      out.ok = false;
      return out;
    }
  }
  while (at < end) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(end - at, kStep));
    ssize_t n;
    do {
      n = pread(fd, buf.get() + 1, want, at);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
      out.ok = false;  // shorter than when we looked: a changing file
      return out;
    }
    std::size_t got = static_cast<std::size_t>(n);
    const unsigned char* data = buf.get() + 1;
    bool sub = false;
    if (const void* z = std::memchr(data, 0x1A, got)) {
      got = static_cast<std::size_t>(static_cast<const unsigned char*>(z) - data);
      out.sub = at + static_cast<std::int64_t>(got);
      sub = true;
    }
    const unsigned char* prev = buf.get();
    const std::int64_t items = CountStarts(data, got, words);
    if (out.first < 0 && items > 0) {
      for (std::size_t i = 0; i < got; ++i) {
        const bool starts = words ? (!IsSpace(data[i]) && IsSpace(prev[i])) : prev[i] == '\n';
        if (starts) {
          out.first = at + static_cast<std::int64_t>(i);
          break;
        }
      }
    }
    out.items += items;
    if (sub) return out;
    buf[0] = data[got - 1];
    at += n;
  }
  return out;
}

// The first "0" pair that is no VERTEX whose code item begins in [from, end), reading
// from `from` (an item start; `odd`: a value item). -1 when there is none.
template <DxfPairing P>
std::int64_t FirstCleanStart(const char* path, std::int64_t from, bool odd, std::int64_t end) {
  CDxfPairReader<P> reader;
  if (!reader.OpenRange(path, from, -1)) return -1;
  if (odd && !reader.SkipItem()) return -1;
  while (reader.Read()) {
    const std::int64_t at = reader.CurOffset();
    if (at >= end) return -1;
    const DxfPair& p = reader.Cur();
    if (p.code == kCode0 && DxfPartMayBeginAt(p.value)) return at;
  }
  return -1;
}

// Progress of one pass over parts: the bytes the parts have read, reported every few MB
// from the calling thread; a false answer stops the parts.
struct CPartProgress {
  explicit CPartProgress(const std::function<bool(std::int64_t)>* cb) : callback(cb) {}
  const std::function<bool(std::int64_t)>* callback;
  std::atomic<std::int64_t> bytes{0};
  std::atomic<bool> stop{false};
  std::int64_t next = CDxfFile::kReportBytes;
  bool cancelled = false;
  // Every 4 MB mark passed since the last poll is reported, as the one-thread reading
  // reports each.
  void Poll() {
    if (!callback || cancelled) return;
    const std::int64_t b = bytes.load(std::memory_order_relaxed);
    for (; next <= b; next += CDxfFile::kReportBytes) {
      if (!(*callback)(next)) {
        cancelled = true;
        stop.store(true, std::memory_order_relaxed);
        return;
      }
    }
  }
  // The end of the pass, as the one-thread reading reports it.
  bool End() {
    Poll();
    if (cancelled) return false;
    if (callback && !(*callback)(bytes.load(std::memory_order_relaxed))) cancelled = true;
    return !cancelled;
  }
};

// Calls fn(kind, table) for each of the tables.
template <class Fn>
void ForEachTable(CDxf& d, Fn&& fn) {
  fn(kLine, d.lines);
  fn(kArc, d.arcs);
  fn(kCircle, d.circles);
  fn(kPolyline, d.polylines);
  fn(kSpline, d.splines);
  fn(kEllipse, d.ellipses);
  fn(kPoint, d.points);
  fn(kPolyline2d, d.polylines2d);
  fn(kInsert, d.inserts);
  fn(kText, d.texts);
  fn(kHatch, d.hatches);
  fn(kSolid, d.solids);
  fn(kLeader, d.leaders);
}

// The stretch of d's tables that begins at base[k] records into table k.
DxfFillTarget Stretch(CDxf& d, const std::vector<std::int64_t>& base) {
  DxfFillTarget t;
  t.lines = d.lines + base[kLine];
  t.arcs = d.arcs + base[kArc];
  t.circles = d.circles + base[kCircle];
  t.polylines = d.polylines + base[kPolyline];
  t.splines = d.splines + base[kSpline];
  t.ellipses = d.ellipses + base[kEllipse];
  t.points = d.points + base[kPoint];
  t.polylines2d = d.polylines2d + base[kPolyline2d];
  t.inserts = d.inserts + base[kInsert];
  t.texts = d.texts + base[kText];
  t.hatches = d.hatches + base[kHatch];
  t.solids = d.solids + base[kSolid];
  t.leaders = d.leaders + base[kLeader];
  t.mlineStyles = &d.mlineStyles;
  return t;
}

template <class T>
void Construct(T* recs, std::int64_t from, std::int64_t to) {
  for (std::int64_t i = from; i < to; ++i) new (&recs[i]) T;
}
template <class T>
void Renew(T* recs, std::int64_t from, std::int64_t to) {
  for (std::int64_t i = from; i < to; ++i) {
    recs[i].~T();
    new (&recs[i]) T;
  }
}

}  // namespace

CDxfParallelRead::CDxfParallelRead(std::string path, CDxfKinds kinds, int threads,
                                   std::int64_t chunkBytes)
    : m_path(std::move(path)), m_kinds(kinds), m_threads(threads), m_chunk(chunkBytes) {}

void CDxfParallelRead::SetChunkBytesForTesting(std::int64_t bytes) {
  s_chunkOverride = std::max<std::int64_t>(bytes, 0);
}

std::int64_t CDxfParallelRead::ChunkBytesFor(std::int64_t fileBytes, int threads) {
  if (threads <= 1) return 0;
  if (s_chunkOverride > 0) return s_chunkOverride;
  if (fileBytes < kParallelFrom) return 0;
  // A few chunks per thread, so that a slow chunk does not hold up the others.
  return std::max(kMinChunk, fileBytes / (std::int64_t{threads} * 4) + 1);
}

bool CDxfParallelRead::FindParts(DxfPairing pairing, Parts& parts) {
  parts = Parts{};
  const CFd fd(m_path.c_str());
  if (fd.Get() < 0 || fstat(fd.Get(), &parts.st) != 0 || !S_ISREG(parts.st.st_mode)) return false;
  const std::int64_t size = parts.st.st_size;
  const bool words = pairing == DxfPairing::Tokens;
  const std::int64_t n = size <= 0 ? 1 : (size + m_chunk - 1) / m_chunk;
  std::vector<ChunkScan> scans(static_cast<std::size_t>(n));
  DxfRunParallel(m_threads, scans.size(),
                 [&](std::size_t c) {
                   const std::int64_t b = static_cast<std::int64_t>(c) * m_chunk;
                   scans[c] = ScanChunk(fd.Get(), b, std::min(size, b + m_chunk), words);
                 },
                 {});
  // The input ends at the first 0x1A; chunks after it hold nothing.
  std::size_t used = scans.size();
  for (std::size_t c = 0; c < scans.size(); ++c) {
    if (!scans[c].ok) return false;
    if (scans[c].sub >= 0) {
      used = c + 1;
      break;
    }
  }
  std::vector<std::int64_t> itemsBefore(used, 0);
  for (std::size_t c = 1; c < used; ++c) itemsBefore[c] = itemsBefore[c - 1] + scans[c - 1].items;
  std::vector<std::int64_t> clean(used, -1);
  DxfRunParallel(
      m_threads, used,
      [&](std::size_t c) {
        if (c == 0 || scans[c].first < 0) return;
        const std::int64_t end = std::min(size, static_cast<std::int64_t>(c + 1) * m_chunk);
        const bool odd = (itemsBefore[c] & 1) != 0;
        clean[c] =
            pairing == DxfPairing::Lines
                ? FirstCleanStart<DxfPairing::Lines>(m_path.c_str(), scans[c].first, odd, end)
                : FirstCleanStart<DxfPairing::Tokens>(m_path.c_str(), scans[c].first, odd, end);
      },
      {});
  parts.starts.push_back(0);
  for (std::size_t c = 1; c < used; ++c)
    if (clean[c] > parts.starts.back()) parts.starts.push_back(clean[c]);
  parts.valid = true;
  return true;
}

DxfPassEnd CDxfParallelRead::Count(DxfPairing pairing,
                                   const std::function<bool(std::int64_t)>* progress,
                                   DxfPass1Result& out) {
  Parts& parts = m_parts[pairing == DxfPairing::Lines ? 1 : 0];
  if (!FindParts(pairing, parts)) {
    parts.valid = false;
    return DxfCountPass(pairing, m_path.c_str(), m_kinds, progress, out);
  }
  const std::size_t n = parts.starts.size();
  m_lastParts = n;
  std::vector<DxfPartCount> counted(n);
  std::vector<DxfPassEnd> ends(n, DxfPassEnd::Done);
  CPartProgress prog(progress);
  DxfRunParallel(
      m_threads, n,
      [&](std::size_t i) {
        const std::int64_t limit = i + 1 < n ? parts.starts[i + 1] : -1;
        ends[i] = DxfCountPart(pairing, m_path.c_str(), m_kinds, parts.starts[i], limit,
                               &prog.bytes, &prog.stop, counted[i]);
      },
      [&] { prog.Poll(); });
  if (prog.cancelled) return DxfPassEnd::Cancelled;
  bool mergeable = true;
  for (std::size_t i = 0; i < n; ++i)
    mergeable = mergeable && ends[i] == DxfPassEnd::Done && !counted[i].skipped.overflowed;
  if (!mergeable) {
    // A part could not be read, or it met more different kinds than a part keeps.
    parts.valid = false;
    return DxfCountPass(pairing, m_path.c_str(), m_kinds, progress, out);
  }
  out = DxfPass1Result{};
  parts.counts.assign(n, std::vector<std::int64_t>(kTables, 0));
  std::int64_t pairsBefore = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const DxfPass1Result& r = counted[i].pass1;
    for (int k = 0; k < kTables; ++k) {
      out.counts[k] += r.counts[k];
      parts.counts[i][k] = r.counts[k];
    }
    if (out.firstOutOfStepPair == 0 && r.firstOutOfStepPair != 0) {
      out.firstOutOfStepPair = pairsBefore + r.firstOutOfStepPair;
      out.firstOutOfStepOffset = r.firstOutOfStepOffset;
    }
    pairsBefore += r.pairs;
    if (!out.haveUnits && r.haveUnits) {
      out.haveUnits = true;
      out.insUnits = r.insUnits;
    }
    if (!out.haveDimAsz && r.haveDimAsz) {
      out.haveDimAsz = true;
      out.dimAsz = r.dimAsz;
    }
    if (!out.haveDimScale && r.haveDimScale) {
      out.haveDimScale = true;
      out.dimScale = r.dimScale;
    }
    out.skipped.Merge(counted[i].skipped);
    for (CMLineStyle& st : counted[i].pass1.mlineStyles) out.mlineStyles.push_back(std::move(st));
  }
  out.pairs = pairsBefore;
  if (!prog.End()) return DxfPassEnd::Cancelled;
  return DxfPassEnd::Done;
}

CDxfParallelRead::Tried CDxfParallelRead::TryFill(const Parts& parts, DxfPairing pairing, CDxf& d,
                                                  const DxfFillLimits& limits,
                                                  const std::function<bool(std::int64_t)>* progress,
                                                  DxfFillResult& out) {
  const std::size_t n = parts.starts.size();
  // Stretches: part i's records of table k begin at the sum of the parts before.
  std::vector<std::vector<std::int64_t>> base(n, std::vector<std::int64_t>(kTables, 0));
  std::int64_t total[kTables] = {};
  for (std::size_t i = 0; i < n; ++i)
    for (int k = 0; k < kTables; ++k) {
      base[i][k] = total[k];
      total[k] += parts.counts[i][k];
    }
  for (int k = 0; k < kTables; ++k)
    if (limits.cut[k] || total[k] != limits.sizes[k]) return Tried::Untouched;

  std::vector<DxfPartFill> filled(n);
  std::vector<DxfPassEnd> ends(n, DxfPassEnd::Done);
  CPartProgress prog(progress);
  DxfRunParallel(
      m_threads, n,
      [&](std::size_t i) {
        DxfFillTarget t = Stretch(d, base[i]);
        t.construct = true;
        const std::int64_t stop = i + 1 < n ? parts.starts[i + 1] : -1;
        ends[i] = DxfFillPart(pairing, m_path.c_str(), d.kinds, t, parts.counts[i].data(),
                              limits.sideBytes, parts.starts[i], stop, &prog.bytes, &prog.stop,
                              filled[i]);
        // The records of the stretch that no entity took are made here too, so every
        // record of the table exists whatever happens next.
        ForEachTable(d, [&](int k, auto* recs) {
          Construct(recs + base[i][k], filled[i].counts[k], parts.counts[i][k]);
        });
      },
      [&] { prog.Poll(); });
  d.opened = 1;

  if (prog.cancelled) return Tried::Cancelled;
  // The parts are the whole file's reading up to the first that is not: it began at its
  // "0" pair in the state the one-thread reading has there, so from it on the file is
  // read again on one thread, into the rest of the tables, with the budget left.
  std::size_t good = 0;
  std::int64_t side = 0;
  for (; good < n; ++good) {
    const DxfPartFill& f = filled[good];
    bool ok = ends[good] == DxfPassEnd::Done && f.exact && !f.sideShort &&
              side + f.sideBytesTaken <= limits.sideBytes;
    // A part that filled fewer records than counted leaves a gap before the next part.
    if (good + 1 < n)
      for (int k = 0; k < kTables; ++k) ok = ok && f.counts[k] == parts.counts[good][k];
    if (!ok) break;
    side += f.sideBytesTaken;
  }
  DxfPartFill rest;
  if (good < n) {
    // Fresh records from that part on, each part's on its own thread.
    DxfRunParallel(m_threads, n - good,
                   [&](std::size_t j) {
                     const std::size_t i = good + j;
                     ForEachTable(d, [&](int k, auto* recs) {
                       Renew(recs + base[i][k], 0, filled[i].counts[k]);
                     });
                     filled[i] = DxfPartFill{};
                   },
                   {});
    const DxfFillTarget t = Stretch(d, base[good]);
    std::int64_t room[kTables];
    for (int k = 0; k < kTables; ++k) room[k] = limits.sizes[k] - base[good][k];
    DxfPassEnd end = DxfPassEnd::Done;
    DxfRunParallel(
        1, 1,
        [&](std::size_t) {
          end = DxfFillPart(pairing, m_path.c_str(), d.kinds, t, room, limits.sideBytes - side,
                            parts.starts[good], -1, &prog.bytes, &prog.stop, rest);
        },
        [&] { prog.Poll(); });
    if (prog.cancelled) return Tried::Cancelled;
    if (end != DxfPassEnd::Done) {
      ForEachTable(d, [&](int k, auto* recs) {
        Renew(recs, base[good][k], base[good][k] + rest.counts[k]);
      });
      return Tried::Renewed;
    }
    m_redone = n - good;
  }

  std::int32_t* counts[kTables] = {
      &d.lineCount,    &d.arcCount,   &d.circleCount,     &d.polylineCount, &d.splineCount,
      &d.ellipseCount, &d.pointCount, &d.polyline2dCount, &d.insertCount,   &d.textCount,
      &d.hatchCount,   &d.solidCount, &d.leaderCount};
  // The parts kept and the rest read again, at their offsets.
  std::vector<DxfPartFill*> pieces;
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < good; ++i) {
    pieces.push_back(&filled[i]);
    at.push_back(i);
  }
  if (good < n) {
    pieces.push_back(&rest);
    at.push_back(good);
  }
  for (int k = 0; k < kTables; ++k) {
    std::int64_t sum = 0;
    for (const DxfPartFill* f : pieces) sum += f->counts[k];
    *counts[k] = static_cast<std::int32_t>(sum);
  }
  auto gather = [&](auto member, int k, auto& side) {
    bool any = false;
    for (const DxfPartFill* f : pieces) any = any || !(f->*member).empty();
    if (!any) return;
    side.clear();
    side.resize(static_cast<std::size_t>(*counts[k]));
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      auto& part = pieces[p]->*member;
      for (std::size_t j = 0; j < part.size(); ++j)
        side[static_cast<std::size_t>(base[at[p]][k]) + j] = std::move(part[j]);
    }
  };
  gather(&DxfPartFill::polylineBulges, kPolyline, d.polylineBulges);
  gather(&DxfPartFill::polyline2dBulges, kPolyline2d, d.polyline2dBulges);
  gather(&DxfPartFill::splineControls, kSpline, d.splineControls);
  out = DxfFillResult{};
  // The structure each piece recorded, its counts moved to where its stretch begins.
  for (std::size_t p = 0; p < pieces.size(); ++p)
    out.structure.Append(std::move(pieces[p]->structure), base[at[p]].data());
  for (const DxfPartFill* f : pieces) {
    out.curveDataLeftOut += f->curveDataLeftOut;
    out.recordsCut += f->recordsCut;
    out.textsCut += f->textsCut;
    out.countsOverstated += f->countsOverstated;
    for (int k = 0; k < kTables; ++k) out.extraLeftOut[k] += f->extraLeftOut[k];
  }
  return prog.End() ? Tried::Done : Tried::Cancelled;
}

DxfPassEnd CDxfParallelRead::Fill(DxfPairing pairing, CDxf& d, const DxfFillLimits& limits,
                                  const std::function<bool(std::int64_t)>* progress,
                                  DxfFillResult& out) {
  m_lastFillParallel = false;
  m_redone = 0;
  const Parts& parts = m_parts[pairing == DxfPairing::Lines ? 1 : 0];
  Tried tried = Tried::Untouched;
  if (parts.valid) {
    struct stat now {};
    const CFd fd(m_path.c_str());
    // A file that changed since pass 1 may have its entities anywhere now.
    if (fd.Get() >= 0 && fstat(fd.Get(), &now) == 0 && SameFile(now, parts.st))
      tried = TryFill(parts, pairing, d, limits, progress, out);
  }
  if (tried == Tried::Done) m_lastFillParallel = m_redone == 0;
  if (tried == Tried::Done || tried == Tried::Cancelled)
    return tried == Tried::Done ? DxfPassEnd::Done : DxfPassEnd::Cancelled;
  if (tried == Tried::Untouched) {
    // The records were never made: make them all, in parallel, for the one-thread reading.
    const int pieces = std::max(m_threads, 1);
    DxfRunParallel(m_threads, static_cast<std::size_t>(pieces),
                   [&](std::size_t p) {
                     ForEachTable(d, [&](int k, auto* recs) {
                       const std::int64_t size = limits.sizes[k];
                       Construct(recs, size * static_cast<std::int64_t>(p) / pieces,
                                 size * static_cast<std::int64_t>(p + 1) / pieces);
                     });
                   },
                   {});
  }
  // Progress of the reading again never runs back behind what was reported.
  std::int64_t high = 0;
  const std::function<bool(std::int64_t)> monotone = [&](std::int64_t done) {
    high = std::max(high, done);
    return (*progress)(high);
  };
  d.opened = 0;
  return DxfFillPass(pairing, m_path.c_str(), d, limits, progress ? &monotone : nullptr, out);
}
