#include "drawing/Dxf.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"

CDxf theDrawing;

namespace {

std::int64_t s_budgetOverride = -1;
std::function<void()> s_betweenPasses;

enum EntityKind { kNone = -1, kLine, kArc, kCircle, kPolyline, kSpline, kKinds };

// An entity start is a "0" pair whose value is exactly one of the five names; at most one
// can match, so the order of the tests (LINE, LWPOLYLINE, CIRCLE, ARC, SPLINE) is moot.
constexpr DxfCodeKey kCode0 = DxfKey("0");

inline EntityKind KindOf(const DxfPair& pair) {
  if (pair.code != kCode0) return kNone;
  const std::string_view v = pair.value;
  switch (v.size()) {
    case 3:
      return v == "ARC" ? kArc : kNone;
    case 4:
      return v == "LINE" ? kLine : kNone;
    case 6:
      return v == "CIRCLE" ? kCircle : v == "SPLINE" ? kSpline : kNone;
    case 10:
      return v == "LWPOLYLINE" ? kPolyline : kNone;
    default:
      return kNone;
  }
}

// A layer name keeps at most 255 bytes, the most a name of the format can have.
constexpr std::size_t kMaxLayerName = 255;

struct Pass1Result {
  std::int64_t counts[kKinds] = {};
  std::int64_t firstOutOfStepPair = 0;
  std::int64_t firstOutOfStepOffset = 0;
  std::int64_t pairs = 0;
};

template <DxfPairing P>
bool CountPass(const char* path, Pass1Result& out) {
  CDxfPairReader<P> reader;
  if (!reader.Open(path)) return false;
  // Until the pairing first goes out of step, every code item is checked; after that
  // only the entity starts are looked for.
  bool plain = true;
  std::int64_t offset = 0;
  while (reader.template Read<true>(&plain, &offset)) {
    if (!plain) {
      out.firstOutOfStepPair = reader.PairsRead();
      out.firstOutOfStepOffset = offset;
      const EntityKind k = KindOf(reader.Cur());
      if (k != kNone) ++out.counts[k];
      break;
    }
    const EntityKind k = KindOf(reader.Cur());
    if (k != kNone) ++out.counts[k];
  }
  while (reader.Read()) {
    const EntityKind k = KindOf(reader.Cur());
    if (k != kNone) ++out.counts[k];
  }
  out.pairs = reader.PairsRead();
  return true;
}

// Fills the records of pass 2. Every seek runs on across entities and sections until it
// meets its code or the end of the input; Read keeps the last pair at the end.
template <DxfPairing P>
class CDxfFiller {
 public:
  explicit CDxfFiller(CDxfPairReader<P>& reader) : m_r(reader) {}

  void Fill(CLine& rec) {
    if (Seek(DxfKey("8"))) SetLayer(rec.layer);
    if (Seek(DxfKey("10"))) rec.x1 = Decimal();
    if (Seek(DxfKey("20"))) rec.y1 = Decimal();
    if (Seek(DxfKey("11"))) rec.x2 = Decimal();
    if (Seek(DxfKey("21"))) rec.y2 = Decimal();
  }
  void Fill(CArc& rec) {
    if (Seek(DxfKey("8"))) SetLayer(rec.layer);
    if (Seek(DxfKey("10"))) rec.cx = Decimal();
    if (Seek(DxfKey("20"))) rec.cy = Decimal();
    if (Seek(DxfKey("40"))) rec.radius = Decimal();
    if (Seek(DxfKey("50"))) rec.startAngle = Decimal();
    if (Seek(DxfKey("51"))) rec.endAngle = Decimal();
  }
  void Fill(CCircle& rec) {
    if (Seek(DxfKey("8"))) SetLayer(rec.layer);
    if (Seek(DxfKey("10"))) rec.cx = Decimal();
    if (Seek(DxfKey("20"))) rec.cy = Decimal();
    if (Seek(DxfKey("40"))) rec.radius = Decimal();
  }
  void Fill(CPolyLine& rec) {
    if (Seek(DxfKey("8"))) SetLayer(rec.layer);
    std::int32_t n = rec.vertexCount;
    if (Seek(DxfKey("90"))) n = DxfInteger(m_r.Cur().value);
    if (Seek(DxfKey("70"))) rec.flags = DxfInteger(m_r.Cur().value);
    rec.vertexCount = std::clamp(n, 0, CPolyLine::kMaxVertices);
    Points(n, rec.vertexCount, DxfKey("10"), DxfKey("20"), rec.vx, rec.vy);
  }
  void Fill(CSpline& rec) {
    if (Seek(DxfKey("8"))) SetLayer(rec.layer);
    std::int32_t n = rec.fitCount;
    if (Seek(DxfKey("74"))) n = DxfInteger(m_r.Cur().value);
    rec.fitCount = std::clamp(n, 0, CSpline::kMaxFitPoints);
    Points(n, rec.fitCount, DxfKey("11"), DxfKey("21"), rec.fitX, rec.fitY);
  }

