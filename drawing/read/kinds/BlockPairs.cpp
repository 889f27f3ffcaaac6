/*
 * Fills a caller's CBlockDef from the pairs of one block head. Take writes most values straight
 * into the record but sets code 3 aside, and End, called after the last pair, settles the name.
 * The record is held by reference, so it must stay in place until then.
 */
#include "drawing/read/kinds/BlockPairs.h"

#include "drawing/pictures/PictureData.h"
#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k2 = DxfKey("2");
constexpr DxfCodeKey k3 = DxfKey("3");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k67 = DxfKey("67");
constexpr DxfCodeKey k70 = DxfKey("70");
constexpr DxfCodeKey k330 = DxfKey("330");

enum : unsigned { b2, b3, b10, b20, b67, b70, b330 };

}  // namespace

CBlockPairs::CBlockPairs(CBlockDef& rec) : m_rec(rec) {}

void CBlockPairs::Take(const DxfPair& p) {
  switch (p.code) {
    case k2:
      if (m_first.Once(b2)) SetString(m_rec.name, p);
      break;
    case k3:
      if (m_first.Once(b3)) SetString(m_three, p);
      break;
    case k10:
      if (m_first.Once(b10)) m_rec.baseX = Decimal(p);
      break;
    case k20:
      if (m_first.Once(b20)) m_rec.baseY = Decimal(p);
      break;
    case k70:
      if (m_first.Once(b70)) m_rec.flags = Integer(p);
      break;
    case k67:
      if (m_first.Once(b67)) m_paper = Flag(p);
      break;
    case k330:
      if (m_first.Once(b330)) m_rec.recordHandle = DxfHandle(Value(p));
      break;
    default:
      break;
  }
}

void CBlockPairs::End() {
  // The 3 waits until here because a 2 may follow it: an empty 2 and a 3 of "DOOR" give "DOOR",
  // while a filled 2 wins in either order.
  if (m_rec.name.empty()) m_rec.name.swap(m_three);
  m_three = std::string();
}

std::int64_t CBlockPairs::Bytes() const { return HeapBytes(m_rec.name) + HeapBytes(m_three); }
