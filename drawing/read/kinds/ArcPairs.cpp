/*
 * Collects the values of one arc and writes them out as a plain arc or, under a tilted normal, as
 * an ellipse record. Take stores them as written; Ellipse() tells which Put fits, but only after
 * the last pair, since the normal may still come. Either Put moves the layer out, so one arc is
 * put once.
 */
#include "drawing/read/kinds/ArcPairs.h"

#include <utility>

#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k30 = DxfKey("30");
constexpr DxfCodeKey k40 = DxfKey("40");
constexpr DxfCodeKey k50 = DxfKey("50");
constexpr DxfCodeKey k51 = DxfKey("51");
constexpr DxfCodeKey k67 = DxfKey("67");

enum : unsigned { b8, b10, b20, b30, b40, b50, b51, b67 };

constexpr double kRadian = 3.14159265358979323846 / 180.0;

}  // namespace

void CArcPairs::Take(const DxfPair& p) {
  switch (p.code) {
    case k8:
      if (m_first.Once(b8)) SetLayer(m_layer, p);
      break;
    case k10:
      if (m_first.Once(b10)) m_x = Decimal(p);
      break;
    case k20:
      if (m_first.Once(b20)) m_y = Decimal(p);
      break;
    case k30:
      if (m_first.Once(b30)) m_z = Decimal(p);
      break;
    case k40:
      if (m_first.Once(b40)) m_r = Decimal(p);
      break;
    case k50:
      if (m_first.Once(b50)) m_start = Decimal(p);
      break;
    case k51:
      if (m_first.Once(b51)) m_end = Decimal(p);
      break;
    case k67:
      if (m_first.Once(b67)) m_paper = Flag(p);
      break;
    default:
      m_ex.Take(p);
      break;
  }
}

void CArcPairs::Put(CArc& rec) {
  const bool down = m_ex.Plan().Which() == CPlanOfOcs::kDown;
  rec.cx = down ? -m_x : m_x;
  rec.cy = m_y;
  rec.radius = m_r;
  // Mirroring x turns the sweep round, so the two ends swap to keep it counter-clockwise: 30 to 90
  // degrees becomes 90 to 150.
  rec.startAngle = down ? 180.0 - m_end : m_start;
  rec.endAngle = down ? 180.0 - m_start : m_end;
  rec.layer = std::move(m_layer);
}

void CArcPairs::Put(CEllipse& rec) {
  PlanCircle(m_ex.Plan(), m_x, m_y, m_z, m_r, m_start * kRadian, m_end * kRadian, rec);
  rec.layer = std::move(m_layer);
}
