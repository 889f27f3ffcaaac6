#pragma once
#include "drawing/Line.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The pairs of one LINE, after its "0" pair up to (not including) the next code-0 pair,
// into a fresh record: 10/20 and 11/21 in any order, 8 layer ("0" when not written), 67
// paper space. The first value of a code counts. Its points are in world coordinates,
// so its extrusion changes nothing in plan.
class CLinePairs {
 public:
  explicit CLinePairs(CLine& rec) : m_rec(rec) {}
  void Take(const DxfPair& p);
  bool PaperSpace() const { return m_paper; }

 private:
  CLine& m_rec;
  dxf_kinds::CFirst m_first;
  bool m_paper = false;
};
