/*
 * Fills a text style record, keeping the first value of each code. The numbers are stored as
 * Decimal and Integer give them, so whoever uses the record must be ready for a zero height or
 * width factor.
 */
#include "drawing/read/kinds/StylePairs.h"

#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k2 = DxfKey("2");
constexpr DxfCodeKey k3 = DxfKey("3");
constexpr DxfCodeKey k40 = DxfKey("40");
constexpr DxfCodeKey k41 = DxfKey("41");
constexpr DxfCodeKey k50 = DxfKey("50");
constexpr DxfCodeKey k71 = DxfKey("71");

enum : unsigned { b2, b3, b40, b41, b50, b71 };

}  // namespace

CStylePairs::CStylePairs(CTextStyle& rec) : m_rec(rec) {}

void CStylePairs::Take(const DxfPair& p) {
  switch (p.code) {
    case k2:
      if (m_first.Once(b2)) SetString(m_rec.name, p);
      break;
    case k3:
      if (m_first.Once(b3)) SetString(m_rec.font, p);
      break;
    case k40:
      if (m_first.Once(b40)) m_rec.fixedHeight = Decimal(p);
      break;
    case k41:
      if (m_first.Once(b41)) m_rec.widthFactor = Decimal(p);
      break;
    case k50:
      if (m_first.Once(b50)) m_rec.oblique = Decimal(p);
      break;
    case k71:
      // Keeps the whole number, as Flag would only tell 1 from the rest and lose a 2 or 4.
      if (m_first.Once(b71)) m_rec.generation = Integer(p);
      break;
    default:
      break;
  }
}

// A string that fits its small-string buffer adds 0.
std::int64_t CStylePairs::Bytes() const { return HeapBytes(m_rec.name) + HeapBytes(m_rec.font); }
