#pragma once
// A uniform grid over the drawing's pick points, in world hundredths, built once per
// load: a mouse move asks it for the records that have a pick point that may be near
// the pointer, and only those take the exact pick test (view_detail::CPicker), so the
// flags are those of the full scan.
//
// Every pick point enters the grid with a margin (the truncation to hundredths, or
// none below one hundredth per pixel, moves it by less than one hundredth; the window
// the pointer asks for is two pixels wider than the pick square). Whatever the index
// cannot place exactly is left to the full scan:
// - records whose pick points are not finite or lie beyond 2^30 hundredths (where the
//   mapping's truncation saturates) are candidates of every query;
// - queries at scales beyond 1e-200 .. 1e200 hundredths per pixel, with a pointer or a
//   client height beyond 2^29 pixels, or whose window covers much of the grid, answer
//   "scan everything";
// - a drawing with records of a kind the index does not know is never narrowed.
// The pick points are those of view_detail::CPicker: a spline drawn from its control
// points is picked at them, an ellipse at its centre and axis ends, a reference at its
// grips and those of every entity it draws (all of them: the pick test leaves out those
// of hidden layers), the further kinds at their grips.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "drawing/Dxf.h"
#include "framework/Types.h"
#include "view/ViewMapping.h"

namespace view_detail {

class CHoverIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  static constexpr int kKinds = 13;

  // Whether the index was built for the drawing's tables as they stand.
  bool IsCurrent(const CDxf& d) const;
  // Builds the index for the drawing (called when IsCurrent is false).
  void Build(const CDxf& d);
  // False when the drawing holds records the index does not know: every query is the
  // full scan.
  bool Usable() const { return m_usable; }

  // The records (by id) that may have a pick point near the pointer at client pixel
  // `point` under the mapping, in grid order, possibly repeated. False: the caller
  // must scan every record.
  bool Candidates(const CViewMapping& map, CPoint point, std::vector<std::uint32_t>& out) const;

  // A record's id (its place in the view's order of kinds), kNone for a kind the index
  // does not know.
  template <class T>
  std::uint32_t Id(const T& r) const {
    using K = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<K, CLine>)
      return static_cast<std::uint32_t>(&r - m_key.lines);
    else if constexpr (std::is_same_v<K, CPolyLine>)
      return m_base[1] + static_cast<std::uint32_t>(&r - m_key.polylines);
    else if constexpr (std::is_same_v<K, CArc>)
      return m_base[2] + static_cast<std::uint32_t>(&r - m_key.arcs);
    else if constexpr (std::is_same_v<K, CCircle>)
      return m_base[3] + static_cast<std::uint32_t>(&r - m_key.circles);
    else if constexpr (std::is_same_v<K, CSpline>)
      return m_base[4] + static_cast<std::uint32_t>(&r - m_key.splines);
    else if constexpr (std::is_same_v<K, CEllipse>)
      return m_base[5] + static_cast<std::uint32_t>(&r - m_key.ellipses);
    else if constexpr (std::is_same_v<K, CPolyline2D>)
      return m_base[6] + static_cast<std::uint32_t>(&r - m_key.polylines2d);
    else if constexpr (std::is_same_v<K, CPointEntity>)
      return m_base[7] + static_cast<std::uint32_t>(&r - m_key.points);
    else if constexpr (std::is_same_v<K, CInsert>)
      return m_base[8] + static_cast<std::uint32_t>(&r - m_key.inserts);
    else if constexpr (std::is_same_v<K, CText>)
      return m_base[9] + static_cast<std::uint32_t>(&r - m_key.texts);
    else if constexpr (std::is_same_v<K, CHatch>)
      return m_base[10] + static_cast<std::uint32_t>(&r - m_key.hatches);
    else if constexpr (std::is_same_v<K, CSolid>)
      return m_base[11] + static_cast<std::uint32_t>(&r - m_key.solids);
    else if constexpr (std::is_same_v<K, CLeader>)
      return m_base[12] + static_cast<std::uint32_t>(&r - m_key.leaders);
    else
      return kNone;
  }

  // Calls fn(record) for the record of an id.
  template <class Fn>
  void Visit(std::uint32_t id, Fn&& fn) const {
    if (id < m_base[1]) return fn(m_key.lines[id]);
    if (id < m_base[2]) return fn(m_key.polylines[id - m_base[1]]);
    if (id < m_base[3]) return fn(m_key.arcs[id - m_base[2]]);
    if (id < m_base[4]) return fn(m_key.circles[id - m_base[3]]);
    if (id < m_base[5]) return fn(m_key.splines[id - m_base[4]]);
    if (id < m_base[6]) return fn(m_key.ellipses[id - m_base[5]]);
    if (id < m_base[7]) return fn(m_key.polylines2d[id - m_base[6]]);
    if (id < m_base[8]) return fn(m_key.points[id - m_base[7]]);
    if (id < m_base[9]) return fn(m_key.inserts[id - m_base[8]]);
    if (id < m_base[10]) return fn(m_key.texts[id - m_base[9]]);
    if (id < m_base[11]) return fn(m_key.hatches[id - m_base[10]]);
    if (id < m_base[12]) return fn(m_key.solids[id - m_base[11]]);
    return fn(m_key.leaders[id - m_base[12]]);
  }

  // Bytes the index keeps.
  std::size_t Bytes() const;

 private:
  // What the index was built from.
  struct Key {
    std::uint64_t generation = ~std::uint64_t{0};
    CLine* lines = nullptr;
    CPolyLine* polylines = nullptr;
    CArc* arcs = nullptr;
    CCircle* circles = nullptr;
    CSpline* splines = nullptr;
    CEllipse* ellipses = nullptr;
    CPolyline2D* polylines2d = nullptr;
    CPointEntity* points = nullptr;
    CInsert* inserts = nullptr;
    CText* texts = nullptr;
    CHatch* hatches = nullptr;
    CSolid* solids = nullptr;
    CLeader* leaders = nullptr;
    const void* blocks = nullptr;
    std::size_t blockCount = 0;
    std::int32_t counts[kKinds] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool operator==(const Key&) const = default;
  };
  static Key KeyOf(const CDxf& d);

  Key m_key;
  bool m_usable = false;
  std::uint32_t m_base[kKinds] = {};  // first id of each kind
  // The grid: nx x ny cells of cw x ch hundredths from (x0, y0); the ids of cell k are
  // m_ids[m_start[k] .. m_start[k + 1]).
  double m_x0 = 0, m_y0 = 0, m_cw = 1, m_ch = 1;
  double m_xMax = 0, m_yMax = 0;  // the largest placed values
  std::int64_t m_nx = 0, m_ny = 0;
  std::vector<std::uint32_t> m_start;
  std::vector<std::uint32_t> m_ids;
  std::vector<std::uint32_t> m_always;  // candidates of every query
};

}  // namespace view_detail
