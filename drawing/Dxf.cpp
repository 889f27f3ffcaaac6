#include "drawing/Dxf.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "drawing/dimensions/DimensionBlocks.h"
#include "drawing/pictures/EntityPictures.h"
#include "drawing/read/CountPass.h"
#include "drawing/read/FillPass.h"
#include "drawing/read/ParallelChunks.h"
#include "drawing/read/ParallelRead.h"
#include "drawing/read/Structure.h"
#include "drawing/read/TableBudget.h"

CDxf theDrawing;

namespace {

std::int64_t s_budgetOverride = -1;
std::function<void()> s_betweenPasses;

// One table of up to `want` records within the budget. new[] of fixed-size records comes
// from fresh zero pages; the constructors touch only the few fields they set.
// raw: memory only, the records are constructed later, each by the thread that fills it.
template <class T>
T* MakeTable(std::int64_t want, std::int64_t& budget, std::int64_t& made, bool raw) {
  std::int64_t n = std::max<std::int64_t>(want, 0);
  n = std::min<std::int64_t>(n, std::max<std::int64_t>(budget, 0) / std::int64_t{sizeof(T)});
  n = std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max());
  for (;;) {
    T* table =
        raw ? static_cast<T*>(::operator new(
                  static_cast<std::size_t>(std::max<std::int64_t>(n, 1)) * sizeof(T), std::nothrow))
            : new (std::nothrow) T[static_cast<std::size_t>(n)];
    if (table || n == 0) {
      made = table ? n : 0;
      budget -= made * std::int64_t{sizeof(T)};
      return table;
    }
    n /= 2;  // the system refused: settle for fewer records
  }
}

// The tables of references, texts, hatches, solids and leaders exist only when a drawing
// has such records: most drawings have none, and code that points the drawing at tables
// of its own (tests, benchmarks) then replaces nothing.
template <class T>
T* MakeTableIfAny(std::int64_t want, std::int64_t& budget, std::int64_t& made, bool raw) {
  if (want <= 0) {
    made = 0;
    return nullptr;
  }
  return MakeTable<T>(want, budget, made, raw);
}

// A table made larger by `more` records: the records move to the new one, the rest
// are new (every record of a raw table is constructed, as the parallel reading leaves
// it). False, the table as it was, when the system has no room.
template <class T>
bool GrowTable(T*& table, std::int64_t& made, std::int64_t more, bool raw) {
  if (more <= 0) return true;
  const std::int64_t n = made + more;
  if (n > std::numeric_limits<std::int32_t>::max()) return false;
  T* grown =
      raw ? static_cast<T*>(::operator new(static_cast<std::size_t>(n) * sizeof(T), std::nothrow))
          : new (std::nothrow) T[static_cast<std::size_t>(n)];
  if (!grown) return false;
  if (raw) {
    for (std::int64_t i = 0; i < made; ++i) new (&grown[i]) T(std::move(table[i]));
    for (std::int64_t i = made; i < n; ++i) new (&grown[i]) T;
    for (std::int64_t i = 0; i < made; ++i) table[i].~T();
    ::operator delete(table);
  } else {
    for (std::int64_t i = 0; i < made; ++i) grown[i] = std::move(table[i]);
    delete[] table;
  }
  table = grown;
  made = n;
  return true;
}

std::int32_t ClampCount(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

std::int64_t FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? std::int64_t{st.st_size} : 0;
}

// A large table of the parallel reading is released by the threads: each destroys its
// share of the records and gives their pages back, so the system frees them in parallel
// and the release of the whole block that follows has nothing left to do.
template <class T>
void Release(T*& table, std::int64_t made, bool raw) {
  if (raw && table) {
    const std::int64_t bytes = made * std::int64_t{sizeof(T)};
    const int threads = bytes >= (std::int64_t{16} << 20) ? DxfReadThreads() : 1;
    if (threads > 1) {
      const long page = sysconf(_SC_PAGESIZE);
      DxfRunParallel(threads, static_cast<std::size_t>(threads),
                     [&](std::size_t p) {
                       const std::int64_t from = made * static_cast<std::int64_t>(p) / threads;
                       const std::int64_t to = made * static_cast<std::int64_t>(p + 1) / threads;
                       for (std::int64_t i = from; i < to; ++i) table[i].~T();
                       auto lo = reinterpret_cast<std::uintptr_t>(table + from);
                       auto hi = reinterpret_cast<std::uintptr_t>(table + to);
                       lo = (lo + page - 1) / page * page;
                       hi = hi / page * page;
                       if (page > 0 && hi > lo)
                         madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_DONTNEED);
                     },
                     {});
    } else {
      for (std::int64_t i = 0; i < made; ++i) table[i].~T();
    }
    ::operator delete(table);
  } else {
    delete[] table;
  }
  table = nullptr;
}

}  // namespace