 private:
  bool Seek(DxfCodeKey code) {
    while (m_r.Cur().code != code && !m_r.AtEnd()) m_r.Read();
    return m_r.Cur().code == code;
  }
  // Values lie in the reader's padded buffers.
  double Decimal() const {
    const std::string_view v = m_r.Cur().value;
    return DxfDecimalPadded(v.data(), v.size());
  }
  void SetLayer(std::string& layer) const {
    const std::string_view v = m_r.Cur().value;
    layer.assign(v.data(), std::min(v.size(), kMaxLayerName));
  }

  // The point loop runs as often as the file's count says, so the pairing after the
  // entity is that of the file; only the first `held` points are stored (every slot
  // below `held` is written, 0.0 where the seek found nothing). Past the end of the
  // input the surplus iterations could read nothing and store nothing, so they stop.
  void Points(std::int32_t n, std::int32_t held, DxfCodeKey xCode, DxfCodeKey yCode, double* xs,
              double* ys) {
    for (std::int32_t i = 0; i < n; ++i) {
      if (i >= held) {
        if (m_r.AtEnd()) break;
        Seek(xCode);
        Seek(yCode);
        continue;
      }
      xs[i] = Seek(xCode) ? Decimal() : 0.0;
      ys[i] = Seek(yCode) ? Decimal() : 0.0;
    }
  }

  CDxfPairReader<P>& m_r;
};

// Fills the next record of a table, or, once the table is full (the memory budget cut
// it, or the file grew since pass 1), a spare record that is thrown away: the entity is
// still read, so the pairs after it are taken as they would be with room for it.
template <class T, class Filler>
void FillNext(Filler& filler, T* table, std::int32_t& count, std::int64_t size,
              std::optional<T>& spare) {
  if (count < size) {
    filler.Fill(table[count]);
    ++count;
  } else {
    spare.emplace();
    filler.Fill(*spare);
  }
}

template <DxfPairing P>
bool FillPass(const char* path, CDxf& d, const std::int64_t (&sizes)[kKinds]) {
  CDxfPairReader<P> reader;
  if (!reader.Open(path)) return false;
  d.opened = 1;
  CDxfFiller<P> filler(reader);
  std::optional<CLine> spareLine;
  std::optional<CArc> spareArc;
  std::optional<CCircle> spareCircle;
  std::optional<CPolyLine> sparePolyline;
  std::optional<CSpline> spareSpline;
  while (reader.Read()) {
    switch (KindOf(reader.Cur())) {
      case kLine:
        FillNext(filler, d.lines, d.lineCount, sizes[kLine], spareLine);
        break;
      case kPolyline:
        FillNext(filler, d.polylines, d.polylineCount, sizes[kPolyline], sparePolyline);
        break;
      case kCircle:
        FillNext(filler, d.circles, d.circleCount, sizes[kCircle], spareCircle);
        break;
      case kArc:
        FillNext(filler, d.arcs, d.arcCount, sizes[kArc], spareArc);
        break;
      case kSpline:
        FillNext(filler, d.splines, d.splineCount, sizes[kSpline], spareSpline);
        break;
      default:
        break;
    }
  }
  return true;
}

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

// A limit in bytes read from a control-group file, or -1.
std::int64_t ReadLimitFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "re");
  if (!f) return -1;
  long long v = -1;
  if (std::fscanf(f, "%lld", &v) != 1) v = -1;  // "max" means none
  std::fclose(f);
  return v > 0 ? v : -1;
}

