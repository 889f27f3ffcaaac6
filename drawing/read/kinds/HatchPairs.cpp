/*
 * Builds one hatch record from pairs whose meaning depends on their place: a 10 or 73 can belong
 * to a polyline, a curve or a spline. Take therefore follows a part, from the head through the
 * paths and their source objects to the tail, and passes each pair to the reader for that part.
 * m_path, m_edge and m_line point into vectors of the record that grow, so each is cleared before
 * its vector gets a new element. Elements past a cap are counted in m_leftOut while reading goes
 * on. End must follow the last pair.
 */
#include "drawing/read/kinds/HatchPairs.h"

#include "drawing/read/kinds/HatchPlan.h"
#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k2 = DxfKey("2");
constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k11 = DxfKey("11");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k21 = DxfKey("21");
constexpr DxfCodeKey k40 = DxfKey("40");
constexpr DxfCodeKey k42 = DxfKey("42");
constexpr DxfCodeKey k50 = DxfKey("50");
constexpr DxfCodeKey k51 = DxfKey("51");
constexpr DxfCodeKey k67 = DxfKey("67");
constexpr DxfCodeKey k70 = DxfKey("70");
constexpr DxfCodeKey k72 = DxfKey("72");
constexpr DxfCodeKey k73 = DxfKey("73");
constexpr DxfCodeKey k74 = DxfKey("74");
constexpr DxfCodeKey k92 = DxfKey("92");
constexpr DxfCodeKey k94 = DxfKey("94");
constexpr DxfCodeKey k97 = DxfKey("97");
constexpr DxfCodeKey k330 = DxfKey("330");

// The hatch's own codes taken once.
enum : unsigned { b2, b8, b67, b70, b30, b75, b450 };
// A path's, an edge's.
enum : unsigned { bClosed };
enum : unsigned { b10, b20, b11, b21, b40, b50, b51, b73, b74, b94, b97 };

// The codes that come only after the boundary paths: the style, the pattern and its
// lines, the pixel size, the seed points' count and the gradient.
bool IsTailCode(DxfCodeKey c) {
  // None of these is a code the path readers act on, which is why one of them can end a path
  // wherever it comes. A code both listed here and read in paths would cut those paths short.
  switch (c) {
    case DxfKey("75"):
    case DxfKey("76"):
    case DxfKey("52"):
    case DxfKey("41"):
    case DxfKey("77"):
    case DxfKey("78"):
    case DxfKey("53"):
    case DxfKey("43"):
    case DxfKey("44"):
    case DxfKey("45"):
    case DxfKey("46"):
    case DxfKey("79"):
    case DxfKey("49"):
    case DxfKey("47"):
    case DxfKey("98"):
    case DxfKey("450"):
    case DxfKey("451"):
    case DxfKey("452"):
    case DxfKey("453"):
    case DxfKey("460"):
    case DxfKey("461"):
    case DxfKey("462"):
    case DxfKey("463"):
    case DxfKey("470"):
      return true;
    default:
      return false;
  }
}

// Swapping with an empty vector gives the memory back; clear() would keep the capacity.
void Release(std::vector<double>& v) { std::vector<double>().swap(v); }

}  // namespace

CHatchPairs::CHatchPairs(CHatch& rec) : m_rec(rec) {}

void CHatchPairs::Take(const DxfPair& p) {
  switch (p.code) {
    case k8:
      if (m_first.Once(b8)) SetLayer(m_rec.layer, p);
      return;
    case k67:
      if (m_first.Once(b67)) m_paper = Flag(p);
      return;
    case k2:
      if (m_first.Once(b2)) SetString(m_rec.pattern, p);
      return;
    case k70:
      if (m_first.Once(b70)) m_rec.solid = Flag(p);
      return;
    case k92:
      StartPath(p);  // no other part has a 92: a path wherever it stands
      return;
    default:
      break;
  }
  if (m_ex.Take(p)) return;
  if (m_part == Part::Head && p.code == DxfKey("30") && m_first.Once(b30)) {
    m_elevation = Decimal(p);  // the z of the elevation point
    return;
  }
  if (IsTailCode(p.code)) {
    if (m_part != Part::Tail) EndPath();
    m_part = Part::Tail;
    TakeTail(p);
    return;
  }
  if (m_part != Part::Path) return;  // the elevation point, handles, seed points, ...
  if (m_polyline)
    TakePolyline(p);
  else
    TakeEdges(p);
}