CDxf::CDxf() = default;
CDxf::~CDxf() { ReleaseTables(); }

void CDxf::ZeroCounts() {
  lineCount = arcCount = circleCount = polylineCount = splineCount = 0;
  ellipseCount = pointCount = polyline2dCount = 0;
  insertCount = textCount = hatchCount = solidCount = leaderCount = 0;
}

void CDxf::ClearSideTables() {
  // Released, not only emptied: a load's side tables may be large.
  std::vector<CBulges>().swap(polylineBulges);
  std::vector<CBulges>().swap(polyline2dBulges);
  std::vector<CSplineControl>().swap(splineControls);
  std::vector<CBlockDef>().swap(blocks);
  std::vector<CTextStyle>().swap(styles);
  std::vector<CMLineStyle>().swap(mlineStyles);
}

void CDxf::Reset() {
  fitted = 0;
  opened = 0;
  ZeroCounts();
  ClearSideTables();
}

void CDxf::ReleaseTables() {
  Release(lines, m_lineCap, m_rawTables);
  Release(arcs, m_arcCap, m_rawTables);
  Release(circles, m_circleCap, m_rawTables);
  Release(polylines, m_polylineCap, m_rawTables);
  Release(splines, m_splineCap, m_rawTables);
  Release(ellipses, m_ellipseCap, m_rawTables);
  Release(points, m_pointCap, m_rawTables);
  Release(polylines2d, m_polyline2dCap, m_rawTables);
  Release(inserts, m_insertCap, m_rawTables);
  Release(texts, m_textCap, m_rawTables);
  Release(hatches, m_hatchCap, m_rawTables);
  Release(solids, m_solidCap, m_rawTables);
  Release(leaders, m_leaderCap, m_rawTables);
  m_rawTables = false;
  m_lineCap = m_arcCap = m_circleCap = m_polylineCap = m_splineCap = 0;
  m_ellipseCap = m_pointCap = m_polyline2dCap = 0;
  m_insertCap = m_textCap = m_hatchCap = m_solidCap = m_leaderCap = 0;
  m_sideBudget = 0;
}

void CDxf::SetTableBudgetForTesting(std::int64_t bytes) { s_budgetOverride = bytes; }

std::int64_t CDxf::TableBudget() {
  if (s_budgetOverride >= 0) return s_budgetOverride;
  static const std::int64_t budget = DxfDefaultTableBudget();
  return budget;
}

void CDxf::SetBetweenPassesHookForTesting(std::function<void()> hook) {
  s_betweenPasses = std::move(hook);
}

void CDxf::SetReadThreadsForTesting(int threads) { DxfSetReadThreadsForTesting(threads); }

void CDxf::SetReadChunkBytesForTesting(std::int64_t bytes) {
  CDxfParallelRead::SetChunkBytesForTesting(bytes);
}

void CDxf::AllocateTables() { MakeTables(false); }

