#pragma once
// The BLOCK entity's own pairs: its name (2, or 3), base point and flags (a short reader).
#include <cstdint>
#include <string>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/kinds/Blocks.h"

class CBlockPairs {
 public:
  explicit CBlockPairs(CBlockDef& rec) : m_rec(rec) {}
  void Take(const DxfPair& p) {
    if (p.code == DxfKey("2") && Once(1)) m_rec.name.assign(p.value);
    if (p.code == DxfKey("10") && Once(2)) m_rec.baseX = DxfDecimal(p.value);
    if (p.code == DxfKey("20") && Once(4)) m_rec.baseY = DxfDecimal(p.value);
    if (p.code == DxfKey("70") && Once(8)) m_rec.flags = DxfInteger(p.value);
    if (p.code == DxfKey("67") && Once(16)) m_paper = DxfInteger(p.value) == 1;
  }
  void End() {}
  std::int64_t Bytes() const { return static_cast<std::int64_t>(m_rec.name.capacity()); }
  std::int64_t LeftOut() const { return 0; }
  bool PaperSpace() const { return m_paper; }

 private:
  bool Once(unsigned bit) {
    const bool first = (m_seen & bit) == 0;
    m_seen |= bit;
    return first;
  }
  CBlockDef& m_rec;
  unsigned m_seen = 0;
  bool m_paper = false;
};