void CHatchPairs::TakeTail(const DxfPair& p) {
  enum : unsigned { l43, l44, l45, l46 };
  switch (p.code) {
    case DxfKey("75"):
      if (m_first.Once(b75)) m_rec.style = Integer(p);
      return;
    case DxfKey("450"):
      if (m_first.Once(b450)) m_rec.gradient = Flag(p);
      return;
    case DxfKey("53"):
      // Cleared before the cap is tested: past it m_line stays null, so the line's own 43 to 49
      // are passed over and the line counts once in m_leftOut.
      m_lineFirst = {};
      m_line = nullptr;
      if (m_rec.patternLines.size() >= kMaxPatternLines) {
        ++m_leftOut;
        return;
      }
      m_line = &m_rec.patternLines.emplace_back();
      m_line->angle = Decimal(p);
      return;
    default:
      break;
  }
  if (!m_line) return;
  switch (p.code) {
    case DxfKey("43"):
      if (m_lineFirst.Once(l43)) m_line->baseX = Decimal(p);
      return;
    case DxfKey("44"):
      if (m_lineFirst.Once(l44)) m_line->baseY = Decimal(p);
      return;
    case DxfKey("45"):
      if (m_lineFirst.Once(l45)) m_line->offsetX = Decimal(p);
      return;
    case DxfKey("46"):
      if (m_lineFirst.Once(l46)) m_line->offsetY = Decimal(p);
      return;
    case DxfKey("49"):
      if (m_line->dashes.size() < kMaxDashes)
        m_line->dashes.push_back(Decimal(p));
      else
        ++m_leftOut;
      return;
    case DxfKey("47"):
    case DxfKey("98"):
      m_line = nullptr;  // past the pattern's lines
      return;
    default:
      return;
  }
}

void CHatchPairs::StartPath(const DxfPair& p) {
  // Ending the old path first pads its bulges while m_path is still valid; the emplace_back below
  // may move the paths.
  EndPath();
  m_part = Part::Path;
  const std::int32_t flags = Integer(p);
  // The bit of value 2 picks the reader: flags of 3 mean a polyline, flags of 1 edges. It is set
  // even for a path past the cap, whose pairs are still followed with m_path null.
  m_polyline = (flags & 2) != 0;
  m_pathFirst = {};
  if (m_rec.paths.size() >= kMaxPaths) {
    ++m_leftOut;
    return;
  }
  CHatchPath& path = m_rec.paths.emplace_back();
  path.flags = flags;
  path.isPolyline = m_polyline;
  m_path = &path;
}

void CHatchPairs::EndPath() {
  // Bulges are listed only up to the last one taken: with 5 vertices and the final bulge on the
  // third, the list grows from 3 to 5 entries. An empty list stays empty.
  if (m_path && !m_path->bulges.empty()) m_path->bulges.resize(m_path->vx.size(), 0.0);
  m_path = nullptr;
  m_edge = nullptr;
  m_edgeType = 0;
  m_wantY = m_wantFitY = m_wantBulge = false;
}

// One more edge or vertex; false (and counted) past the cap.
bool CHatchPairs::Item() {
  // The count runs over the whole hatch, vertices and edges together, and is not set back between
  // paths.
  if (m_items >= kMaxItems) {
    ++m_leftOut;
    return false;
  }
  ++m_items;
  return true;
}

void CHatchPairs::TakePolyline(const DxfPair& p) {
  switch (p.code) {
    case k10:
      m_wantY = m_wantBulge = false;
      if (!m_path) {
        ++m_leftOut;  // a vertex of a path past the cap
      } else if (Item()) {
        m_path->vx.push_back(Decimal(p));
        // The y starts at 0 so that vx and vy stay equally long even if no 20 follows.
        m_path->vy.push_back(0.0);
        m_wantY = m_wantBulge = true;
      }
      break;
    case k20:
      if (m_wantY) m_path->vy.back() = Decimal(p);
      m_wantY = false;
      break;
    case k42:
      if (m_wantBulge) {
        const double b = Decimal(p);
        std::vector<double>& bulges = m_path->bulges;
        // Leading zero bulges create no list. If the fourth vertex brings the first other value,
        // 0.5, the list becomes 0, 0, 0, 0.5.
        if (b != 0.0 || !bulges.empty()) {
          bulges.resize(m_path->vx.size(), 0.0);
          bulges.back() = b;
        }
      }
      m_wantBulge = false;
      break;
    case k73:
      if (m_path && m_pathFirst.Once(bClosed)) m_path->closed = Flag(p);
      break;
    case k97:
    case k330:
      // The source objects begin here: path codes are now passed over until another 92 starts a
      // path.
      EndPath();
      m_part = Part::Sources;
      break;
    default:
      break;  // 72 has-bulge (a 42 is taken wherever it stands), 93 the count
  }
}