bool CDxf::GrowTables(std::int32_t moreLines, std::int32_t moreArcs, std::int32_t moreSolids,
                      std::int32_t moreTexts, std::int32_t moreInserts) {
  // Room past the counts that the tables have already (a table the budget cut is
  // full to its size; one the file filled short of pass 1 has some).
  auto need = [](std::int64_t count, std::int64_t cap, std::int64_t more) {
    return std::max<std::int64_t>(0, count + more - cap);
  };
  // Within the memory budget, as the tables the load made.
  const std::int64_t used =
      m_lineCap * std::int64_t{sizeof(CLine)} + m_arcCap * std::int64_t{sizeof(CArc)} +
      m_circleCap * std::int64_t{sizeof(CCircle)} +
      m_polylineCap * std::int64_t{sizeof(CPolyLine)} +
      m_splineCap * std::int64_t{sizeof(CSpline)} + m_ellipseCap * std::int64_t{sizeof(CEllipse)} +
      m_pointCap * std::int64_t{sizeof(CPointEntity)} +
      m_polyline2dCap * std::int64_t{sizeof(CPolyline2D)} +
      m_insertCap * std::int64_t{sizeof(CInsert)} + m_textCap * std::int64_t{sizeof(CText)} +
      m_hatchCap * std::int64_t{sizeof(CHatch)} + m_solidCap * std::int64_t{sizeof(CSolid)} +
      m_leaderCap * std::int64_t{sizeof(CLeader)};
  const std::int64_t more =
      need(lineCount, m_lineCap, moreLines) * std::int64_t{sizeof(CLine)} +
      need(arcCount, m_arcCap, moreArcs) * std::int64_t{sizeof(CArc)} +
      need(solidCount, m_solidCap, moreSolids) * std::int64_t{sizeof(CSolid)} +
      need(textCount, m_textCap, moreTexts) * std::int64_t{sizeof(CText)} +
      need(insertCount, m_insertCap, moreInserts) * std::int64_t{sizeof(CInsert)};
  if (used + more > TableBudget()) return false;
  return GrowTable(lines, m_lineCap, need(lineCount, m_lineCap, moreLines), m_rawTables) &&
         GrowTable(arcs, m_arcCap, need(arcCount, m_arcCap, moreArcs), m_rawTables) &&
         GrowTable(solids, m_solidCap, need(solidCount, m_solidCap, moreSolids), m_rawTables) &&
         GrowTable(texts, m_textCap, need(textCount, m_textCap, moreTexts), m_rawTables) &&
         GrowTable(inserts, m_insertCap, need(insertCount, m_insertCap, moreInserts), m_rawTables);
}

void CDxf::CountSkipped(const std::string& name, std::int64_t n) {
  if (n <= 0) return;
  for (auto& [kind, count] : m_info.skipped)
    if (kind == name) {
      count += n;
      return;
    }
  m_info.skipped.emplace_back(name, n);
}

void CDxf::MakeTables(bool raw) {
  // The old tables go first, so the new ones can have their memory.
  ReleaseTables();
  tablesGeneration = NextTablesGeneration();
  ClearSideTables();
  m_rawTables = raw;
  std::int64_t budget = TableBudget();
  lines = MakeTable<CLine>(lineCount, budget, m_lineCap, raw);
  arcs = MakeTable<CArc>(arcCount, budget, m_arcCap, raw);
  circles = MakeTable<CCircle>(circleCount, budget, m_circleCap, raw);
  polylines = MakeTable<CPolyLine>(polylineCount, budget, m_polylineCap, raw);
  splines = MakeTable<CSpline>(splineCount, budget, m_splineCap, raw);
  ellipses = MakeTable<CEllipse>(ellipseCount, budget, m_ellipseCap, raw);
  points = MakeTable<CPointEntity>(pointCount, budget, m_pointCap, raw);
  polylines2d = MakeTable<CPolyline2D>(polyline2dCount, budget, m_polyline2dCap, raw);
  inserts = MakeTableIfAny<CInsert>(insertCount, budget, m_insertCap, raw);
  texts = MakeTableIfAny<CText>(textCount, budget, m_textCap, raw);
  hatches = MakeTableIfAny<CHatch>(hatchCount, budget, m_hatchCap, raw);
  solids = MakeTableIfAny<CSolid>(solidCount, budget, m_solidCap, raw);
  leaders = MakeTableIfAny<CLeader>(leaderCount, budget, m_leaderCap, raw);
  m_sideBudget = std::max<std::int64_t>(budget, 0);
  m_info.droppedLines = std::max<std::int64_t>(lineCount, 0) - m_lineCap;
  m_info.droppedArcs = std::max<std::int64_t>(arcCount, 0) - m_arcCap;
  m_info.droppedCircles = std::max<std::int64_t>(circleCount, 0) - m_circleCap;
  m_info.droppedPolylines = std::max<std::int64_t>(polylineCount, 0) - m_polylineCap;
  m_info.droppedSplines = std::max<std::int64_t>(splineCount, 0) - m_splineCap;
  m_info.droppedEllipses = std::max<std::int64_t>(ellipseCount, 0) - m_ellipseCap;
  m_info.droppedPoints = std::max<std::int64_t>(pointCount, 0) - m_pointCap;
  m_info.droppedPolylines2d = std::max<std::int64_t>(polyline2dCount, 0) - m_polyline2dCap;
  m_info.droppedInserts = std::max<std::int64_t>(insertCount, 0) - m_insertCap;
  m_info.droppedTexts = std::max<std::int64_t>(textCount, 0) - m_textCap;
  m_info.droppedHatches = std::max<std::int64_t>(hatchCount, 0) - m_hatchCap;
  m_info.droppedSolids = std::max<std::int64_t>(solidCount, 0) - m_solidCap;
  m_info.droppedLeaders = std::max<std::int64_t>(leaderCount, 0) - m_leaderCap;
}

