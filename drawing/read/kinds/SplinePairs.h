#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/read/CurveData.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// A spline is drawn from its control definition when it has control points and knots
// (and no list too long to keep, see CurveData.h): its fit points are then construction
// data, kept as far as one record holds them, and it takes one record. Both passes ask
// this of the same counts.
constexpr bool DxfSplineFromControl(std::int64_t points, std::int64_t knots, std::int64_t weights) {
  const auto most = static_cast<std::int64_t>(kDxfMaxControlValues);
  return points > 0 && knots > 0 && points <= most && knots <= most && weights <= most;
}

// The fit points of one SPLINE as the filler writes them into its records: at most as
// many as its table has room for, the rest only counted (see LwPolylinePairs.h).
struct DxfFitPoints {
  std::vector<double> x, y;
  std::int64_t room = 0;
  std::int64_t beyond = 0;
};

// The pairs of one SPLINE, after its "0" pair up to (not including) the next code-0 pair,
// in any order: every 11 begins a fit point and the first 21 after it is its y; every 10
// a control point and the first 20 after it its y; every 40 a knot, every 41 a weight;
// 70 (bit 1 closed) and 71 the degree, 8 layer, 67 paper space, the first of each. The
// counts 72, 73 and 74 are not needed: the lists are as written. Its points are in world
// coordinates.
class CSplinePairs {
 public:
  // room: the fit points its table can still hold.
  CSplinePairs(DxfFitPoints& fit, CDxfSplineControl& control, std::int64_t room);
  void Take(const DxfPair& p);
  // Drawn from the control definition (End: it is marked so, and the fit points a
  // record cannot hold are let go).
  bool FromControl() const { return DxfSplineFromControl(m_points, m_knots, m_weights); }
  void End();
  std::string& Layer() { return m_layer; }
  bool PaperSpace() const { return m_paper; }

 private:
  DxfFitPoints& m_fit;
  CDxfSplineControl& m_control;
  std::string m_layer = "0";
  std::int64_t m_points = 0, m_knots = 0, m_weights = 0;
  bool m_haveFitY = true;
  dxf_kinds::CFirst m_first;
  bool m_paper = false;
};
