#pragma once
// A grid over the boxes of the drawing's entities, for the snaps of a mouse move on a
// large drawing: the records whose box may come within reach of the pointer, in the
// paint's order, so the snap over them is the snap over every record. Built once per
// load (IsCurrent tells when the tables changed). Records whose box covers much of the
// grid, or is not finite, are candidates of every query.
#include <cstdint>
#include <vector>

#include "drawing/Dxf.h"
#include "view/DefiningPoints.h"

class CSnapIndex {
 public:
  struct Ref {
    view_detail::EntityKind kind;
    std::int32_t index;
  };

  bool IsCurrent(const CDxf& d) const;
  void Build(const CDxf& d);
  // The records whose box meets the given box (drawing units), each once, in the
  // paint's order.
  void Candidates(double x0, double y0, double x1, double y1, std::vector<Ref>& out) const;

 private:
  std::uint64_t m_generation = ~std::uint64_t{0};
  const void* m_tables[13] = {};
  std::int32_t m_counts[13] = {};
  std::uint32_t m_base[14] = {};  // first id of each kind
  // A uniform grid: nx x ny cells of cw x ch from (x0, y0); the ids of cell k are
  // ids[start[k] .. start[k + 1]).
  struct Grid {
    double x0 = 0, y0 = 0, cw = 1, ch = 1;
    std::int64_t nx = 0, ny = 0;
    std::vector<std::uint32_t> start, ids;
    static std::int64_t Cell(double v, double origin, double size, std::int64_t n);
    std::int64_t Cells(double bx0, double by0, double bx1, double by1) const;
  };
  Grid m_grids[2];
  std::vector<std::uint32_t> m_always;
  mutable std::vector<std::uint32_t> m_seen;  // the query that last took each id
  mutable std::uint32_t m_query = 0;
};
