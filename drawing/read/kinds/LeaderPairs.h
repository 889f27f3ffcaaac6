#pragma once
// LEADER: the entity's own pairs into its record (a short reader: the layer, the
// vertices and 67).
#include <cstdint>
#include <string>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/kinds/Leader.h"

class CLeaderPairs {
 public:
  explicit CLeaderPairs(CLeader& rec) : m_rec(rec) {}
  void Take(const DxfPair& p) {
    if (p.code == DxfKey("8") && Once(1)) m_rec.layer.assign(p.value.substr(0, 255));
    if (p.code == DxfKey("67") && Once(2)) m_paper = DxfInteger(p.value) == 1;
    if (p.code == DxfKey("10")) {
      m_rec.vx.push_back(DxfDecimal(p.value));
      m_rec.vy.push_back(0.0);
    }
    if (p.code == DxfKey("20") && !m_rec.vy.empty()) m_rec.vy.back() = DxfDecimal(p.value);
  }
  void End() {}
  std::int64_t Bytes() const {
    return static_cast<std::int64_t>(m_rec.layer.capacity() +
                                     (m_rec.vx.capacity() + m_rec.vy.capacity()) * sizeof(double));
  }
  std::int64_t LeftOut() const { return 0; }
  bool PaperSpace() const { return m_paper; }

 private:
  bool Once(unsigned bit) {
    const bool first = (m_seen & bit) == 0;
    m_seen |= bit;
    return first;
  }
  CLeader& m_rec;
  unsigned m_seen = 0;
  bool m_paper = false;
};
