/*
 * Fills one text record from the pairs of a TEXT, MTEXT, ATTRIB or ATTDEF, whose shared codes mean
 * different things by kind and by place. Take offers an MTEXT's pairs to Columns first and reads
 * the rest by m_part, which moves from the entity's text to an attribute's subclass or to extra
 * data. End must come after the last pair: it joins the text, settles the columns and the style,
 * and lets Tilt put a text of a tilted plane into plan.
 */
#include "drawing/read/kinds/TextPairs.h"

#include <cmath>
#include <algorithm>

#include "drawing/read/kinds/PairValues.h"

namespace {

using namespace dxf_kinds;

constexpr DxfCodeKey k1 = DxfKey("1");
constexpr DxfCodeKey k2 = DxfKey("2");
constexpr DxfCodeKey k3 = DxfKey("3");
constexpr DxfCodeKey k7 = DxfKey("7");
constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k11 = DxfKey("11");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k21 = DxfKey("21");
constexpr DxfCodeKey k30 = DxfKey("30");
constexpr DxfCodeKey k31 = DxfKey("31");
constexpr DxfCodeKey k40 = DxfKey("40");
constexpr DxfCodeKey k41 = DxfKey("41");
constexpr DxfCodeKey k44 = DxfKey("44");
constexpr DxfCodeKey k50 = DxfKey("50");
constexpr DxfCodeKey k51 = DxfKey("51");
constexpr DxfCodeKey k67 = DxfKey("67");
constexpr DxfCodeKey k70 = DxfKey("70");
constexpr DxfCodeKey k71 = DxfKey("71");
constexpr DxfCodeKey k72 = DxfKey("72");
constexpr DxfCodeKey k73 = DxfKey("73");
constexpr DxfCodeKey k74 = DxfKey("74");
constexpr DxfCodeKey k100 = DxfKey("100");
constexpr DxfCodeKey k101 = DxfKey("101");
constexpr DxfCodeKey k45 = DxfKey("45");
constexpr DxfCodeKey k46 = DxfKey("46");
constexpr DxfCodeKey k48 = DxfKey("48");
constexpr DxfCodeKey k49 = DxfKey("49");
constexpr DxfCodeKey k75 = DxfKey("75");
constexpr DxfCodeKey k76 = DxfKey("76");
constexpr DxfCodeKey k1000 = DxfKey("1000");
constexpr DxfCodeKey k1040 = DxfKey("1040");
constexpr DxfCodeKey k1070 = DxfKey("1070");

// One bit per code taken once.
enum : unsigned {
  b1,
  b2,
  b7,
  b8,
  b10,
  b11,
  b20,
  b21,
  b40,
  b41,
  b44,
  b50,
  b51,
  b67,
  b70,
  b71,
  b72,
  // Shared by 73 and 74: a TEXT takes its vertical alignment from the one and attributes from the
  // other, so no kind uses both.
  bValign,
  b30,
  b31,
};

}  // namespace

CTextPairs::CTextPairs(CText& rec, CText::Kind kind) : m_rec(rec) {
  m_rec.kind = kind;
  if (kind == CText::kMText) m_rec.widthFactor = 0.0;  // no reference width: no wrapping
}

