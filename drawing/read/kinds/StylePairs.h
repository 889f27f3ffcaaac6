#pragma once
// A STYLE entry of the TABLES section: its name and font (a short reader).
#include <cstdint>
#include <string>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/kinds/Blocks.h"

class CStylePairs {
 public:
  explicit CStylePairs(CTextStyle& rec) : m_rec(rec) {}
  void Take(const DxfPair& p) {
    if (p.code == DxfKey("2") && Once(1)) m_rec.name.assign(p.value);
    if (p.code == DxfKey("3") && Once(2)) m_rec.font.assign(p.value);
  }
  void End() {}
  std::int64_t Bytes() const {
    return static_cast<std::int64_t>(m_rec.name.capacity() + m_rec.font.capacity());
  }
  std::int64_t LeftOut() const { return 0; }
  bool PaperSpace() const { return false; }

 private:
  bool Once(unsigned bit) {
    const bool first = (m_seen & bit) == 0;
    m_seen |= bit;
    return first;
  }
  CTextStyle& m_rec;
  unsigned m_seen = 0;
};
