#pragma once
// SOLID and TRACE: the entity's own pairs into its record (a short reader: the layer, the
// corners and 67).
#include <cstdint>
#include <string>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/kinds/Solid.h"

class CSolidPairs {
 public:
  CSolidPairs(CSolid& rec, CSolid::Kind kind) : m_rec(rec) { m_rec.kind = kind; }
  void Take(const DxfPair& p) {
    if (p.code == DxfKey("8") && Once(1)) m_rec.layer.assign(p.value.substr(0, 255));
    if (p.code == DxfKey("67") && Once(2)) m_paper = DxfInteger(p.value) == 1;
    static constexpr DxfCodeKey kX[4] = {DxfKey("10"), DxfKey("11"), DxfKey("12"), DxfKey("13")};
    static constexpr DxfCodeKey kY[4] = {DxfKey("20"), DxfKey("21"), DxfKey("22"), DxfKey("23")};
    for (int i = 0; i < 4; ++i) {
      if (p.code == kX[i] && Once(4u << i)) m_rec.x[i] = DxfDecimal(p.value);
      if (p.code == kY[i] && Once(64u << i)) m_rec.y[i] = DxfDecimal(p.value);
    }
  }
  void End() {}
  std::int64_t Bytes() const { return static_cast<std::int64_t>(m_rec.layer.capacity()); }
  std::int64_t LeftOut() const { return 0; }
  bool PaperSpace() const { return m_paper; }

 private:
  bool Once(unsigned bit) {
    const bool first = (m_seen & bit) == 0;
    m_seen |= bit;
    return first;
  }
  CSolid& m_rec;
  unsigned m_seen = 0;
  bool m_paper = false;
};
