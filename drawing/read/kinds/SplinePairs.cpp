/*
 * Sorts the pairs of one spline into its fit points and its control definition, counting the
 * control values and the fit points beyond the room. The constructor empties the caller's buffers,
 * Take fills them in file order, and End decides by the counts whether the control definition is
 * drawn and the fit points are cut to one record.
 */
#include "drawing/read/kinds/SplinePairs.h"

#include <cstddef>

#include "drawing/Spline.h"
#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k11 = DxfKey("11");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k21 = DxfKey("21");
constexpr DxfCodeKey k40 = DxfKey("40");
constexpr DxfCodeKey k41 = DxfKey("41");
constexpr DxfCodeKey k67 = DxfKey("67");
constexpr DxfCodeKey k70 = DxfKey("70");
constexpr DxfCodeKey k71 = DxfKey("71");

enum : unsigned { b8, b67 };

}  // namespace

CSplinePairs::CSplinePairs(DxfFitPoints& fit, CDxfSplineControl& control, std::int64_t room)
    : m_fit(fit), m_control(control) {
  m_fit.x.clear();
  m_fit.y.clear();
  m_fit.room = room;
  m_fit.beyond = 0;
  m_control.Clear();
}

void CSplinePairs::Take(const DxfPair& p) {
  switch (p.code) {
    case k11:
      if (static_cast<std::int64_t>(m_fit.x.size()) >= m_fit.room) {
        ++m_fit.beyond;
        // The y of a point that was not stored must not overwrite the last stored one.
        m_haveFitY = true;
        break;
      }
      m_fit.x.push_back(Decimal(p));
      m_fit.y.push_back(0.0);
      m_haveFitY = false;
      break;
    case k21:
      // m_haveFitY starts as true, so a 21 before any 11 never reaches back() of an empty list.
      if (!m_haveFitY) m_fit.y.back() = Decimal(p);
      m_haveFitY = true;
      break;
    case k10:
      ++m_points;
      m_control.X(Decimal(p));
      break;
    case k20:
      m_control.Y(Decimal(p));
      break;
    case k40:
      ++m_knots;
      m_control.Knot(Decimal(p));
      break;
    case k41:
      ++m_weights;
      m_control.Weight(Decimal(p));
      break;
    case k70:
      m_control.Flags(Integer(p));
      break;
    case k71:
      m_control.Degree(Integer(p));
      break;
    case k8:
      if (m_first.Once(b8)) SetLayer(m_layer, p);
      break;
    case k67:
      if (m_first.Once(b67)) m_paper = Flag(p);
      break;
    default:
      break;
  }
}

void CSplinePairs::End() {
  if (!FromControl() || m_fit.x.empty()) return;
  m_control.OverFit();
  // Fit points are only construction data here, so those without room are no longer counted.
  m_fit.beyond = 0;
  if (m_fit.x.size() > static_cast<std::size_t>(CSpline::kMaxFitPoints)) {
    m_fit.x.resize(CSpline::kMaxFitPoints);
    m_fit.y.resize(CSpline::kMaxFitPoints);
  }
}