// The memory limit of our control group (version 2 or version 1), or -1.
std::int64_t CgroupLimit() {
  std::int64_t best = -1;
  auto take = [&best](std::int64_t v) {
    if (v > 0 && (best < 0 || v < best)) best = v;
  };
  if (std::FILE* f = std::fopen("/proc/self/cgroup", "re")) {
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
      std::string s(line);
      while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
      if (s.rfind("0::", 0) == 0) {
        take(ReadLimitFile("/sys/fs/cgroup" + s.substr(3) + "/memory.max"));
      } else if (const auto pos = s.find(":memory:"); pos != std::string::npos) {
        take(ReadLimitFile("/sys/fs/cgroup/memory" + s.substr(pos + 8) + "/memory.limit_in_bytes"));
      }
    }
    std::fclose(f);
  }
  // Inside a container the group's own files are mounted at the root.
  take(ReadLimitFile("/sys/fs/cgroup/memory.max"));
  take(ReadLimitFile("/sys/fs/cgroup/memory/memory.limit_in_bytes"));
  return best;
}

std::int64_t DefaultBudget() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  std::int64_t limit =
      (pages > 0 && pageSize > 0) ? std::int64_t{pages} * pageSize : std::int64_t{1} << 30;
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit rl;
    if (getrlimit(resource, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
      limit = std::min<std::int64_t>(limit, static_cast<std::int64_t>(rl.rlim_cur));
  }
  if (const std::int64_t cg = CgroupLimit(); cg > 0) limit = std::min(limit, cg);
  return limit / 2;
}