void CHatchPairs::TakeEdges(const DxfPair& p) {
  switch (p.code) {
    case k72:
      StartEdge(p);
      return;
    case k97:
      // In a spline the first 97 is the fit point count and a second one the source count; in
      // other edges a 97 ends the path at once. The test uses m_edgeType, not m_edge, so it also
      // holds for a spline that was not kept. If just one 97 is written, a 330 after it still ends
      // the path.
      if (m_edgeType == CHatchEdge::kSpline && m_edgeFirst.Once(b97)) return;  // fit count
      [[fallthrough]];
    case k330:
      EndPath();
      m_part = Part::Sources;
      return;
    default:
      break;
  }
  if (!m_edge) return;  // 93 the count, or the codes of an edge not kept
  if (m_edgeType == CHatchEdge::kSpline)
    TakeSpline(p);
  else
    TakeCurve(p);
}

void CHatchPairs::StartEdge(const DxfPair& p) {
  const std::int32_t type = Integer(p);
  // The previous edge is let go before emplace_back can move it. On each early return m_edge stays
  // null, which makes TakeEdges pass over the new edge's pairs.
  m_edge = nullptr;
  m_edgeFirst = {};
  m_splineDropped = false;
  m_wantY = m_wantFitY = false;
  m_edgeType = type >= CHatchEdge::kLine && type <= CHatchEdge::kSpline ? type : 0;
  if (m_edgeType == 0 || !m_path) {
    ++m_leftOut;
    return;
  }
  if (!Item()) return;
  CHatchEdge& edge = m_path->edges.emplace_back();
  edge.type = type;
  m_edge = &edge;
}

void CHatchPairs::TakeCurve(const DxfPair& p) {
  CHatchEdge& e = *m_edge;
  const bool line = m_edgeType == CHatchEdge::kLine;
  const bool arc = m_edgeType == CHatchEdge::kArc;
  // Codes foreign to the edge type are passed over: an arc takes no 11 or 21, a line no 40, 50, 51
  // or 73.
  switch (p.code) {
    case k10:
      if (m_edgeFirst.Once(b10)) e.x0 = Decimal(p);
      break;
    case k20:
      if (m_edgeFirst.Once(b20)) e.y0 = Decimal(p);
      break;
    case k11:
      if (!arc && m_edgeFirst.Once(b11)) e.x1 = Decimal(p);
      break;
    case k21:
      if (!arc && m_edgeFirst.Once(b21)) e.y1 = Decimal(p);
      break;
    case k40:
      if (!line && m_edgeFirst.Once(b40)) e.r = Decimal(p);
      break;
    case k50:
      if (!line && m_edgeFirst.Once(b50)) e.a0 = Decimal(p);
      break;
    case k51:
      if (!line && m_edgeFirst.Once(b51)) e.a1 = Decimal(p);
      break;
    case k73:
      if (!line && m_edgeFirst.Once(b73)) e.ccw = Flag(p);
      break;
    default:
      break;
  }
}

// Room for one more value in a list of the open spline edge; past the cap the edge
// keeps none of its lists.
bool CHatchPairs::SplineRoom(const std::vector<double>& list) {
  if (m_splineDropped) {
    ++m_leftOut;
    return false;
  }
  if (list.size() < kMaxSplineValues) return true;
  DropSpline();
  ++m_leftOut;
  return false;
}

