/*
 * Turns the pairs of one LAYER or LTYPE table entry into its record, one pair per Take call. Each
 * class switches on the pair's code and passes over codes it doesn't know. A shared set of bit
 * names feeds each object's own m_first, which lets a code's first value through and ignores
 * repeats; the 49s of a linetype skip that check because they form a list.
 */
#include "drawing/tables/TablePairs.h"

#include <cmath>
#include <cstdlib>

#include "drawing/read/kinds/EntityStylePairs.h"
#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

enum : unsigned { b2, b6, b62, b70, b290, b370, b420, b40, b73 };

}  // namespace

void CLayerPairs::Take(const DxfPair& p) {
  switch (p.code) {
    case DxfKey("2"):
      if (m_first.Once(b2)) SetLayer(m_rec.name, p);
      break;
    case DxfKey("6"):
      if (m_first.Once(b6)) SetLayer(m_rec.linetype, p);
      break;
    case DxfKey("62"):
      if (m_first.Once(b62)) {
        // One number carries two facts: -5 is a layer that is off with colour 5, while 300 is on
        // and falls back to 7.
        const std::int32_t v = Integer(p);
        m_rec.off = v < 0;
        // |v| without overflow; 0 and anything past 255 are no layer colour.
        const std::int64_t a = std::llabs(static_cast<std::int64_t>(v));
        m_rec.color = a >= 1 && a <= 255 ? static_cast<std::int32_t>(a) : 7;
      }
      break;
    case DxfKey("70"):
      if (m_first.Once(b70)) m_rec.frozen = (Integer(p) & 1) != 0;
      break;
    case DxfKey("290"):
      if (m_first.Once(b290)) m_rec.plotted = Integer(p) != 0;
      break;
    case DxfKey("370"): {
      if (m_first.Once(b370)) {
        // Weight may yield a negative code, which is replaced here so that no layer refers back to
        // a layer or block.
        const std::int16_t w = CEntityStylePairs::Weight(Integer(p));
        // A layer has a weight of its own: BYLAYER and BYBLOCK mean the default there.
        m_rec.lineweight = w < 0 ? CEntityStyle::kWeightDefault : w;
      }
      break;
    }
    case DxfKey("420"):
      if (m_first.Once(b420)) m_rec.trueColor = CEntityStylePairs::TrueColor(p);
      break;
    default:
      break;
  }
}

std::int64_t CLayerPairs::Bytes() const {
  return HeapBytes(m_rec.name) + HeapBytes(m_rec.linetype);
}

void CLinetypePairs::Take(const DxfPair& p) {
  switch (p.code) {
    case DxfKey("2"):
      if (m_first.Once(b2)) SetLayer(m_rec.name, p);
      break;
    case DxfKey("40"):
      if (m_first.Once(b40)) m_rec.length = Decimal(p);
      break;
    case DxfKey("73"):
      if (m_first.Once(b73)) m_rec.declared = Integer(p);
      break;
    case DxfKey("49"): {
      const double v = Decimal(p);
      // This test comes before the push, so a rejected element takes no room: with 64 stored, the
      // 65th only raises m_leftOut.
      if (!std::isfinite(v) || std::fabs(v) > 1e30 ||
          m_rec.elements.size() >= CLinetypeEntry::kMaxElements) {
        ++m_leftOut;
        break;
      }
      m_rec.elements.push_back(v);
      break;
    }
    default:
      break;
  }
}

std::int64_t CLinetypePairs::Bytes() const {
  return HeapBytes(m_rec.name) + HeapBytes(m_rec.elements);
}