void CDxf::CancelRead() {
  ReleaseTables();
  Reset();
  m_info = DxfLoadInfo{};
  insUnits = 0;
  arrowSize = DxfArrowSize(false, 0.0, false, 0.0);
  m_cancelled = true;
}

// Generations are unique over the whole process: tables made by one drawing and swapped
// into another must never look like the ones a view derived its work from, even when
// the allocator hands out the same addresses again.
std::uint64_t CDxf::NextTablesGeneration() {
  static std::atomic<std::uint64_t> s_last{0};
  return ++s_last;
}

void CDxf::Swap(CDxf& other) {
  using std::swap;
  // Both now hold tables the other had: neither may pass for what it was.
  tablesGeneration = NextTablesGeneration();
  other.tablesGeneration = NextTablesGeneration();
  swap(fitted, other.fitted);
  swap(opened, other.opened);
  swap(lineCount, other.lineCount);
  swap(arcCount, other.arcCount);
  swap(circleCount, other.circleCount);
  swap(polylineCount, other.polylineCount);
  swap(splineCount, other.splineCount);
  swap(lines, other.lines);
  swap(arcs, other.arcs);
  swap(circles, other.circles);
  swap(polylines, other.polylines);
  swap(splines, other.splines);
  swap(ellipseCount, other.ellipseCount);
  swap(pointCount, other.pointCount);
  swap(polyline2dCount, other.polyline2dCount);
  swap(ellipses, other.ellipses);
  swap(points, other.points);
  swap(polylines2d, other.polylines2d);
  swap(insertCount, other.insertCount);
  swap(textCount, other.textCount);
  swap(hatchCount, other.hatchCount);
  swap(solidCount, other.solidCount);
  swap(leaderCount, other.leaderCount);
  swap(inserts, other.inserts);
  swap(texts, other.texts);
  swap(hatches, other.hatches);
  swap(solids, other.solids);
  swap(leaders, other.leaders);
  swap(blocks, other.blocks);
  swap(styles, other.styles);
  swap(mlineStyles, other.mlineStyles);
  swap(arrowSize, other.arrowSize);
  swap(polylineBulges, other.polylineBulges);
  swap(polyline2dBulges, other.polyline2dBulges);
  swap(splineControls, other.splineControls);
  swap(insUnits, other.insUnits);
  swap(kinds, other.kinds);
  swap(m_info, other.m_info);
  swap(m_lineCap, other.m_lineCap);
  swap(m_arcCap, other.m_arcCap);
  swap(m_circleCap, other.m_circleCap);
  swap(m_polylineCap, other.m_polylineCap);
  swap(m_splineCap, other.m_splineCap);
  swap(m_ellipseCap, other.m_ellipseCap);
  swap(m_pointCap, other.m_pointCap);
  swap(m_polyline2dCap, other.m_polyline2dCap);
  swap(m_insertCap, other.m_insertCap);
  swap(m_textCap, other.m_textCap);
  swap(m_hatchCap, other.m_hatchCap);
  swap(m_solidCap, other.m_solidCap);
  swap(m_leaderCap, other.m_leaderCap);
  swap(m_sideBudget, other.m_sideBudget);
  swap(m_cancelled, other.m_cancelled);
  swap(m_rawTables, other.m_rawTables);
  swap(m_lastParallel, other.m_lastParallel);
  swap(m_lastParts, other.m_lastParts);
  swap(m_lastRedone, other.m_lastRedone);
}

void CDxf::Read(std::string path) { Read(std::move(path), DxfPairing::Auto); }

