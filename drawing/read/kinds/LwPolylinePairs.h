#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The vertices of one LWPOLYLINE as the filler writes them into its records: at most as
// many as its table has room for (the rest are only counted, as they would find no
// record), so a hostile entity costs no more memory than the table it fills.
struct DxfLwVertices {
  std::vector<double> x, y, bulge;
  std::int64_t room = 0;
  std::int64_t beyond = 0;  // vertices past the room
  void Clear(std::int64_t keep) {
    x.clear();
    y.clear();
    bulge.clear();
    room = keep;
    beyond = 0;
  }
};

// The pairs of one LWPOLYLINE, after its "0" pair up to (not including) the next code-0
// pair: every 10 begins a vertex, the first 20 and 42 after it are its y and its bulge
// (a vertex without them has 0); 70 the flags (bit 1 closes it), 38 the elevation,
// 210/220/230 the normal, 8 layer, 67 paper space; the first value of those counts. The
// count 90 is not needed: the vertices are the ones written (one that says more is
// reported). In plan (End), seen from
// below (normal -Z) every x and bulge is negated; under a tilted normal each vertex is
// mapped into plan, and the bulges keep their sign or are negated as the plan turns the
// plane over (a circular bulge stays circular: an approximation of the elliptic arc).
class CLwPolylinePairs {
 public:
  // room: the vertices its table can still hold.
  CLwPolylinePairs(DxfLwVertices& v, std::int64_t room) : m_v(v) { m_v.Clear(room); }
  void Take(const DxfPair& p);
  void End();
  std::string& Layer() { return m_layer; }
  bool Closed() const { return (m_flags & 1) != 0; }
  bool PaperSpace() const { return m_paper; }
  // The count (90) says more vertices than the entity writes: a malformed file, which
  // the load reports (the vertices are the ones written all the same).
  bool Overstated() const {
    return m_count > static_cast<std::int64_t>(m_v.x.size()) + m_v.beyond;
  }

 private:
  DxfLwVertices& m_v;
  std::string m_layer = "0";
  std::int32_t m_flags = 0;
  double m_elevation = 0.0;
  bool m_haveY = true, m_haveBulge = true;  // of the current vertex
  dxf_kinds::CFirst m_first;
  dxf_kinds::CExtrusion m_ex;
  bool m_paper = false;
  std::int64_t m_count = -1;  // 90; -1 when the entity gives none
};
