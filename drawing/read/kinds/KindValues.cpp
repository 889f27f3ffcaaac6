/*
 * Gathers the three components of the extrusion and tells the caller whether the pair was one of
 * them.
 */
#include "drawing/read/kinds/KindValues.h"

#include "drawing/read/kinds/PairValues.h"

namespace dxf_kinds {

bool CExtrusion::Take(const DxfPair& p) {
  constexpr DxfCodeKey k210 = DxfKey("210");
  constexpr DxfCodeKey k220 = DxfKey("220");
  constexpr DxfCodeKey k230 = DxfKey("230");
  if (p.code == k210) {
    if (m_seen.Once(0)) m_x = Decimal(p);
  } else if (p.code == k220) {
    if (m_seen.Once(1)) m_y = Decimal(p);
  } else if (p.code == k230) {
    if (m_seen.Once(2)) m_z = Decimal(p);
  } else {
    return false;
  }
  // A repeated code also returns true: it is used up, though its value is dropped.
  return true;
}

}  // namespace dxf_kinds