void CTextPairs::Take(const DxfPair& p) {
  // Must come before the test below: an MTEXT's column data also stands in the embedded object,
  // where m_part is already Extra.
  if (m_rec.kind == CText::kMText && Columns(p)) return;
  // Nothing sets m_part back, so the rest of the entity is passed over and its codes cannot
  // overwrite the text's own.
  if (m_part == Part::Extra) return;
  if (p.code == k100) {
    // An attribute's own subclass; an attribute's record of extra data.
    if (p.value == "AcDbAttribute" && m_rec.kind == CText::kAttrib) m_part = Part::Attribute;
    if (p.value == "AcDbAttributeDefinition" && m_rec.kind == CText::kAttdef)
      m_part = Part::Attribute;
    if (p.value == "AcDbXrecord") m_part = Part::Extra;
    return;
  }
  if (p.code == k101) {  // the embedded object: the paragraph data of a newer format
    m_part = Part::Extra;
    m_embedded = m_rec.kind == CText::kMText && p.value == "Embedded Object";
    return;
  }
  const bool mtext = m_rec.kind == CText::kMText;
  const bool attdef = m_rec.kind == CText::kAttdef;
  const bool attribute = attdef || m_rec.kind == CText::kAttrib;
  switch (p.code) {
    case k1:
      if (!m_first.Once(b1)) break;
      // An equal size counts as cut too, since a longer string may have been shortened to it
      // before it got here.
      if (p.value.size() >= kMaxString) m_textCut = true;
      // The 1 of an MTEXT is the end of its text; it waits in m_one until End has all the 3 chunks
      // before it, whatever order they were written in.
      if (mtext)
        SetString(m_one, p);
      else
        SetString(attdef ? m_rec.attdefValue : m_rec.text, p);
      break;
    case k2:
      if (attdef && m_first.Once(b2)) SetString(m_rec.text, p);
      break;
    case k3:
      if (mtext && p.value.size() >= kMaxString) m_textCut = true;
      if (mtext) Chunk(Value(p));
      break;
    case k7:
      if (m_first.Once(b7)) SetString(m_rec.style, p);
      break;
    case k8:
      if (m_first.Once(b8)) SetLayer(m_rec.layer, p);
      break;
    case k10:
      if (m_first.Once(b10)) m_rec.x = Decimal(p);
      break;
    case k20:
      if (m_first.Once(b20)) m_rec.y = Decimal(p);
      break;
    case k11:
      if (m_first.Once(b11)) {
        m_rec.x2 = Decimal(p);
        m_rec.hasSecond = true;
      }
      break;
    case k21:
      if (m_first.Once(b21)) {
        m_rec.y2 = Decimal(p);
        m_rec.hasSecond = true;
      }
      break;
    case k40:
      if (m_first.Once(b40)) m_rec.height = Decimal(p);
      break;
    case k41:
      if (m_first.Once(b41)) m_rec.widthFactor = Decimal(p);
      break;
    case k44:
      if (mtext && m_first.Once(b44)) m_rec.lineSpacing = Decimal(p);
      break;
    case k50:
      if (mtext && m_columnCodes) {
        ColumnData(p);
        break;
      }
      if (m_first.Once(b50)) m_rec.rotation = Decimal(p);
      break;
    case k51:
      if (!mtext && m_first.Once(b51)) m_rec.oblique = Decimal(p);
      break;
    case k67:
      if (m_first.Once(b67)) m_paper = Flag(p);
      break;
    case k30:
      if (!mtext && m_first.Once(b30)) m_z = Decimal(p);
      break;
    case k31:
      if (!mtext && m_first.Once(b31)) m_z2 = Decimal(p);
      break;
    case k70:
      if (attribute && m_first.Once(b70)) m_rec.attribFlags = Integer(p);
      break;
    case k71:
      // An attribute's own 71 is its type (one line or several), its 72 unknown.
      if (m_part == Part::Attribute || !m_first.Once(b71)) break;
      if (mtext)
        m_rec.attachment = Integer(p);
      else
        m_rec.generation = Integer(p);
      break;
    case k72:
      if (!mtext && m_part != Part::Attribute && m_first.Once(b72)) m_rec.halign = Integer(p);
      break;
    case k73:
      if (m_rec.kind == CText::kText && m_first.Once(bValign)) m_rec.valign = Integer(p);
      break;
    case k74:
      if (attribute && m_first.Once(bValign)) m_rec.valign = Integer(p);
      break;
    default:
      m_ex.Take(p);
      break;
  }
}

