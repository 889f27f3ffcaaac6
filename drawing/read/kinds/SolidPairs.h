#pragma once
#include <cstdint>

#include "drawing/kinds/Solid.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The pairs of one SOLID or TRACE entity, after its "0" pair up to (not including) the
// next code-0 pair, into a fresh record: the corners 10/20, 11/21, 12/22, 13/23 (when 13
// and 23 are not written the fourth corner is the third, as the format says),
// 210/220/230, 8 layer, 67 paper space. The first value of a code counts. Under a tilted
// normal the corners are taken into plan (extrusionZ 1).
// 3DFACE: the same corners, in world coordinates (no extrusion), and 70 its hidden edges.
class CSolidPairs {
 public:
  CSolidPairs(CSolid& rec, CSolid::Kind kind);
  void Take(const DxfPair& p);
  void End();
  std::int64_t Bytes() const;
  std::int64_t LeftOut() const { return 0; }  // nothing is capped
  bool PaperSpace() const { return m_paper; }

 private:
  CSolid& m_rec;
  dxf_kinds::CFirst m_first;
  dxf_kinds::CExtrusion m_ex;
  double m_z = 0.0;  // 30: the elevation of the corners
  bool m_paper = false;
};
