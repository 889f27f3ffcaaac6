#pragma once
#include <cstdint>
#include <string>

#include "drawing/kinds/Blocks.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The pairs of one BLOCK entity (a block definition's head), after its "0" pair up to
// (not including) the next code-0 pair: 2 the name (3 when 2 is not written or empty),
// 10/20 the base point, 70 the flags, 67 paper space, 330 its BLOCK_RECORD's handle
// (what a multileader names its block content by). The first value of a code counts.
// The records of the definition are the caller's.
class CBlockPairs {
 public:
  explicit CBlockPairs(CBlockDef& rec);
  void Take(const DxfPair& p);
  void End();
  std::int64_t Bytes() const;
  std::int64_t LeftOut() const { return 0; }  // nothing is capped
  bool PaperSpace() const { return m_paper; }

 private:
  CBlockDef& m_rec;
  dxf_kinds::CFirst m_first;
  std::string m_three;  // 3, the name again
  bool m_paper = false;
};
