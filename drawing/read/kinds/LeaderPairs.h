#pragma once
#include <cstdint>

#include "drawing/kinds/Leader.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The pairs of one LEADER entity, after its "0" pair up to (not including) the next
// code-0 pair, into a fresh record: 71 arrowhead (on when not written), 72 path type, the
// vertices 10/20 as many as written (76, the count, is only a hint), at most 1 << 20;
// 8 layer, 67 paper space. A leader is in drawing coordinates: never mirrored.
class CLeaderPairs {
 public:
  static constexpr std::size_t kMaxVertices = std::size_t{1} << 20;

  explicit CLeaderPairs(CLeader& rec);
  void Take(const DxfPair& p);
  void End();
  std::int64_t Bytes() const;
  // Vertices past the cap.
  std::int64_t LeftOut() const { return m_leftOut; }
  bool PaperSpace() const { return m_paper; }

 private:
  CLeader& m_rec;
  dxf_kinds::CFirst m_first;
  std::int64_t m_leftOut = 0;
  bool m_wantY = false;  // the last vertex kept waits for its 20
  bool m_paper = false;
};