std::int32_t ClampCount(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

CDxf::CDxf() = default;
CDxf::~CDxf() { ReleaseTables(); }

void CDxf::Reset() {
  fitted = 0;
  opened = 0;
  lineCount = arcCount = circleCount = polylineCount = splineCount = 0;
}

void CDxf::ReleaseTables() {
  delete[] lines;
  delete[] arcs;
  delete[] circles;
  delete[] polylines;
  delete[] splines;
  lines = nullptr;
  arcs = nullptr;
  circles = nullptr;
  polylines = nullptr;
  splines = nullptr;
  m_lineCap = m_arcCap = m_circleCap = m_polylineCap = m_splineCap = 0;
}

void CDxf::SetTableBudgetForTesting(std::int64_t bytes) { s_budgetOverride = bytes; }

std::int64_t CDxf::TableBudget() {
  if (s_budgetOverride >= 0) return s_budgetOverride;
  static const std::int64_t budget = DefaultBudget();
  return budget;
}

void CDxf::SetBetweenPassesHookForTesting(std::function<void()> hook) {
  s_betweenPasses = std::move(hook);
}

void CDxf::AllocateTables() {
  // The old tables go first, so the new ones can have their memory.
  ReleaseTables();
  ++tablesGeneration;
  std::int64_t budget = TableBudget();
  lines = MakeTable<CLine>(lineCount, budget, m_lineCap);
  arcs = MakeTable<CArc>(arcCount, budget, m_arcCap);
  circles = MakeTable<CCircle>(circleCount, budget, m_circleCap);
  polylines = MakeTable<CPolyLine>(polylineCount, budget, m_polylineCap);
  splines = MakeTable<CSpline>(splineCount, budget, m_splineCap);
  m_info.droppedLines = std::max<std::int64_t>(lineCount, 0) - m_lineCap;
  m_info.droppedArcs = std::max<std::int64_t>(arcCount, 0) - m_arcCap;
  m_info.droppedCircles = std::max<std::int64_t>(circleCount, 0) - m_circleCap;
  m_info.droppedPolylines = std::max<std::int64_t>(polylineCount, 0) - m_polylineCap;
  m_info.droppedSplines = std::max<std::int64_t>(splineCount, 0) - m_splineCap;
}

void CDxf::Read(std::string path) { Read(std::move(path), DxfPairing::Auto); }

void CDxf::Read(std::string path, DxfPairing pairing) {
  m_info = DxfLoadInfo{};
  DxfPairing used = pairing == DxfPairing::Lines ? DxfPairing::Lines : DxfPairing::Tokens;
  Pass1Result pass1;
  const bool counted = used == DxfPairing::Tokens
                           ? CountPass<DxfPairing::Tokens>(path.c_str(), pass1)
                           : CountPass<DxfPairing::Lines>(path.c_str(), pass1);
  if (used == DxfPairing::Tokens) {
    m_info.firstOutOfStepPair = pass1.firstOutOfStepPair;
    m_info.firstOutOfStepOffset = pass1.firstOutOfStepOffset;
  }
  // Reading by words lost the pairing somewhere (a value with a blank, an empty value):
  // if reading by lines stays in step through the whole file, the file was written
  // line by line as CAD programs write DXF, and it is read that way.
  if (counted && pairing == DxfPairing::Auto && pass1.firstOutOfStepPair != 0) {
    Pass1Result byLines;
    // A file of fewer than two lines was not written line by line: it has no line pairs.
    if (CountPass<DxfPairing::Lines>(path.c_str(), byLines) && byLines.pairs > 0 &&
        byLines.firstOutOfStepPair == 0) {
      used = DxfPairing::Lines;
      std::copy(std::begin(byLines.counts), std::end(byLines.counts), pass1.counts);
    }
  }
  m_info.pairing = used;

  lineCount = arcCount = circleCount = polylineCount = splineCount = 0;
  opened = 0;
  if (!counted) return;  // no tables for a file that cannot be opened

  m_info.pass1Lines = pass1.counts[kLine];
  m_info.pass1Arcs = pass1.counts[kArc];
  m_info.pass1Circles = pass1.counts[kCircle];
  m_info.pass1Polylines = pass1.counts[kPolyline];
  m_info.pass1Splines = pass1.counts[kSpline];
  lineCount = ClampCount(pass1.counts[kLine]);
  arcCount = ClampCount(pass1.counts[kArc]);
  circleCount = ClampCount(pass1.counts[kCircle]);
  polylineCount = ClampCount(pass1.counts[kPolyline]);
  splineCount = ClampCount(pass1.counts[kSpline]);
  AllocateTables();
  lineCount = arcCount = circleCount = polylineCount = splineCount = 0;
  // Left out: counted by pass 1, no room in the table (the budget, or past 32 bits).
  m_info.droppedLines = m_info.pass1Lines - m_lineCap;
  m_info.droppedArcs = m_info.pass1Arcs - m_arcCap;
  m_info.droppedCircles = m_info.pass1Circles - m_circleCap;
  m_info.droppedPolylines = m_info.pass1Polylines - m_polylineCap;
  m_info.droppedSplines = m_info.pass1Splines - m_splineCap;

  if (s_betweenPasses) s_betweenPasses();

  // Pass 2 fills no record at or past a table's size, whatever the file holds now.
  std::int64_t sizes[kKinds];
  sizes[kLine] = m_lineCap;
  sizes[kArc] = m_arcCap;
  sizes[kCircle] = m_circleCap;
  sizes[kPolyline] = m_polylineCap;
  sizes[kSpline] = m_splineCap;
  if (used == DxfPairing::Tokens)
    FillPass<DxfPairing::Tokens>(path.c_str(), *this, sizes);
  else
    FillPass<DxfPairing::Lines>(path.c_str(), *this, sizes);
}
