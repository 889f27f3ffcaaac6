/*
 * Fills an image record and a multileader record from pairs handed to Take in file order. The
 * image side only picks a field by code. The multileader side is a state machine: Take first looks
 * for a bracket that opens or closes a part, then gives other pairs to the part it stands in,
 * because one code means different things in different parts. m_cur and m_line point at the leader
 * and line being filled; while one is null, the pairs meant for it are dropped.
 */
#include "drawing/read/kinds/PicturePairs.h"

#include "drawing/read/kinds/DimensionPairs.h"
#include "drawing/read/kinds/PairValues.h"

using namespace dxf_kinds;

void CImagePairs::Take(const DxfPair& p) {
  const int code = DxfCodeNumber(p.code);
  double* field = nullptr;
  switch (code) {
    case 11:
      field = &m_rec.ux;
      break;
    case 21:
      field = &m_rec.uy;
      break;
    case 12:
      field = &m_rec.vx;
      break;
    case 22:
      field = &m_rec.vy;
      break;
    case 13:
      field = &m_rec.w;
      break;
    case 23:
      field = &m_rec.h;
      break;
    default:
      return;
  }
  // The six codes lie between 11 and 23, so the modulo leaves them unchanged and each has a bit of
  // its own; a repeated code finds its bit set and leaves the field alone.
  if (m_first.Once(static_cast<unsigned>(code % 32))) *field = Decimal(p);
}

void CMLeaderPairs::Take(const DxfPair& p) {
  const int code = DxfCodeNumber(p.code);
  const std::string_view v = Value(p);
  // The brackets of the parts.
  if (code == 300 && v == "CONTEXT_DATA{" && m_part == Part::Entity) {
    m_part = Part::Context;
    return;
  }
  // The end is known by its code alone. A context opens only from Entity and nothing leads back
  // there, so a second context block in the same entity is not read as one.
  if (m_part == Part::Context && code == 301) {
    m_part = Part::After;
    return;
  }
  if (m_part == Part::Context && code == 302 && v == "LEADER{") {
    m_part = Part::Leader;
    // Each leader starts with no codes seen; otherwise the second leader would lose its values to
    // the first one's.
    m_leader = dxf_kinds::CFirst{};
    m_cur = nullptr;
    if (m_rec.leaders.size() < CMLeaderData::kMaxLeaders) {
      m_rec.leaders.emplace_back();
      // Taken anew after each emplace_back, which may move the leaders and leave older pointers
      // dangling.
      m_cur = &m_rec.leaders.back();
    } else {
      m_cut = true;
    }
    return;
  }
  if (m_part == Part::Leader && code == 303) {
    m_part = Part::Context;
    return;
  }
  if (m_part == Part::Leader && code == 304 && v == "LEADER_LINE{") {
    m_part = Part::Line;
    m_line = nullptr;
    // A leader that was left out has no place for its lines, so they are left out with it; the
    // brackets are still followed, so what comes after is read in the right part.
    if (m_cur && m_cur->lines.size() < CMLeaderData::kMaxLines) {
      m_cur->lines.emplace_back();
      m_line = &m_cur->lines.back();
    } else {
      m_cut = true;
    }
    return;
  }
  if (m_part == Part::Line && code == 305) {
    m_part = Part::Leader;
    return;
  }
  switch (m_part) {
    case Part::Context:
      return TakeContext(code, p);
    case Part::Leader:
      return TakeLeader(code, p);
    case Part::Line:
      // Each 10 begins a vertex, its 20 follows.
      if (!m_line) return;
      if (code == 10) {
        if (m_line->xy.size() / 2 >= CMLeaderData::kMaxVertices) {
          // With the line let go, the 20 of the dropped vertex cannot overwrite the y of the last
          // one kept.
          m_line = nullptr;
          m_cut = true;
          return;
        }
        m_line->xy.push_back(Decimal(p));
        // A y of 0 holds the place, so xy stays in whole pairs even when no 20 follows.
        m_line->xy.push_back(0.0);
      } else if (code == 20 && !m_line->xy.empty()) {
        m_line->xy.back() = Decimal(p);
      }
      return;
    case Part::Entity:
    case Part::After:
      return TakeEntity(code, p);
  }
}

void CMLeaderPairs::TakeContext(int code, const DxfPair& p) {
  enum : unsigned {
    b41,
    b140,
    b290,
    b304,
    b12,
    b22,
    b13,
    b23,
    b171,
    b296,
    b341,
    b15,
    b25,
    b16,
    b26,
    b46
  };
  auto real = [&](unsigned bit, double& f) {
    if (m_context.Once(bit)) f = Decimal(p);
  };
  switch (code) {
    case 41:
      return real(b41, m_rec.textHeight);
    case 140:
      return real(b140, m_rec.arrowSize);
    case 290:
      if (m_context.Once(b290)) m_rec.hasText = Flag(p);
      return;
    case 304:
      if (m_context.Once(b304)) SetString(m_rec.text, p);
      return;
    case 12:
      return real(b12, m_rec.textX);
    case 22:
      return real(b22, m_rec.textY);
    case 13:
      return real(b13, m_rec.textDirX);
    case 23:
      return real(b23, m_rec.textDirY);
    case 171:
      if (m_context.Once(b171)) m_rec.attachment = Integer(p);
      return;
    case 296:
      if (m_context.Once(b296)) m_rec.hasBlock = Flag(p);
      return;
    case 341:
      if (m_context.Once(b341)) m_rec.blockHandle = DxfHandle(Value(p));
      return;
    case 15:
      return real(b15, m_rec.blockX);
    case 25:
      return real(b25, m_rec.blockY);
    case 16:
      return real(b16, m_rec.blockSx);
    case 26:
      return real(b26, m_rec.blockSy);
    case 46:
      return real(b46, m_rec.blockRotation);
    default:
      return;
  }
}

void CMLeaderPairs::TakeLeader(int code, const DxfPair& p) {
  if (!m_cur) return;
  enum : unsigned { b290, b10, b20, b11, b21, b40 };
  auto real = [&](unsigned bit, double& f) {
    if (m_leader.Once(bit)) f = Decimal(p);
  };
  switch (code) {
    case 290:
      if (m_leader.Once(b290)) m_cur->hasLast = Flag(p);
      return;
    case 10:
      return real(b10, m_cur->lastX);
    case 20:
      return real(b20, m_cur->lastY);
    case 11:
      return real(b11, m_cur->doglegX);
    case 21:
      return real(b21, m_cur->doglegY);
    case 40:
      return real(b40, m_cur->doglegLength);
    default:
      return;
  }
}

void CMLeaderPairs::TakeEntity(int code, const DxfPair& p) {
  enum : unsigned { b42, b291, b344 };
  switch (code) {
    case 42:
      if (m_entity.Once(b42)) m_rec.entityArrowSize = Decimal(p);
      return;
    case 291:
      // Any value but 0 turns the landing on, where Flag would ask for exactly 1: a 2 counts here.
      if (m_entity.Once(b291)) m_rec.landing = DxfInteger(p.value) != 0;
      return;
    case 344:
      // The block content named after the context data, where the context gave none.
      if (m_entity.Once(b344) && m_rec.blockHandle == 0) m_rec.blockHandle = DxfHandle(Value(p));
      return;
    default:
      return;
  }
}

std::int64_t CMLeaderPairs::Bytes() const {
  std::int64_t n = HeapBytes(m_rec.text) + HeapBytes(m_rec.leaders);
  for (const auto& l : m_rec.leaders) {
    n += HeapBytes(l.lines);
    for (const auto& line : l.lines) n += HeapBytes(line.xy);
  }
  return n;
}