// The pairs that say how an MTEXT's columns are laid out; true when p was one of them.
bool CTextPairs::Columns(const DxfPair& p) {
  if (p.code == k1000) {
    if (p.value == "ACAD_MTEXT_COLUMN_INFO_BEGIN") m_columnInfo = true;
    if (p.value == "ACAD_MTEXT_COLUMN_INFO_END") m_columnInfo = false;
    // Begins again with a code: inside the block a 1070 with the code comes before each value.
    m_infoCode = -1;
    return true;
  }
  if (m_columnInfo) {
    if (p.code != k1070 && p.code != k1040) return true;
    if (m_infoCode == 50) {  // the count of heights (1070), then the heights (1040)
      // Below zero means the count is still to come. A 50 followed by 2, 5.0 and 4.0 sets the
      // count to 2, keeps 5.0 as the first height, passes over 4.0 and then waits for the next
      // code.
      if (m_heightsLeft < 0 && p.code == k1070) {
        m_heightsLeft = std::max(0, Integer(p));
        if (m_heightsLeft == 0) m_infoCode = -1;
        return true;
      }
      if (p.code == k1040 && m_heightsLeft > 0) {
        if (!m_haveColumnHeight) {
          m_firstColumnHeight = Decimal(p);
          m_haveColumnHeight = true;
        }
        if (--m_heightsLeft == 0) m_infoCode = -1;
        return true;
      }
      m_infoCode = -1;  // the heights ended early: this is the next code
    }
    if (m_infoCode < 0) {
      // This 1070 names the value and the next pair gives it: 76 then 3 sets three columns.
      if (p.code == k1070) m_infoCode = Integer(p);
      m_heightsLeft = -1;
      return true;
    }
    const double v = p.code == k1070 ? Integer(p) : Decimal(p);
    if (m_infoCode == 75) m_typeNone = v == 0;
    // Clamped before the cast, as a double outside the range of the integer has no defined
    // conversion; 1e9 still fits.
    if (m_infoCode == 76) m_rec.columns = static_cast<std::int32_t>(std::clamp(v, 0.0, 1e9));
    if (m_infoCode == 48) m_rec.columnWidth = v;
    if (m_infoCode == 49) m_rec.columnGutter = v;
    m_infoCode = -1;
    return true;
  }
  // In the embedded object 71, 72 and 44 speak of columns, while in the entity itself 71 is the
  // attachment and 44 the line spacing. Codes not listed go back to Take, which drops them in
  // Extra.
  if (m_embedded) {
    switch (p.code) {
      case k71:
        m_typeNone = Integer(p) == 0;
        return true;
      case k72:
        m_rec.columns = std::max(0, Integer(p));
        return true;
      case k44:
        m_rec.columnWidth = Decimal(p);
        return true;
      case k45:
        m_rec.columnGutter = Decimal(p);
        return true;
      case k46:
        if (!m_haveColumnHeight) {
          m_firstColumnHeight = Decimal(p);
          m_haveColumnHeight = true;
        }
        return true;
      default:
        return false;
    }
  }
  if (m_part != Part::Text) return false;
  switch (p.code) {
    case k46:
      m_definedHeight = Decimal(p);
      return true;
    case k75:
      // From here on 76, 48, 49 and 50 are column data; before a 75, Columns hands them back to
      // Take, where 50 is the rotation.
      m_columnCodes = true;
      m_typeNone = Integer(p) == 0;
      return true;
    case k76:
    case k48:
    case k49:
      if (!m_columnCodes) return false;
      ColumnData(p);
      return true;
    default:
      return false;
  }
}

void CTextPairs::ColumnData(const DxfPair& p) {
  if (p.code == k76) m_rec.columns = std::max(0, Integer(p));
  if (p.code == k48) m_rec.columnWidth = Decimal(p);
  if (p.code == k49) m_rec.columnGutter = Decimal(p);
  if (p.code == k50 && !m_haveColumnHeight) {
    m_firstColumnHeight = Decimal(p);
    m_haveColumnHeight = true;
  }
}

