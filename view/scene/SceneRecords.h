#pragma once
// The records of the drawing numbered in the paint's order (lines, polylines, arcs,
// circles, splines), so that a kept scene and the pick index can name an entity by
// one number, visit a range of them from any thread, and reach one by its number.
#include <cstdint>
#include <type_traits>

#include "drawing/Dxf.h"
#include "view/ViewRecords.h"

namespace view_detail {

class CSceneRecords {
 public:
  explicit CSceneRecords(CDxf& d)
      : m_lines(d.lines),
        m_polylines(d.polylines),
        m_arcs(d.arcs),
        m_circles(d.circles),
        m_splines(d.splines) {
    const std::int64_t n[5] = {Count(d.lines, d.lineCount), Count(d.polylines, d.polylineCount),
                               Count(d.arcs, d.arcCount), Count(d.circles, d.circleCount),
                               Count(d.splines, d.splineCount)};
    m_end[0] = n[0];
    for (int k = 1; k < 5; ++k) m_end[k] = m_end[k - 1] + n[k];
  }

  std::int64_t Total() const { return m_end[4]; }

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
  }

  template <class Fn>
  void Visit(std::int64_t id, Fn&& fn) const {
    if (id < m_end[0]) return fn(m_lines[id]);
    if (id < m_end[1]) return fn(m_polylines[id - m_end[0]]);
    if (id < m_end[2]) return fn(m_arcs[id - m_end[1]]);
    if (id < m_end[3]) return fn(m_circles[id - m_end[2]]);
    return fn(m_splines[id - m_end[3]]);
  }

  // Whether the view's walk of the drawing (ForEachRecord) visits exactly these
  // records: a kind added to the walk that this numbering does not know makes it false.
  static bool CoversTheViewsWalk() {
    bool unknown = false;
    ForEachRecord([&](const auto& r) {
      using T = std::remove_cv_t<std::remove_reference_t<decltype(r)>>;
      if constexpr (!std::is_same_v<T, CLine> && !std::is_same_v<T, CPolyLine> &&
                    !std::is_same_v<T, CArc> && !std::is_same_v<T, CCircle> &&
                    !std::is_same_v<T, CSpline>)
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
  std::int64_t m_end[5] = {0, 0, 0, 0, 0};
};

}  // namespace view_detail
