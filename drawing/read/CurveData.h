#pragma once
// What pass 2 gathers beside the records: the bulges of a polyline's vertices and a
// spline's control definition. Both are kept in the side tables of CDxf (one entry per
// record) within what the memory budget left after the tables.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "drawing/kinds/CurveExtras.h"
#include "drawing/read/PieceWriter.h"

// A spline keeps at most this many knots, weights and control points each; a spline
// with more keeps no control definition at all (a cut one would be a different curve).
constexpr std::size_t kDxfMaxControlValues = std::size_t{1} << 20;

// Bytes of side data still allowed, and the records that found none.
struct DxfSideBudget {
  std::int64_t left = 0;
  std::int64_t recordsLeftOut = 0;
  bool failed = false;  // a Take found too little left
  bool Take(std::int64_t bytes) {
    if (bytes > left) {
      ++recordsLeftOut;
      failed = true;
      return false;
    }
    left -= bytes;
    return true;
  }
};

// The non-zero bulges of one entity's vertices, in vertex order; the first 42 of a
// vertex is the one that counts.
class CDxfBulges {
 public:
  void Clear() {
    m_list.clear();
    m_last = -1;
  }
  void Set(std::int64_t vertex, double bulge) {
    if (vertex <= m_last) return;
    m_last = vertex;
    if (bulge != 0.0) m_list.emplace_back(vertex, bulge);
  }
  bool Empty() const { return m_list.empty(); }

  // Gives each kept piece of the entity its bulges: slot j of a piece starting at run
  // index s has the bulge of vertex s + j. A piece of a split run has no closing segment,
  // so its last slot has none; an unsplit record keeps the bulge of its last vertex,
  // which bends the closing segment.
  template <class T>
  void Assign(const CDxfPieceWriter<T>& writer, std::vector<CBulges>& side,
              DxfSideBudget& budget) const {
    if (m_list.empty()) return;
    const bool split = writer.PieceCount() > 1;
    std::size_t cursor = 0;
    for (const auto& piece : writer.Kept()) {
      const std::int64_t last = piece.start + piece.length - (split ? 1 : 0);  // exclusive
      while (cursor < m_list.size() && m_list[cursor].first < piece.start) ++cursor;
      if (cursor == m_list.size() || m_list[cursor].first >= last) continue;
      if (!budget.Take(static_cast<std::int64_t>(piece.length) * 8)) continue;
      if (side.size() <= static_cast<std::size_t>(piece.index))
        side.resize(std::max<std::size_t>(piece.index + 1, writer.TableSize()));
      CBulges& b = side[piece.index];
      b.assign(piece.length, 0.0);
      for (std::size_t k = cursor; k < m_list.size() && m_list[k].first < last; ++k)
        b[m_list[k].first - piece.start] = m_list[k].second;
    }
  }

 private:
  std::vector<std::pair<std::int64_t, double>> m_list;
  std::int64_t m_last = -1;
};

// A spline's control definition as its pairs come: 70 and 71 where they first stand,
// every 40 a knot, every 41 a weight, every 10 a control point whose y is the 20 after it.
class CDxfSplineControl {
 public:
  // The vectors keep their room from one spline to the next; Store copies them at
  // their size, so a drawing of many splines makes few allocations.
  void Clear() {
    m_c.flags = 0;
    m_c.degree = CSplineControl{}.degree;
    m_c.knots.clear();
    m_c.weights.clear();
    m_c.ctrlX.clear();
    m_c.ctrlY.clear();
    m_c.overFit = false;
    m_haveFlags = m_haveDegree = m_wantY = m_tooMany = false;
  }
  void Flags(std::int32_t v) {
    if (!m_haveFlags) m_c.flags = v;
    m_haveFlags = true;
  }
  void Degree(std::int32_t v) {
    if (!m_haveDegree) m_c.degree = v;
    m_haveDegree = true;
  }
  void OverFit() { m_c.overFit = true; }
  void Knot(double v) { Push(m_c.knots, v); }
  void Weight(double v) { Push(m_c.weights, v); }
  void X(double v) {
    Push(m_c.ctrlX, v);
    if (!m_tooMany) m_c.ctrlY.push_back(0.0);
    m_wantY = !m_tooMany;
  }
  void Y(double v) {
    if (m_wantY) m_c.ctrlY.back() = v;
    m_wantY = false;
  }

  // Moves the definition into the spline's side entry when it has control points.
  // tableSize: the side table is made at once for the whole table (cut to the records
  // filled at the end of the pass), so it is not moved as it grows.
  void Store(std::int32_t index, std::int64_t tableSize, std::vector<CSplineControl>& side,
             DxfSideBudget& budget) {
    if (m_c.ctrlX.empty() && !m_tooMany) return;
    if (m_tooMany) {
      ++budget.recordsLeftOut;
      return;
    }
    const std::int64_t bytes =
        static_cast<std::int64_t>(m_c.knots.size() + m_c.weights.size() + 2 * m_c.ctrlX.size()) * 8;
    if (index < 0 || !budget.Take(bytes)) return;
    if (side.size() <= static_cast<std::size_t>(index))
      side.resize(std::max<std::size_t>(index + 1, static_cast<std::size_t>(tableSize)));
    side[index] = m_c;
  }

 private:
  void Push(std::vector<double>& v, double x) {
    if (m_tooMany) return;
    if (v.size() >= kDxfMaxControlValues) {
      m_tooMany = true;
      m_c = CSplineControl{};  // releases the room of a huge one
      return;
    }
    v.push_back(x);
  }

  CSplineControl m_c;
  bool m_haveFlags = false, m_haveDegree = false, m_wantY = false, m_tooMany = false;
};
