/*
 * Finds the records a snap near the pointer has to look at, by binning their boxes into two
 * uniform grids. Build walks the drawing three times through ForEachBox: for the extent and number
 * of the boxes, to count the entries of each cell, and to write the ids into one flat array per
 * grid. Candidates gathers the ids from the cells under a query box, adds those kept outside the
 * grids and turns them back into kind and index. An id is a record's index plus the first id of
 * its kind, so Build must have run on the same tables first.
 */
#include "view/snap/SnapIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "view/EntityInfo.h"
#include "view/ViewRecords.h"

using namespace view_detail;

namespace {

constexpr std::int64_t kMaxCells = std::int64_t{1} << 22;
// Counted per box, not per record: a polyline of many segments may fill far more cells in all.
constexpr std::int64_t kMaxCellsARecord = 64;

// Starts empty, low sides at +infinity and high sides at -infinity, so the first point offered
// sets all four. A NaN coordinate moves no side, as comparisons with it are false; a box that got
// no usable point is not Finite.
struct CRecordBox {
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  void Offer(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool Finite() const {
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
  }
};

// fn(box) for the boxes a record's snaps come from: a line's, each segment of a
// polyline (with room for its bulge's arc), an arc's or circle's whole circle, and each
// defining point of the further kinds (which snap at those points alone).
template <class R, class Fn>
void BoxesOf(const CDxf& d, std::int32_t i, const R& r, Fn&& fn) {
  if constexpr (std::is_same_v<R, CLine>) {
    CRecordBox b;
    b.Offer(r.x1, r.y1);
    b.Offer(r.x2, r.y2);
    fn(b);
  } else if constexpr (std::is_same_v<R, CPolyLine> || std::is_same_v<R, CPolyline2D>) {
    const std::int32_t n = VertexCount(r);
    const CBulges* bulges = BulgesOf(r);
    for (std::int32_t j = 0; j < n; ++j) {
      const std::int32_t k = j + 1 < n ? j + 1 : 0;
      const double bulge = bulges && static_cast<std::size_t>(j) < bulges->size()
                               ? (*bulges)[static_cast<std::size_t>(j)]
                               : 0.0;
      // Twice the height of the arc over its chord, which is chord * |bulge| / 2: a chord of 10
      // with bulge 1 is a half circle 5 high and gets 10 of room. PolylinePieces tests with the
      // same bow, so the two must change together.
      const double bow = std::hypot(r.vx[k] - r.vx[j], r.vy[k] - r.vy[j]) * std::fabs(bulge);
      CRecordBox b;
      b.Offer(r.vx[j], r.vy[j]);
      // The last vertex of an open polyline still gets a box, of that vertex alone before any bow.
      if (k != 0 || IsClosed(r)) b.Offer(r.vx[k], r.vy[k]);
      if (bow > 0) {
        b.Offer(b.x0 - bow, b.y0 - bow);
        b.Offer(b.x1 + bow, b.y1 + bow);
      }
      fn(b);
    }
  } else if constexpr (std::is_same_v<R, CArc> || std::is_same_v<R, CCircle>) {
    const double rr = std::fabs(r.radius);
    CRecordBox b;
    b.Offer(r.cx - rr, r.cy - rr);
    b.Offer(r.cx + rr, r.cy + rr);
    fn(b);
  } else {
    ForEachDefiningPoint(d, i, r, [&](double x, double y) {
      CRecordBox b;
      b.Offer(x, y);
      fn(b);
    });
  }
}

template <class Fn>
void ForEachBox(const CDxf& d, const std::uint32_t* base, Fn&& fn) {
  ForEachEntity(d, [&](EntityKind kind, std::int32_t i, const auto& r) {
    if (r.space != 0) return;
    // The kind's number picks the base, so the order of the arrays in Tables must be that of
    // EntityKind. A record with several boxes passes the same id several times in a row.
    const std::uint32_t id = base[static_cast<int>(kind)] + static_cast<std::uint32_t>(i);
    BoxesOf(d, i, r, [&](const CRecordBox& b) { fn(id, b); });
  });
}

void Tables(const CDxf& d, const void* tables[13], std::int32_t counts[13]) {
  const void* t[13] = {d.lines,    d.polylines,   d.arcs,   d.circles, d.splines,
                       d.ellipses, d.polylines2d, d.points, d.inserts, d.texts,
                       d.hatches,  d.solids,      d.leaders};
  const std::int32_t c[13] = {Count(d.lines, d.lineCount),
                              Count(d.polylines, d.polylineCount),
                              Count(d.arcs, d.arcCount),
                              Count(d.circles, d.circleCount),
                              Count(d.splines, d.splineCount),
                              Count(d.ellipses, d.ellipseCount),
                              Count(d.polylines2d, d.polyline2dCount),
                              Count(d.points, d.pointCount),
                              Count(d.inserts, d.insertCount),
                              Count(d.texts, d.textCount),
                              Count(d.hatches, d.hatchCount),
                              Count(d.solids, d.solidCount),
                              Count(d.leaders, d.leaderCount)};
  std::copy(t, t + 13, tables);
  std::copy(c, c + 13, counts);
}

}  // namespace

bool CSnapIndex::IsCurrent(const CDxf& d) const {
  const void* tables[13];
  std::int32_t counts[13];
  Tables(d, tables, counts);
  // An edit that keeps the arrays and counts in place shows only through tablesGeneration.
  return d.tablesGeneration == m_generation && std::equal(tables, tables + 13, m_tables) &&
         std::equal(counts, counts + 13, m_counts);
}

// Clamps to 0 .. n-1: with origin 0, size 10 and n 4, 37 gives 3, 95 gives 3 and -5 gives 0. A
// larger v never gives a smaller cell, so two ranges that overlap share a cell even outside the
// grid.
std::int64_t CSnapIndex::Grid::Cell(double v, double origin, double size, std::int64_t n) {
  const double c = std::floor((v - origin) / size);
  // Negated so that NaN lands in cell 0 too; the cast below then sees only values in range.
  if (!(c > 0)) return 0;
  return c >= static_cast<double>(n - 1) ? n - 1 : static_cast<std::int64_t>(c);
}

std::int64_t CSnapIndex::Grid::Cells(double bx0, double by0, double bx1, double by1) const {
  return (Cell(bx1, x0, cw, nx) - Cell(bx0, x0, cw, nx) + 1) *
         (Cell(by1, y0, ch, ny) - Cell(by0, y0, ch, ny) + 1);
}

void CSnapIndex::Build(const CDxf& d) {
  m_generation = d.tablesGeneration;
  Tables(d, m_tables, m_counts);
  m_always.clear();
  std::uint64_t total = 0;
  for (int k = 0; k < 13; ++k) {
    // Set before the first walk, which makes its ids from these bases.
    m_base[k] = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
    total += static_cast<std::uint64_t>(m_counts[k]);
  }
  m_base[13] = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
  // Stamps of 0 with m_query at 0 mean that no id is taken yet; the first query stamps with 1.
  m_seen.assign(static_cast<std::size_t>(m_base[13]), 0);
  m_query = 0;

  CRecordBox all;
  std::int64_t placed = 0;
  ForEachBox(d, m_base, [&](std::uint32_t, const CRecordBox& b) {
    if (!b.Finite()) return;
    all.Offer(b.x0, b.y0);
    all.Offer(b.x1, b.y1);
    ++placed;
  });
  // Two grids: a fine one of about a box a cell, and one a sixteenth as fine each way for
  // the boxes that would cover many fine cells (large circles, long lines).
  const double w = std::max(all.x1 - all.x0, 1e-9), h = std::max(all.y1 - all.y0, 1e-9);
  for (int level = 0; level < 2; ++level) {
    Grid& g = m_grids[level];
    g = Grid{};
    if (placed == 0) continue;
    // Columns and rows follow the drawing's shape to keep cells about square: 10000 boxes over 200
    // x 100 give 141 x 70 fine cells, and 39 coarse cells wanted give 8 x 4.
    const double cells = static_cast<double>(
        std::clamp<std::int64_t>(level == 0 ? placed : placed / 256, 1, kMaxCells));
    g.nx =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(std::sqrt(cells * w / h)), 1, kMaxCells);
    g.ny = std::clamp<std::int64_t>(static_cast<std::int64_t>(cells / static_cast<double>(g.nx)), 1,
                                    kMaxCells / g.nx);
    g.x0 = all.x0;
    g.y0 = all.y0;
    g.cw = w / static_cast<double>(g.nx);
    g.ch = h / static_cast<double>(g.ny);
  }
  // Each box goes to the finest grid where it covers few cells, else to every query: one
  // walk counts (and notes each box's grid), a second fills.
  auto levelOf = [&](const CRecordBox& b) {
    if (!b.Finite() || placed == 0) return std::uint8_t{2};
    if (m_grids[0].Cells(b.x0, b.y0, b.x1, b.y1) <= kMaxCellsARecord) return std::uint8_t{0};
    if (m_grids[1].Cells(b.x0, b.y0, b.x1, b.y1) <= kMaxCellsARecord) return std::uint8_t{1};
    return std::uint8_t{2};
  };
  // One slot more than there are cells, so that a cell's end is the next one's start.
  for (Grid& g : m_grids)
    if (placed > 0) g.start.assign(static_cast<std::size_t>(g.nx * g.ny + 1), 0);
  std::vector<std::uint8_t> levels;
  auto cells = [&](const Grid& g, const CRecordBox& b, auto&& add) {
    const std::int64_t cx0 = Grid::Cell(b.x0, g.x0, g.cw, g.nx);
    const std::int64_t cx1 = Grid::Cell(b.x1, g.x0, g.cw, g.nx);
    const std::int64_t cy0 = Grid::Cell(b.y0, g.y0, g.ch, g.ny);
    const std::int64_t cy1 = Grid::Cell(b.y1, g.y0, g.ch, g.ny);
    for (std::int64_t cy = cy0; cy <= cy1; ++cy)
      for (std::int64_t cx = cx0; cx <= cx1; ++cx) add(static_cast<std::size_t>(cy * g.nx + cx));
  };
  ForEachBox(d, m_base, [&](std::uint32_t id, const CRecordBox& b) {
    const std::uint8_t level = levelOf(b);
    levels.push_back(level);
    if (level == 2) {
      // A record's boxes come one after another, so comparing with the last id is enough to keep
      // each id once.
      if (m_always.empty() || m_always.back() != id) m_always.push_back(id);
      return;
    }
    Grid& g = m_grids[level];
    // Counted one slot further on, so the running sum turns counts into starts: counts 2, 0, 3 are
    // stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    cells(g, b, [&](std::size_t c) { ++g.start[c + 1]; });
  });
  std::vector<std::uint32_t> fill[2];
  for (int level = 0; level < 2; ++level) {
    Grid& g = m_grids[level];
    if (g.start.empty()) continue;
    for (std::size_t k = 1; k < g.start.size(); ++k) g.start[k] += g.start[k - 1];
    g.ids.resize(g.start.back());
    // A write position per cell, moved on by the last walk while start stays as it is.
    fill[level].assign(g.start.begin(), g.start.end() - 1);
  }
  std::size_t at = 0;
  ForEachBox(d, m_base, [&](std::uint32_t id, const CRecordBox& b) {
    // Matched by position alone: this walk must pass the same boxes in the same order as the
    // counting one.
    const std::uint8_t level = levels[at++];
    if (level == 2) return;
    Grid& g = m_grids[level];
    cells(g, b, [&](std::size_t c) { g.ids[fill[level][c]++] = id; });
  });
}

