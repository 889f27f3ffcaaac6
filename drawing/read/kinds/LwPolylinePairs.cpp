/*
 * Collects polyline vertices into parallel x, y and bulge lists, then turns them into plan
 * coordinates in End. Take keeps the lists equally long by pushing to all three at each 10. End
 * has to wait for the last pair, since it needs the final normal and elevation, and must run once:
 * a second run would transform the points again.
 */
#include "drawing/read/kinds/LwPolylinePairs.h"

#include <cstddef>

#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k38 = DxfKey("38");
constexpr DxfCodeKey k42 = DxfKey("42");
constexpr DxfCodeKey k67 = DxfKey("67");
constexpr DxfCodeKey k70 = DxfKey("70");
constexpr DxfCodeKey k90 = DxfKey("90");

// Codes 10, 20 and 42 have no bit, because they recur with every vertex.
enum : unsigned { b8, b38, b67, b70, b90 };

}  // namespace

void CLwPolylinePairs::Take(const DxfPair& p) {
  switch (p.code) {
    case k10:
      // With room for 2, a third 10 only raises beyond to 1.
      if (static_cast<std::int64_t>(m_v.x.size()) >= m_v.room) {
        ++m_v.beyond;
        m_haveY = m_haveBulge = true;  // nobody's y and bulge
        break;
      }
      m_v.x.push_back(Decimal(p));
      m_v.y.push_back(0.0);
      m_v.bulge.push_back(0.0);
      m_haveY = m_haveBulge = false;
      break;
    case k20:
      // The flag starts true, so a 20 before any 10 never reaches back() on an empty list.
      if (!m_haveY) m_v.y.back() = Decimal(p);
      m_haveY = true;
      break;
    case k42:
      if (!m_haveBulge) m_v.bulge.back() = Decimal(p);
      m_haveBulge = true;
      break;
    case k8:
      if (m_first.Once(b8)) SetLayer(m_layer, p);
      break;
    case k38:
      if (m_first.Once(b38)) m_elevation = Decimal(p);
      break;
    case k70:
      if (m_first.Once(b70)) m_flags = Integer(p);
      break;
    case k67:
      if (m_first.Once(b67)) m_paper = Flag(p);
      break;
    case k90:
      if (m_first.Once(b90)) m_count = Integer(p);
      break;
    default:
      m_ex.Take(p);
      break;
  }
}

void CLwPolylinePairs::End() {
  const CPlanOfOcs plan = m_ex.Plan();
  const std::size_t n = m_v.x.size();
  switch (plan.Which()) {
    case CPlanOfOcs::kUp:
      return;
    case CPlanOfOcs::kDown:
      for (std::size_t i = 0; i < n; ++i) {
        // Mirrors in x alone: (3, 2) with bulge 0.5 becomes (-3, 2) with -0.5.
        m_v.x[i] = -m_v.x[i];
        m_v.bulge[i] = -m_v.bulge[i];
      }
      return;
    case CPlanOfOcs::kTilted:
      for (std::size_t i = 0; i < n; ++i) {
        // Both are copied first, as the new y needs the old x.
        const double x = m_v.x[i], y = m_v.y[i];
        m_v.x[i] = plan.X(x, y, m_elevation);
        m_v.y[i] = plan.Y(x, y, m_elevation);
        if (plan.Flips()) m_v.bulge[i] = -m_v.bulge[i];
      }
      return;
  }
}
