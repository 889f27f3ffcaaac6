/*
 * Writes each wanted code straight into the line record the first time it appears and ignores all
 * others. Nothing waits for a later pair, so there is no closing step.
 */
#include "drawing/read/kinds/LinePairs.h"

#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k11 = DxfKey("11");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k21 = DxfKey("21");
constexpr DxfCodeKey k67 = DxfKey("67");

// The order of these bits is free and need not follow the codes; only their being distinct
// matters.
enum : unsigned { b8, b10, b20, b11, b21, b67 };

}  // namespace

void CLinePairs::Take(const DxfPair& p) {
  switch (p.code) {
    case k8:
      if (m_first.Once(b8)) SetLayer(m_rec.layer, p);
      break;
    case k10:
      if (m_first.Once(b10)) m_rec.x1 = Decimal(p);
      break;
    case k20:
      if (m_first.Once(b20)) m_rec.y1 = Decimal(p);
      break;
    case k11:
      if (m_first.Once(b11)) m_rec.x2 = Decimal(p);
      break;
    case k21:
      if (m_first.Once(b21)) m_rec.y2 = Decimal(p);
      break;
    case k67:
      if (m_first.Once(b67)) m_paper = Flag(p);
      break;
    default:
      break;
  }
}