void CHatchPairs::DropSpline() {
  CHatchEdge& e = *m_edge;
  // Points count once, by their x: 8 knots and 4 control points add 12. SplineRoom then adds the
  // value that did not fit.
  m_leftOut +=
      static_cast<std::int64_t>(e.knots.size() + e.ctrlX.size() + e.weights.size() + e.fitX.size());
  Release(e.knots);
  Release(e.ctrlX);
  Release(e.ctrlY);
  Release(e.weights);
  Release(e.fitX);
  Release(e.fitY);
  m_splineDropped = true;
  m_wantY = m_wantFitY = false;
}

void CHatchPairs::TakeSpline(const DxfPair& p) {
  CHatchEdge& e = *m_edge;
  switch (p.code) {
    case k94:
      if (m_edgeFirst.Once(b94)) e.degree = Integer(p);
      break;
    case k73:
      if (m_edgeFirst.Once(b73)) e.rational = Flag(p);
      break;
    case k74:
      if (m_edgeFirst.Once(b74)) e.periodic = Flag(p);
      break;
    case k40:
      if (SplineRoom(e.knots)) e.knots.push_back(Decimal(p));
      break;
    case k42:
      if (SplineRoom(e.weights)) e.weights.push_back(Decimal(p));
      break;
    case k10:
      // A refused x also clears m_wantY, so the 20 after it does not call back() on a ctrlY that
      // DropSpline has emptied.
      m_wantY = SplineRoom(e.ctrlX);
      if (m_wantY) {
        e.ctrlX.push_back(Decimal(p));
        e.ctrlY.push_back(0.0);
      }
      break;
    case k20:
      if (m_wantY) e.ctrlY.back() = Decimal(p);
      m_wantY = false;
      break;
    case k11:
      m_wantFitY = SplineRoom(e.fitX);
      if (m_wantFitY) {
        e.fitX.push_back(Decimal(p));
        e.fitY.push_back(0.0);
      }
      break;
    case k21:
      if (m_wantFitY) e.fitY.back() = Decimal(p);
      m_wantFitY = false;
      break;
    default:
      break;  // 95/96 the counts, 12/22 and 13/23 the tangents
  }
}

void CHatchPairs::End() {
  // Ending the path first gives HatchIntoPlan bulge lists of full length. It runs only for a
  // tilted normal; for a mirrored hatch the points stay as written and extrusionZ records the
  // direction.
  EndPath();
  m_rec.extrusionZ = m_ex.Z();
  if (!m_ex.Mirrored() && m_ex.Plan().Which() == CPlanOfOcs::kTilted)
    HatchIntoPlan(m_rec, m_ex.Plan(), m_elevation);
  // The lists grew as the pairs came: give back the room they do not use.
  m_rec.paths.shrink_to_fit();
  // Shrinking can move the elements, so an m_line left over from the tail may no longer be valid:
  // no pair may be taken after End.
  m_rec.patternLines.shrink_to_fit();
  for (CHatchPath& path : m_rec.paths) {
    path.vx.shrink_to_fit();
    path.vy.shrink_to_fit();
    path.bulges.shrink_to_fit();
    path.edges.shrink_to_fit();
    for (CHatchEdge& e : path.edges) {
      if (e.type != CHatchEdge::kSpline) continue;
      for (std::vector<double>* v : {&e.knots, &e.ctrlX, &e.ctrlY, &e.weights, &e.fitX, &e.fitY})
        v->shrink_to_fit();
    }
  }
}

std::int64_t CHatchPairs::Bytes() const {
  // Nested lists are added level by level, so a new list in a path, an edge or a pattern line
  // needs its own term here.
  std::int64_t n = HeapBytes(m_rec.paths) + HeapBytes(m_rec.pattern) + HeapBytes(m_rec.layer) +
                   HeapBytes(m_rec.patternLines);
  for (const CHatchPatternLine& l : m_rec.patternLines) n += HeapBytes(l.dashes);
  for (const CHatchPath& path : m_rec.paths) {
    n += HeapBytes(path.vx) + HeapBytes(path.vy) + HeapBytes(path.bulges) + HeapBytes(path.edges);
    for (const CHatchEdge& e : path.edges)
      n += HeapBytes(e.knots) + HeapBytes(e.ctrlX) + HeapBytes(e.ctrlY) + HeapBytes(e.weights) +
           HeapBytes(e.fitX) + HeapBytes(e.fitY);
  }
  return n;
}
