#pragma once
// The records of the drawing numbered in the paint's order (lines, polylines, arcs,
// circles, splines, ellipses, old-style polylines, points, references, texts, hatches,
// solids, leaders), so that a kept scene and the pick index
// can name an entity by one number, visit a range of them from any thread, and reach one by its
// number.
#include <cstdint>
#include <type_traits>

#include "drawing/Dxf.h"
#include "view/ViewRecords.h"

namespace view_detail {

class CSceneRecords {
 public:
  static constexpr int kKinds = 13;

  explicit CSceneRecords(CDxf& d)
      : m_lines(d.lines),
        m_polylines(d.polylines),
        m_arcs(d.arcs),
        m_circles(d.circles),
        m_splines(d.splines),
        m_ellipses(d.ellipses),
        m_polylines2d(d.polylines2d),
        m_points(d.points),
        m_inserts(d.inserts),
        m_texts(d.texts),
        m_hatches(d.hatches),
        m_solids(d.solids),
        m_leaders(d.leaders) {
    const std::int64_t n[kKinds] = {Count(d.lines, d.lineCount),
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
    m_end[0] = n[0];
    for (int k = 1; k < kKinds; ++k) m_end[k] = m_end[k - 1] + n[k];
  }

  std::int64_t Total() const { return m_end[kKinds - 1]; }
  // The ids of kind k (in the order above) are Begin(k) .. End(k)-1.
  std::int64_t Begin(int k) const { return k == 0 ? 0 : m_end[k - 1]; }
  std::int64_t End(int k) const { return m_end[k]; }
  static constexpr int kInsertKind = 8;

  // fn(record, id) for the ids begin .. end-1, in order.
  template <class Fn>
  void ForRange(std::int64_t begin, std::int64_t end, Fn&& fn) const {
    std::int64_t id = begin;
    auto run = [&](auto* table, std::int64_t first, std::int64_t last) {
      for (; id < end && id < last; ++id) {
        if constexpr (sizeof(*table) > 1024)
          if (id + 2 < last) PrefetchRecord(table[id + 2 - first]);
        fn(table[id - first], id);
      }
    };
    run(m_lines, 0, m_end[0]);
    run(m_polylines, m_end[0], m_end[1]);
    run(m_arcs, m_end[1], m_end[2]);
    run(m_circles, m_end[2], m_end[3]);
    run(m_splines, m_end[3], m_end[4]);
    run(m_ellipses, m_end[4], m_end[5]);
    run(m_polylines2d, m_end[5], m_end[6]);
    run(m_points, m_end[6], m_end[7]);
    run(m_inserts, m_end[7], m_end[8]);
    run(m_texts, m_end[8], m_end[9]);
    run(m_hatches, m_end[9], m_end[10]);
    run(m_solids, m_end[10], m_end[11]);
    run(m_leaders, m_end[11], m_end[12]);
  }

  template <class Fn>
  void Visit(std::int64_t id, Fn&& fn) const {
    if (id < m_end[0]) return fn(m_lines[id]);
    if (id < m_end[1]) return fn(m_polylines[id - m_end[0]]);
    if (id < m_end[2]) return fn(m_arcs[id - m_end[1]]);
    if (id < m_end[3]) return fn(m_circles[id - m_end[2]]);
    if (id < m_end[4]) return fn(m_splines[id - m_end[3]]);
    if (id < m_end[5]) return fn(m_ellipses[id - m_end[4]]);
    if (id < m_end[6]) return fn(m_polylines2d[id - m_end[5]]);
    if (id < m_end[7]) return fn(m_points[id - m_end[6]]);
    if (id < m_end[8]) return fn(m_inserts[id - m_end[7]]);
    if (id < m_end[9]) return fn(m_texts[id - m_end[8]]);
    if (id < m_end[10]) return fn(m_hatches[id - m_end[9]]);
    if (id < m_end[11]) return fn(m_solids[id - m_end[10]]);
    return fn(m_leaders[id - m_end[11]]);
  }

  // Whether the view's walk of the drawing (ForEachRecord) visits exactly these
  // records: a kind added to the walk that this numbering does not know makes it false.
  static bool CoversTheViewsWalk() {
    bool unknown = false;
    ForEachRecord([&](const auto& r) {
      using T = std::remove_cv_t<std::remove_reference_t<decltype(r)>>;
      if constexpr (!std::is_same_v<T, CLine> && !std::is_same_v<T, CPolyLine> &&
                    !std::is_same_v<T, CArc> && !std::is_same_v<T, CCircle> &&
                    !std::is_same_v<T, CSpline> && !std::is_same_v<T, CEllipse> &&
                    !std::is_same_v<T, CPolyline2D> && !std::is_same_v<T, CPointEntity> &&
                    !std::is_same_v<T, CInsert> && !std::is_same_v<T, CText> &&
                    !std::is_same_v<T, CHatch> && !std::is_same_v<T, CSolid> &&
                    !std::is_same_v<T, CLeader>)
        unknown = true;
    });
    return !unknown;
  }

 private:
  CLine* m_lines;
  CPolyLine* m_polylines;
  CArc* m_arcs;
  CCircle* m_circles;
  CSpline* m_splines;
  CEllipse* m_ellipses;
  CPolyline2D* m_polylines2d;
  CPointEntity* m_points;
  CInsert* m_inserts;
  CText* m_texts;
  CHatch* m_hatches;
  CSolid* m_solids;
  CLeader* m_leaders;
  std::int64_t m_end[kKinds] = {};
};

}  // namespace view_detail
