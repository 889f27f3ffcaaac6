#include "drawing/Dxf.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "drawing/read/CountPass.h"
#include "drawing/read/FillPass.h"
#include "drawing/read/TableBudget.h"

CDxf theDrawing;

namespace {

std::int64_t s_budgetOverride = -1;
std::function<void()> s_betweenPasses;

// One table of up to `want` records within the budget. new[] of fixed-size records comes
// from fresh zero pages; the constructors touch only the few fields they set.
template <class T>
T* MakeTable(std::int64_t want, std::int64_t& budget, std::int64_t& made) {
  std::int64_t n = std::max<std::int64_t>(want, 0);
  n = std::min<std::int64_t>(n, std::max<std::int64_t>(budget, 0) / std::int64_t{sizeof(T)});
  n = std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max());
  for (;;) {
    T* table = new (std::nothrow) T[static_cast<std::size_t>(n)];
    if (table || n == 0) {
      made = table ? n : 0;
      budget -= made * std::int64_t{sizeof(T)};
      return table;
    }
    n /= 2;  // the system refused: settle for fewer records
  }
}

std::int32_t ClampCount(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

std::int64_t FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? std::int64_t{st.st_size} : 0;
}

}  // namespace

CDxf::CDxf() = default;
CDxf::~CDxf() { ReleaseTables(); }

void CDxf::ZeroCounts() {
  lineCount = arcCount = circleCount = polylineCount = splineCount = 0;
  ellipseCount = pointCount = polyline2dCount = 0;
}

void CDxf::ClearSideTables() {
  // Released, not only emptied: a load's side tables may be large.
  std::vector<CBulges>().swap(polylineBulges);
  std::vector<CBulges>().swap(polyline2dBulges);
  std::vector<CSplineControl>().swap(splineControls);
}

void CDxf::Reset() {
  fitted = 0;
  opened = 0;
  ZeroCounts();
  ClearSideTables();
}