void CSnapIndex::Candidates(double x0, double y0, double x1, double y1,
                            std::vector<Ref>& out) const {
  // Const but not for several threads at once: each query writes the shared stamps. Cells are
  // taken whole, without a test of the boxes, so records a little outside the query box come
  // along.
  out.clear();
  if (++m_query == 0) {  // the stamps wrapped: start them again
    std::fill(m_seen.begin(), m_seen.end(), 0);
    m_query = 1;
  }
  std::vector<std::uint32_t> ids;
  auto take = [&](std::uint32_t id) {
    // Drops the repeats of a record that lies in several cells, in both grids or several times in
    // one cell.
    if (id >= m_seen.size() || m_seen[id] == m_query) return;
    m_seen[id] = m_query;
    ids.push_back(id);
  };
  for (std::uint32_t id : m_always) take(id);
  // A query box that is not finite yields just the records kept outside the grids.
  if (std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)) {
    for (const Grid& g : m_grids) {
      if (g.nx == 0) continue;
      const std::int64_t cx0 = Grid::Cell(x0, g.x0, g.cw, g.nx);
      const std::int64_t cx1 = Grid::Cell(x1, g.x0, g.cw, g.nx);
      const std::int64_t cy0 = Grid::Cell(y0, g.y0, g.ch, g.ny);
      const std::int64_t cy1 = Grid::Cell(y1, g.y0, g.ch, g.ny);
      for (std::int64_t cy = cy0; cy <= cy1; ++cy)
        for (std::int64_t cx = cx0; cx <= cx1; ++cx) {
          const std::size_t c = static_cast<std::size_t>(cy * g.nx + cx);
          for (std::uint32_t k = g.start[c]; k < g.start[c + 1]; ++k) take(g.ids[k]);
        }
    }
  }
  std::sort(ids.begin(), ids.end());  // ids run in the paint's order
  for (std::uint32_t id : ids) {
    // The last kind whose base is not above id. Empty kinds share the next one's base and are
    // passed over: with bases 0, 5, 5, 8, id 5 is index 0 of kind 2, not of the empty kind 1.
    const int kind = static_cast<int>(std::upper_bound(m_base, m_base + 14, id) - m_base) - 1;
    out.push_back(Ref{static_cast<EntityKind>(kind), static_cast<std::int32_t>(id - m_base[kind])});
  }
}
