/*
 * Reads the pairs of dimensions and dimension styles straight into their records, after
 * DxfCodeNumber has turned each packed code into a plain number. A dimension's extended data runs
 * through a small state machine that hands codes and values to the record's overrides; its other
 * pairs go through a switch. The records are held by reference and must stay in place while pairs
 * are taken.
 */
#include "drawing/read/kinds/DimensionPairs.h"

#include "drawing/read/kinds/PairValues.h"

using namespace dxf_kinds;

int DxfCodeNumber(std::uint64_t key) {
  // The top byte of the key holds the length and the text starts at the lowest byte, so at most 7
  // characters fit: " 1070" has length 5 and gives 1070. A blank after a digit gives -1.
  const unsigned n = static_cast<unsigned>(key >> 56);
  if (n == 0 || n > 7) return -1;
  int v = 0;
  bool digits = false;
  for (unsigned i = 0; i < n; ++i) {
    const char c = static_cast<char>(key >> (8 * i) & 0xFF);
    if (c == ' ' && !digits) continue;  // leading blanks of a right-aligned code
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
    digits = true;
  }
  return digits ? v : -1;
}

namespace {
enum : unsigned { b1, b3, b13, b23, b14, b24, b15, b25, b16, b26, b50, b53 };
}  // namespace

void CDimensionPairs::Take(const DxfPair& p) {
  const int code = DxfCodeNumber(p.code);
  if (code >= 1000) {
    // The extended data: only ACAD's DSTYLE list is read.
    const std::string_view v = Value(p);
    if (code == 1001) {
      m_x = v == "ACAD" ? X::Acad : X::None;
    } else if (m_x == X::Acad && code == 1000) {
      if (v == "DSTYLE") m_x = X::Dstyle;
    } else if (m_x == X::Dstyle && code == 1002 && v == "{") {
      m_x = X::Open;
      m_code = -1;
    } else if (m_x == X::Open && code == 1002) {
      m_x = X::Acad;
    } else if (m_x == X::Open) {
      // Pairs go by twos: a 1070 of 40 sets m_code, and the next pair is that override's value,
      // whatever its code except 1002, which closes the list.
      if (m_code < 0 && code == 1070) {
        m_code = DxfInteger(v);
      } else if (m_code >= 0) {
        m_rec.overrides.Take(m_code, v);
        m_code = -1;
      }
    }
    return;
  }
  auto dec = [&](unsigned bit, double& field) {
    if (m_first.Once(bit)) field = Decimal(p);
  };
  // Either coordinate marks its point: 13 or 23 sets bit 0, 16 or 26 sets bit 3.
  if (code >= 13 && code <= 26 && code % 10 >= 3 && code % 10 <= 6)
    m_rec.pointsGiven |= 1u << (code % 10 - 3);
  switch (code) {
    case 1:
      if (m_first.Once(b1)) {
        SetString(m_rec.text, p);
        m_rec.hasText = true;
      }
      return;
    case 3:
      if (m_first.Once(b3)) SetString(m_rec.style, p);
      return;
    case 11:
    case 21:
      m_rec.hasTextPoint = true;
      return;
    case 13:
      return dec(b13, m_rec.x13);
    case 23:
      return dec(b23, m_rec.y13);
    case 14:
      return dec(b14, m_rec.x14);
    case 24:
      return dec(b24, m_rec.y14);
    case 15:
      return dec(b15, m_rec.x15);
    case 25:
      return dec(b25, m_rec.y15);
    case 16:
      return dec(b16, m_rec.x16);
    case 26:
      return dec(b26, m_rec.y16);
    case 50:
      return dec(b50, m_rec.angle);
    case 53:
      if (m_first.Once(b53)) {
        m_rec.textRotation = Decimal(p);
        m_rec.hasTextRotation = true;
      }
      return;
    default:
      return;
  }
}

std::int64_t CDimensionPairs::Bytes() const {
  return HeapBytes(m_rec.text) + HeapBytes(m_rec.style) + HeapBytes(m_rec.overrides.post);
}

void CDimStylePairs::Take(const DxfPair& p) {
  const int code = DxfCodeNumber(p.code);
  if (code == 2) {
    if (!m_named) SetString(m_rec.name, p);
    m_named = true;
    return;
  }
  // The pair is parsed into a fresh style, whose `given` then shows what it sets; it is applied
  // only if none of that was given before.
  const std::uint32_t before = m_rec.given;
  CDimStyle one;
  if (!one.Take(code, Value(p))) return;
  // The first value of a code counts.
  if ((before & one.given) == 0) m_rec.Apply(one);
}

std::int64_t CDimStylePairs::Bytes() const { return HeapBytes(m_rec.name) + HeapBytes(m_rec.post); }
