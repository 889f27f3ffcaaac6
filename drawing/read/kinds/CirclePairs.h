#pragma once
#include <string>

#include "drawing/Circle.h"
#include "drawing/kinds/Ellipse.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The pairs of one CIRCLE, after its "0" pair up to (not including) the next code-0 pair:
// 10/20/30 the centre and 40 the radius in the circle's own coordinate system, 210/220/230
// its normal, 8 layer, 67 paper space; the first value of a code counts. In plan, seen
// from below (normal -Z) the centre's x is negated; under a tilted normal the circle is
// an ellipse, and goes to the ellipse table.
class CCirclePairs {
 public:
  void Take(const DxfPair& p);
  bool Ellipse() const { return m_ex.Plan().Which() == dxf_kinds::CPlanOfOcs::kTilted; }
  void Put(CCircle& rec);
  void Put(CEllipse& rec);
  bool PaperSpace() const { return m_paper; }

 private:
  std::string m_layer = "0";
  double m_x = 0.0, m_y = 0.0, m_z = 0.0, m_r = 0.0;
  dxf_kinds::CFirst m_first;
  dxf_kinds::CExtrusion m_ex;
  bool m_paper = false;
};
