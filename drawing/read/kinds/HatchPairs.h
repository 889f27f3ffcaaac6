#pragma once
// HATCH: the entity's own pairs into its record (a short reader: the layer, 70, the
// points 10/20 as one polyline path, and 67).
#include <cstdint>
#include <string>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/kinds/Hatch.h"

class CHatchPairs {
 public:
  explicit CHatchPairs(CHatch& rec) : m_rec(rec) {}
  void Take(const DxfPair& p) {
    if (p.code == DxfKey("8") && Once(1)) m_rec.layer.assign(p.value.substr(0, 255));
    if (p.code == DxfKey("70") && Once(2)) m_rec.solid = DxfInteger(p.value) == 1;
    if (p.code == DxfKey("67") && Once(4)) m_paper = DxfInteger(p.value) == 1;
    if (p.code == DxfKey("10")) {
      if (m_rec.paths.empty()) {
        m_rec.paths.emplace_back();
        m_rec.paths.back().isPolyline = true;
      }
      m_rec.paths.back().vx.push_back(DxfDecimal(p.value));
      m_rec.paths.back().vy.push_back(0.0);
    }
    if (p.code == DxfKey("20") && !m_rec.paths.empty() && !m_rec.paths.back().vy.empty())
      m_rec.paths.back().vy.back() = DxfDecimal(p.value);
  }
  void End() {}
  std::int64_t Bytes() const {
    std::int64_t n = static_cast<std::int64_t>(m_rec.layer.capacity() +
                                               m_rec.paths.capacity() * sizeof(CHatchPath));
    for (const CHatchPath& path : m_rec.paths)
      n += static_cast<std::int64_t>((path.vx.capacity() + path.vy.capacity()) * sizeof(double));
    return n;
  }
  std::int64_t LeftOut() const { return 0; }
  bool PaperSpace() const { return m_paper; }

 private:
  bool Once(unsigned bit) {
    const bool first = (m_seen & bit) == 0;
    m_seen |= bit;
    return first;
  }
  CHatch& m_rec;
  unsigned m_seen = 0;
  bool m_paper = false;
};
