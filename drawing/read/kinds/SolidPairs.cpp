#include "drawing/read/kinds/SolidPairs.h"

#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k11 = DxfKey("11");
constexpr DxfCodeKey k12 = DxfKey("12");
constexpr DxfCodeKey k13 = DxfKey("13");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k21 = DxfKey("21");
constexpr DxfCodeKey k22 = DxfKey("22");
constexpr DxfCodeKey k23 = DxfKey("23");
constexpr DxfCodeKey k67 = DxfKey("67");
constexpr DxfCodeKey k70 = DxfKey("70");

// Bits 0 .. 3: x of corner i; 4 .. 7: y of corner i.
enum : unsigned { bX = 0, bY = 4, b8 = 8, b67 = 9, b70 = 10 };

}  // namespace

CSolidPairs::CSolidPairs(CSolid& rec, CSolid::Kind kind) : m_rec(rec) { m_rec.kind = kind; }

void CSolidPairs::Take(const DxfPair& p) {
  int xi = -1, yi = -1;
  switch (p.code) {
    case k10:
      xi = 0;
      break;
    case k11:
      xi = 1;
      break;
    case k12:
      xi = 2;
      break;
    case k13:
      xi = 3;
      break;
    case k20:
      yi = 0;
      break;
    case k21:
      yi = 1;
      break;
    case k22:
      yi = 2;
      break;
    case k23:
      yi = 3;
      break;
    case k8:
      if (m_first.Once(b8)) SetLayer(m_rec.layer, p);
      return;
    case k67:
      if (m_first.Once(b67)) m_paper = Flag(p);
      return;
    case k70:
      if (m_rec.IsFace() && m_first.Once(b70)) m_rec.hidden = static_cast<BYTE>(Integer(p) & 15);
      return;
    default:
      if (!m_rec.IsFace()) m_ex.Take(p);
      return;
  }
  if (xi >= 0 && m_first.Once(bX + static_cast<unsigned>(xi))) m_rec.x[xi] = Decimal(p);
  if (yi >= 0 && m_first.Once(bY + static_cast<unsigned>(yi))) m_rec.y[yi] = Decimal(p);
}

void CSolidPairs::End() {
  m_rec.hasFourth = m_first.Seen(bX + 3) || m_first.Seen(bY + 3);
  if (!m_rec.hasFourth) {
    m_rec.x[3] = m_rec.x[2];
    m_rec.y[3] = m_rec.y[2];
  }
  m_rec.extrusionZ = m_ex.Z();
}

std::int64_t CSolidPairs::Bytes() const { return HeapBytes(m_rec.layer); }
