/*
 * Collects the corners, layer and flags of one solid, trace or 3D face, and puts the corners of a
 * tilted plane into plan. Take stores the first value of each code, in any order; End must follow
 * the last pair, since only then is it known whether a fourth corner was written and which normal
 * and elevation apply.
 */
#include "drawing/read/kinds/SolidPairs.h"

#include <cmath>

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
constexpr DxfCodeKey k30 = DxfKey("30");
constexpr DxfCodeKey k67 = DxfKey("67");
constexpr DxfCodeKey k70 = DxfKey("70");

// Bits 0 .. 3: x of corner i; 4 .. 7: y of corner i.
enum : unsigned { bX = 0, bY = 4, b8 = 8, b67 = 9, b30 = 10, b70 = 11 };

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
    case k30:
      if (m_first.Once(b30)) m_z = Decimal(p);
      break;
    case k70:
      // Keeps the low four bits, one for each edge: 17 is stored as 1.
      if (m_rec.IsFace() && m_first.Once(b70)) m_rec.hidden = static_cast<BYTE>(Integer(p) & 15);
      return;
    default:
      if (!m_rec.IsFace()) m_ex.Take(p);
      return;
  }
  // The x of corner 2 is marked in bit 2 and its y in bit 6; a 30 gets here with both indices at
  // -1 and stores nothing more.
  if (xi >= 0 && m_first.Once(bX + static_cast<unsigned>(xi))) m_rec.x[xi] = Decimal(p);
  if (yi >= 0 && m_first.Once(bY + static_cast<unsigned>(yi))) m_rec.y[yi] = Decimal(p);
}

void CSolidPairs::End() {
  // One coordinate is enough: a 13 without a 23 makes a fourth corner whose y stays as the record
  // began.
  m_rec.hasFourth = m_first.Seen(bX + 3) || m_first.Seen(bY + 3);
  if (!m_rec.hasFourth) {
    m_rec.x[3] = m_rec.x[2];
    m_rec.y[3] = m_rec.y[2];
  }
  m_rec.extrusionZ = m_ex.Z();
  const CPlanOfOcs plan = m_ex.Plan();
  if (m_ex.Mirrored() || plan.Which() != CPlanOfOcs::kTilted) return;
  // Corners the map cannot take (infinite ones) leave the solid as written.
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(m_rec.x[i]) || !std::isfinite(m_rec.y[i]) || !std::isfinite(m_z)) return;
  // Tilted: the corners into plan (at the first corner's elevation), drawn as they lie.
  for (int i = 0; i < 4; ++i) {
    // Both are copied first, since the plan's y also needs the x that the next line overwrites.
    const double x = m_rec.x[i], y = m_rec.y[i];
    m_rec.x[i] = plan.X(x, y, m_z);
    m_rec.y[i] = plan.Y(x, y, m_z);
  }
  if (!m_rec.hasFourth) {  // the same corner again, whatever the map made of it
    m_rec.x[3] = m_rec.x[2];
    m_rec.y[3] = m_rec.y[2];
  }
  // The corners now lie in plan, so the normal's own z must not be applied to them again.
  m_rec.extrusionZ = 1.0;
}

std::int64_t CSolidPairs::Bytes() const { return HeapBytes(m_rec.layer); }