// A 3 chunk, cut where the text reaches 1 MiB.
void CTextPairs::Chunk(std::string_view v) {
  // Cannot wrap below zero, since an MTEXT's text grows only here and never past the limit. With
  // 10 bytes of room a chunk of 250 adds its first 10 and counts once in m_leftOut.
  const std::size_t room = kMaxMText - m_rec.text.size();
  if (v.size() > room) {
    ++m_leftOut;
    v = v.substr(0, room);
  }
  m_rec.text.append(v);
}

void CTextPairs::End() {
  if (m_rec.kind == CText::kMText) {
    if (!m_one.empty()) Chunk(m_one);
    m_one = std::string();
  }
  if (m_rec.style.empty()) m_rec.style = "STANDARD";
  m_rec.extrusionZ = m_ex.Z();
  // Done here and not in Take, because the type may be written after the count of columns.
  if (m_typeNone) m_rec.columns = 0;
  if (m_rec.kind == CText::kMText)
    m_rec.columnHeight =
        m_haveColumnHeight && m_firstColumnHeight > 0.0 ? m_firstColumnHeight : m_definedHeight;
  if (m_rec.kind != CText::kMText && !m_ex.Mirrored()) Tilt();
}

// A TEXT or ATTRIB under a tilted normal: its points into plan, its baseline turned and
// stretched as the plan shows it, its height that of the plan's line square to the
// baseline (a slant the plan gives the glyphs is not kept). A plan that shows the text
// from below is drawn mirrored (extrusionZ -1), as a text seen from below is.
void CTextPairs::Tilt() {
  const CPlanOfOcs plan = m_ex.Plan();
  if (plan.Which() != CPlanOfOcs::kTilted) return;
  constexpr double kRadian = 3.14159265358979323846 / 180.0;
  const double r = m_rec.rotation * kRadian;
  const double c = std::cos(r), s = std::sin(r);
  // The baseline and the direction square to it, each of length 1 in the text's plane, as they
  // appear in plan.
  double bx = c * plan.AxX() + s * plan.AyX(), by = c * plan.AxY() + s * plan.AyY();
  const double ux = -s * plan.AxX() + c * plan.AyX(), uy = -s * plan.AxY() + c * plan.AyY();
  const double along = std::hypot(bx, by);
  // Its sign tells whether the plan turns the text over, and its size over the baseline's length
  // is what is left of the height: with the baseline at (1, 0) and the upright at (0, 0.5), a
  // height of 2 becomes 1.
  const double cross = bx * uy - by * ux;
  // All four are worked out before the record changes, since each needs both written coordinates
  // of its point.
  double x = plan.X(m_rec.x, m_rec.y, m_z), x2 = plan.X(m_rec.x2, m_rec.y2, m_z2);
  const double y = plan.Y(m_rec.x, m_rec.y, m_z), y2 = plan.Y(m_rec.x2, m_rec.y2, m_z2);
  const bool below = cross < 0.0;
  if (below) {  // mirrored in x after everything else: give the mirror's own numbers
    bx = -bx;
    x = -x;
    x2 = -x2;
  }
  m_rec.x = x;
  m_rec.y = y;
  m_rec.x2 = x2;
  m_rec.y2 = y2;
  m_rec.rotation = std::atan2(by, bx) / kRadian;
  // A baseline seen end-on has no length in plan; the size then stays as written and nothing is
  // divided by zero.
  if (along > 0.0) {
    m_rec.widthFactor *= along;
    m_rec.height *= std::fabs(cross) / along;
  }
  m_rec.extrusionZ = below ? -1.0 : 1.0;
}

std::int64_t CTextPairs::Bytes() const {
  return HeapBytes(m_rec.text) + HeapBytes(m_rec.style) + HeapBytes(m_rec.layer) +
         HeapBytes(m_one) + HeapBytes(m_rec.attdefValue);
}