void CDxf::ReleaseTables() {
  delete[] lines;
  delete[] arcs;
  delete[] circles;
  delete[] polylines;
  delete[] splines;
  delete[] ellipses;
  delete[] points;
  delete[] polylines2d;
  lines = nullptr;
  arcs = nullptr;
  circles = nullptr;
  polylines = nullptr;
  splines = nullptr;
  ellipses = nullptr;
  points = nullptr;
  polylines2d = nullptr;
  m_lineCap = m_arcCap = m_circleCap = m_polylineCap = m_splineCap = 0;
  m_ellipseCap = m_pointCap = m_polyline2dCap = 0;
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

void CDxf::AllocateTables() {
  // The old tables go first, so the new ones can have their memory.
  ReleaseTables();
  ++tablesGeneration;
  ClearSideTables();
  std::int64_t budget = TableBudget();
  lines = MakeTable<CLine>(lineCount, budget, m_lineCap);
  arcs = MakeTable<CArc>(arcCount, budget, m_arcCap);
  circles = MakeTable<CCircle>(circleCount, budget, m_circleCap);
  polylines = MakeTable<CPolyLine>(polylineCount, budget, m_polylineCap);
  splines = MakeTable<CSpline>(splineCount, budget, m_splineCap);
  ellipses = MakeTable<CEllipse>(ellipseCount, budget, m_ellipseCap);
  points = MakeTable<CPointEntity>(pointCount, budget, m_pointCap);
  polylines2d = MakeTable<CPolyline2D>(polyline2dCount, budget, m_polyline2dCap);
  m_sideBudget = std::max<std::int64_t>(budget, 0);
  m_info.droppedLines = std::max<std::int64_t>(lineCount, 0) - m_lineCap;
  m_info.droppedArcs = std::max<std::int64_t>(arcCount, 0) - m_arcCap;
  m_info.droppedCircles = std::max<std::int64_t>(circleCount, 0) - m_circleCap;
  m_info.droppedPolylines = std::max<std::int64_t>(polylineCount, 0) - m_polylineCap;
  m_info.droppedSplines = std::max<std::int64_t>(splineCount, 0) - m_splineCap;
  m_info.droppedEllipses = std::max<std::int64_t>(ellipseCount, 0) - m_ellipseCap;
  m_info.droppedPoints = std::max<std::int64_t>(pointCount, 0) - m_pointCap;
  m_info.droppedPolylines2d = std::max<std::int64_t>(polyline2dCount, 0) - m_polyline2dCap;
}

void CDxf::CancelRead() {
  ReleaseTables();
  Reset();
  m_info = DxfLoadInfo{};
  insUnits = 0;
  m_cancelled = true;
}

void CDxf::Swap(CDxf& other) {
  using std::swap;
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
  swap(m_sideBudget, other.m_sideBudget);
  swap(m_cancelled, other.m_cancelled);
}

void CDxf::Read(std::string path) { Read(std::move(path), DxfPairing::Auto); }

void CDxf::Read(std::string path, DxfPairing pairing) {
  m_info = DxfLoadInfo{};
  m_cancelled = false;
  insUnits = 0;
  ClearSideTables();

  // Progress over the whole load: each pass reads the file once.
  const std::int64_t size = m_progress ? FileSize(path) : 0;
  std::int64_t base = 0, total = 2 * size;
  const std::function<bool(std::int64_t)> step = [&](std::int64_t done) {
    return m_progress(base + std::min(done, size), total);
  };
  const std::function<bool(std::int64_t)>* progress = m_progress ? &step : nullptr;

  DxfPairing used = pairing == DxfPairing::Lines ? DxfPairing::Lines : DxfPairing::Tokens;
  DxfPass1Result pass1;
  const DxfPassEnd counted = DxfCountPass(used, path.c_str(), kinds, progress, pass1);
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
    const DxfPassEnd again =
        DxfCountPass(DxfPairing::Lines, path.c_str(), kinds, progress, byLines);
    if (again == DxfPassEnd::Cancelled) return CancelRead();
    // A file of fewer than two lines was not written line by line: it has no line pairs.
    if (again == DxfPassEnd::Done && byLines.pairs > 0 && byLines.firstOutOfStepPair == 0) {
      used = DxfPairing::Lines;
      std::copy(std::begin(byLines.counts), std::end(byLines.counts), pass1.counts);
      pass1.insUnits = byLines.insUnits;
      pass1.skipped = std::move(byLines.skipped);
    }
  }
  m_info.pairing = used;

  ZeroCounts();
  opened = 0;
  if (counted == DxfPassEnd::NotOpened) return;  // no tables for a file that cannot be opened

  insUnits = pass1.insUnits;
  m_info.skipped = pass1.skipped.Take();
  m_info.pass1Lines = pass1.counts[kLine];
  m_info.pass1Arcs = pass1.counts[kArc];
  m_info.pass1Circles = pass1.counts[kCircle];
  m_info.pass1Polylines = pass1.counts[kPolyline];
  m_info.pass1Splines = pass1.counts[kSpline];
  m_info.pass1Ellipses = pass1.counts[kEllipse];
  m_info.pass1Points = pass1.counts[kPoint];
  m_info.pass1Polylines2d = pass1.counts[kPolyline2d];
  lineCount = ClampCount(pass1.counts[kLine]);
  arcCount = ClampCount(pass1.counts[kArc]);
  circleCount = ClampCount(pass1.counts[kCircle]);
  polylineCount = ClampCount(pass1.counts[kPolyline]);
  splineCount = ClampCount(pass1.counts[kSpline]);
  ellipseCount = ClampCount(pass1.counts[kEllipse]);
  pointCount = ClampCount(pass1.counts[kPoint]);
  polyline2dCount = ClampCount(pass1.counts[kPolyline2d]);
  AllocateTables();
  ZeroCounts();

  // Left out: counted by pass 1, no room in the table (the budget, or past 32 bits).
  DxfFillLimits limits;
  const std::int64_t caps[kTables] = {m_lineCap,   m_arcCap,     m_circleCap, m_polylineCap,
                                      m_splineCap, m_ellipseCap, m_pointCap,  m_polyline2dCap};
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
  const DxfPassEnd end = DxfFillPass(used, path.c_str(), *this, limits, progress, filled);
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
  m_info.droppedCurveData = filled.curveDataLeftOut;
}
