/*
 * Gathers a leader's vertices into two parallel lists, x and y, beside its single settings. A 10
 * adds a vertex with y 0 and the 20 after it fills that y in, with m_wantY linking the two calls;
 * End trims the lists.
 */
#include "drawing/read/kinds/LeaderPairs.h"

#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k67 = DxfKey("67");
constexpr DxfCodeKey k71 = DxfKey("71");
constexpr DxfCodeKey k72 = DxfKey("72");

enum : unsigned { b8, b67, b71, b72 };

}  // namespace

CLeaderPairs::CLeaderPairs(CLeader& rec) : m_rec(rec) {}

void CLeaderPairs::Take(const DxfPair& p) {
  switch (p.code) {
    case k10:
      // Every 10 is a vertex; its y is the 20 after it.
      m_wantY = m_rec.vx.size() < kMaxVertices;
      // With m_wantY false, the 20 of a vertex past the cap cannot overwrite the y of the last one
      // kept.
      if (!m_wantY) {
        ++m_leftOut;
        break;
      }
      m_rec.vx.push_back(Decimal(p));
      m_rec.vy.push_back(0.0);
      break;
    case k20:
      if (m_wantY) m_rec.vy.back() = Decimal(p);
      // A second 20 before the next 10 is ignored.
      m_wantY = false;
      break;
    case k71:
      if (m_first.Once(b71)) m_rec.arrow = Flag(p);
      break;
    case k72:
      if (m_first.Once(b72)) m_rec.pathType = Integer(p);
      break;
    case k8:
      if (m_first.Once(b8)) SetLayer(m_rec.layer, p);
      break;
    case k67:
      if (m_first.Once(b67)) m_paper = Flag(p);
      break;
    default:
      break;
  }
}

void CLeaderPairs::End() {
  m_rec.vx.shrink_to_fit();
  m_rec.vy.shrink_to_fit();
  m_rec.extrusionZ = 1.0;
}

std::int64_t CLeaderPairs::Bytes() const {
  return HeapBytes(m_rec.vx) + HeapBytes(m_rec.vy) + HeapBytes(m_rec.layer);
}
