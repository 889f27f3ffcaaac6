#pragma once
#include <string>

#include "drawing/Arc.h"
#include "drawing/kinds/Ellipse.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The pairs of one ARC, as a circle's (see CirclePairs.h) with 50 and 51, its start and
// end angles in degrees, counter-clockwise in its own coordinate system. Seen from below
// (normal -Z) the centre's x is negated and the arc runs from 180 - end to 180 - start;
// under a tilted normal it is an elliptic arc, and goes to the ellipse table.
class CArcPairs {
 public:
  void Take(const DxfPair& p);
  bool Ellipse() const { return m_ex.Plan().Which() == dxf_kinds::CPlanOfOcs::kTilted; }
  void Put(CArc& rec);
  void Put(CEllipse& rec);
  bool PaperSpace() const { return m_paper; }

 private:
  std::string m_layer = "0";
  double m_x = 0.0, m_y = 0.0, m_z = 0.0, m_r = 0.0, m_start = 0.0, m_end = 0.0;
  dxf_kinds::CFirst m_first;
  dxf_kinds::CExtrusion m_ex;
  bool m_paper = false;
};
