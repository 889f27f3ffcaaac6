#pragma once
// TEXT, MTEXT and ATTRIB: the entity's own pairs into its record (a short reader: the
// layer, the string, the insertion point and 67).
#include <algorithm>
#include <cstdint>
#include <string>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/kinds/Text.h"

class CTextPairs {
 public:
  CTextPairs(CText& rec, CText::Kind kind) : m_rec(rec) { m_rec.kind = kind; }
  void Take(const DxfPair& p) {
    if (p.code == DxfKey("8") && Once(1)) m_rec.layer.assign(p.value.substr(0, 255));
    if (p.code == DxfKey("1") && Once(2)) m_rec.text.assign(p.value);
    if (p.code == DxfKey("10") && Once(4)) m_rec.x = DxfDecimal(p.value);
    if (p.code == DxfKey("20") && Once(8)) m_rec.y = DxfDecimal(p.value);
    if (p.code == DxfKey("67") && Once(16)) m_paper = DxfInteger(p.value) == 1;
  }
  void End() {}
  std::int64_t Bytes() const {
    return static_cast<std::int64_t>(m_rec.text.capacity() + m_rec.layer.capacity());
  }
  std::int64_t LeftOut() const { return 0; }
  bool PaperSpace() const { return m_paper; }

 private:
  bool Once(unsigned bit) {
    const bool first = (m_seen & bit) == 0;
    m_seen |= bit;
    return first;
  }
  CText& m_rec;
  unsigned m_seen = 0;
  bool m_paper = false;
};