void CDxf::Read(std::string path, DxfPairing pairing) {
  m_info = DxfLoadInfo{};
  m_cancelled = false;
  m_lastParallel = false;
  m_lastParts = m_lastRedone = 0;
  insUnits = 0;
  arrowSize = DxfArrowSize(false, 0.0, false, 0.0);
  ClearSideTables();

  // Several threads for a file of a few MB or more, unless SKEMLIN_THREADS=1.
  const int threads = DxfReadThreads();
  const std::int64_t chunk =
      threads > 1 ? CDxfParallelRead::ChunkBytesFor(FileSize(path), threads) : 0;
  std::unique_ptr<CDxfParallelRead> par;
  if (chunk > 0) par = std::make_unique<CDxfParallelRead>(path, kinds, threads, chunk);
  auto countPass = [&](DxfPairing p, const std::function<bool(std::int64_t)>* prog,
                       DxfPass1Result& r) {
    return par ? par->Count(p, prog, r) : DxfCountPass(p, path.c_str(), kinds, prog, r);
  };

  // Progress over the whole load: each pass reads the file once.
  const std::int64_t size = m_progress ? FileSize(path) : 0;
  std::int64_t base = 0, total = 2 * size;
  const std::function<bool(std::int64_t)> step = [&](std::int64_t done) {
    return m_progress(base + std::min(done, size), total);
  };
  const std::function<bool(std::int64_t)>* progress = m_progress ? &step : nullptr;

  DxfPairing used = pairing == DxfPairing::Lines ? DxfPairing::Lines : DxfPairing::Tokens;
  DxfPass1Result pass1;
  const DxfPassEnd counted = countPass(used, progress, pass1);
  if (counted == DxfPassEnd::Cancelled) return CancelRead();
  if (used == DxfPairing::Tokens) {
    m_info.firstOutOfStepPair = pass1.firstOutOfStepPair;
    m_info.firstOutOfStepOffset = pass1.firstOutOfStepOffset;
  }
  // Reading by words lost the pairing somewhere (a value with a blank, an empty value):
  // if reading by lines stays in step through the whole file, the file was written
  // line by line as CAD programs write DXF, and it is read that way.
  if (counted == DxfPassEnd::Done && pairing == DxfPairing::Auto && pass1.firstOutOfStepPair != 0) {
    DxfPass1Result byLines;
    base = size;
    total = 3 * size;
    const DxfPassEnd again = countPass(DxfPairing::Lines, progress, byLines);
    if (again == DxfPassEnd::Cancelled) return CancelRead();
    // A file of fewer than two lines was not written line by line: it has no line pairs.
    if (again == DxfPassEnd::Done && byLines.pairs > 0 && byLines.firstOutOfStepPair == 0) {
      used = DxfPairing::Lines;
      std::copy(std::begin(byLines.counts), std::end(byLines.counts), pass1.counts);
      pass1.insUnits = byLines.insUnits;
      pass1.dimAsz = byLines.dimAsz;
      pass1.haveDimAsz = byLines.haveDimAsz;
      pass1.dimScale = byLines.dimScale;
      pass1.haveDimScale = byLines.haveDimScale;
      pass1.skipped = std::move(byLines.skipped);
      pass1.mlineStyles = std::move(byLines.mlineStyles);
    }
  }
  m_info.pairing = used;

  ZeroCounts();
  opened = 0;
  if (counted == DxfPassEnd::NotOpened) return;  // no tables for a file that cannot be opened

  insUnits = pass1.insUnits;
  arrowSize = DxfArrowSize(pass1.haveDimAsz, pass1.dimAsz, pass1.haveDimScale, pass1.dimScale);
  m_info.skipped = pass1.skipped.Take();
  m_info.pass1Lines = pass1.counts[kLine];
  m_info.pass1Arcs = pass1.counts[kArc];
  m_info.pass1Circles = pass1.counts[kCircle];
  m_info.pass1Polylines = pass1.counts[kPolyline];
  m_info.pass1Splines = pass1.counts[kSpline];
  m_info.pass1Ellipses = pass1.counts[kEllipse];
  m_info.pass1Points = pass1.counts[kPoint];
  m_info.pass1Polylines2d = pass1.counts[kPolyline2d];
  m_info.pass1Inserts = pass1.counts[kInsert];
  m_info.pass1Texts = pass1.counts[kText];
  m_info.pass1Hatches = pass1.counts[kHatch];
  m_info.pass1Solids = pass1.counts[kSolid];
  m_info.pass1Leaders = pass1.counts[kLeader];
  lineCount = ClampCount(pass1.counts[kLine]);
  arcCount = ClampCount(pass1.counts[kArc]);
  circleCount = ClampCount(pass1.counts[kCircle]);
  polylineCount = ClampCount(pass1.counts[kPolyline]);
  splineCount = ClampCount(pass1.counts[kSpline]);
  ellipseCount = ClampCount(pass1.counts[kEllipse]);
  pointCount = ClampCount(pass1.counts[kPoint]);
  polyline2dCount = ClampCount(pass1.counts[kPolyline2d]);
  insertCount = ClampCount(pass1.counts[kInsert]);
  textCount = ClampCount(pass1.counts[kText]);
  hatchCount = ClampCount(pass1.counts[kHatch]);
  solidCount = ClampCount(pass1.counts[kSolid]);
  leaderCount = ClampCount(pass1.counts[kLeader]);
  MakeTables(par != nullptr);
  mlineStyles = std::move(pass1.mlineStyles);  // pass 2 draws the MLINEs from them
  ZeroCounts();

  // Left out: counted by pass 1, no room in the table (the budget, or past 32 bits).
  DxfFillLimits limits;
  const std::int64_t caps[kTables] = {m_lineCap,   m_arcCap,     m_circleCap, m_polylineCap,
                                      m_splineCap, m_ellipseCap, m_pointCap,  m_polyline2dCap,
                                      m_insertCap, m_textCap,    m_hatchCap,  m_solidCap,
                                      m_leaderCap};
  std::int64_t dropped[kTables];
  for (int k = 0; k < kTables; ++k) {
    limits.sizes[k] = caps[k];
    dropped[k] = pass1.counts[k] - caps[k];
    limits.cut[k] = dropped[k] > 0;
  }
  limits.sideBytes = m_sideBudget;

  if (s_betweenPasses) s_betweenPasses();

  // Pass 2 fills no record at or past a table's size, whatever the file holds now.
  base = total - size;
  DxfFillResult filled;
  const DxfPassEnd end = par ? par->Fill(used, *this, limits, progress, filled)
                             : DxfFillPass(used, path.c_str(), *this, limits, progress, filled);
  m_lastParallel = par && par->LastFillParallel();
  m_lastParts = par ? par->LastParts() : 0;
  m_lastRedone = par ? par->LastPartsRedone() : 0;
  if (end == DxfPassEnd::Cancelled) return CancelRead();
  for (int k = 0; k < kTables; ++k) dropped[k] += filled.extraLeftOut[k];
  m_info.droppedLines = dropped[kLine];
  m_info.droppedArcs = dropped[kArc];
  m_info.droppedCircles = dropped[kCircle];
  m_info.droppedPolylines = dropped[kPolyline];
  m_info.droppedSplines = dropped[kSpline];
  m_info.droppedEllipses = dropped[kEllipse];
  m_info.droppedPoints = dropped[kPoint];
  m_info.droppedPolylines2d = dropped[kPolyline2d];
  m_info.droppedInserts = dropped[kInsert];
  m_info.droppedTexts = dropped[kText];
  m_info.droppedHatches = dropped[kHatch];
  m_info.droppedSolids = dropped[kSolid];
  m_info.droppedLeaders = dropped[kLeader];
  m_info.droppedCurveData = filled.curveDataLeftOut;
  m_info.recordsCut = filled.recordsCut;
  m_info.textsCut = filled.textsCut;
  m_info.countsOverstated = filled.countsOverstated;

  // The structure: block definitions from the marks, the records inside them, the
  // references' blocks; the styles as read.
  styles = std::move(filled.structure.styles);
  if (DxfReadsStructure(kinds)) {
    const std::int32_t counts[kTables] = {lineCount,   arcCount,     circleCount, polylineCount,
                                          splineCount, ellipseCount, pointCount,  polyline2dCount,
                                          insertCount, textCount,    hatchCount,  solidCount,
                                          leaderCount};
    blocks = DxfBuildBlocks(filled.structure.marks, counts);
    DxfApplyBlocks(*this);
    // Dimensions without a block get one, drawn from their points and style; tables
    // without one are counted as skipped.
    DxfDrawDimensionsWithoutBlock(*this, filled.structure.dims, filled.structure.dimStyles);
    DxfDrawEntityPictures(*this, filled.structure.images, filled.structure.mleaders);
    std::int64_t tablesWithout = 0;
    for (std::int32_t i = 0; i < insertCount; ++i)
      if (inserts[i].kind == CInsert::kTable && inserts[i].blockIndex < 0) ++tablesWithout;
    CountSkipped("ACAD_TABLE (no block)", tablesWithout);
  }
}
