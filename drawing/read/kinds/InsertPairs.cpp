/*
 * Fills one insert-like record from its pairs, with the kind given at construction deciding what a
 * code means. Take first handles the codes all kinds share, then passes the rest to the branch for
 * the kind; a first-value mask spans both steps, so a repeated code changes nothing. End must
 * follow the last pair, because the extrusion is complete only then.
 */
#include "drawing/read/kinds/InsertPairs.h"

#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k2 = DxfKey("2");
constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k11 = DxfKey("11");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k21 = DxfKey("21");
constexpr DxfCodeKey k41 = DxfKey("41");
constexpr DxfCodeKey k42 = DxfKey("42");
constexpr DxfCodeKey k44 = DxfKey("44");
constexpr DxfCodeKey k45 = DxfKey("45");
constexpr DxfCodeKey k50 = DxfKey("50");
constexpr DxfCodeKey k66 = DxfKey("66");
constexpr DxfCodeKey k67 = DxfKey("67");
constexpr DxfCodeKey k70 = DxfKey("70");
constexpr DxfCodeKey k71 = DxfKey("71");

// Bit positions in the 64-bit mask of CFirst, not code values: each must be distinct and below 64.
enum : unsigned { b2, b8, b10, b11, b20, b21, b41, b42, b44, b45, b50, b66, b67, b70, b71 };

// Columns and rows: at least one.
std::int32_t Count(const DxfPair& p) {
  // A grid needs one instance at least: 0 or -3 gives 1, while 5 stays 5.
  const std::int32_t v = Integer(p);
  return v < 1 ? 1 : v;
}

}  // namespace

CInsertPairs::CInsertPairs(CInsert& rec, CInsert::Kind kind) : m_rec(rec) { m_rec.kind = kind; }

void CInsertPairs::Take(const DxfPair& p) {
  // No block of its own: drawn from its own data.
  const bool ownData = m_rec.kind == CInsert::kXline || m_rec.kind == CInsert::kRay ||
                       m_rec.kind == CInsert::kImage || m_rec.kind == CInsert::kMultiLeader;
  switch (p.code) {
    case k2:
      // The kind is tested before Once, so a 2 in a kind with its own data is swallowed here and
      // leaves no mark.
      if (!ownData && m_first.Once(b2)) SetString(m_rec.block, p);
      return;
    case k8:
      if (m_first.Once(b8)) SetLayer(m_rec.layer, p);
      return;
    case k10:
      if (m_first.Once(b10)) m_rec.x = Decimal(p);
      return;
    case k20:
      if (m_first.Once(b20)) m_rec.y = Decimal(p);
      return;
    case k67:
      if (m_first.Once(b67)) m_paper = Flag(p);
      return;
    default:
      break;
  }
  if (m_rec.kind == CInsert::kXline || m_rec.kind == CInsert::kRay) {
    if (p.code == k11 && m_first.Once(b11)) m_rec.tx = Decimal(p);
    if (p.code == k21 && m_first.Once(b21)) m_rec.ty = Decimal(p);
    return;
  }
  // Tables, images and multileaders stop here, with only the shared codes taken.
  if (m_rec.kind != CInsert::kReference && !m_rec.IsDimension())
    return;  // the rest is read beside the record
  if (m_rec.IsDimension())
    TakeDimension(p);
  else
    TakeReference(p);
}

void CInsertPairs::TakeReference(const DxfPair& p) {
  switch (p.code) {
    case k41:
      if (m_first.Once(b41)) m_rec.sx = Decimal(p);
      break;
    case k42:
      if (m_first.Once(b42)) m_rec.sy = Decimal(p);
      break;
    case k44:
      if (m_first.Once(b44)) m_rec.colSpacing = Decimal(p);
      break;
    case k45:
      if (m_first.Once(b45)) m_rec.rowSpacing = Decimal(p);
      break;
    case k50:
      if (m_first.Once(b50)) m_rec.rotation = Decimal(p);
      break;
    case k66:
      if (m_first.Once(b66)) m_attribs = Flag(p);
      break;
    case k70:
      // TakeDimension uses the same bit for its own 70; they can't clash, as a record has one kind
      // throughout.
      if (m_first.Once(b70)) m_rec.cols = Count(p);
      break;
    case k71:
      if (m_first.Once(b71)) m_rec.rows = Count(p);
      break;
    default:
      // Only references feed the extrusion.
      m_ex.Take(p);
      break;
  }
}

void CInsertPairs::TakeDimension(const DxfPair& p) {
  switch (p.code) {
    case k11:
      if (m_first.Once(b11)) m_rec.tx = Decimal(p);
      break;
    case k21:
      if (m_first.Once(b21)) m_rec.ty = Decimal(p);
      break;
    case k70:
      // The type (0 .. 6) and its flags (32, 64, 128) fill one byte.
      if (m_first.Once(b70)) m_rec.dimType = static_cast<BYTE>(Integer(p) & 0xFF);
      break;
    default:
      break;
  }
}

// Every kind but a reference gets 1.0, whatever normal it wrote.
void CInsertPairs::End() { m_rec.extrusionZ = m_rec.kind == CInsert::kReference ? m_ex.Z() : 1.0; }

// Counts the heap room of the two strings, not the record itself.
std::int64_t CInsertPairs::Bytes() const { return HeapBytes(m_rec.block) + HeapBytes(m_rec.layer); }
