#pragma once
#include <cstdint>

#include "drawing/kinds/Blocks.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The pairs of one STYLE entry of the TABLES section, after its "0" pair up to (not
// including) the next code-0 pair: 2 name, 3 font file, 40 fixed height (0: none), 41
// width factor, 50 oblique angle, 71 generation; 4 (the big font) and the rest are not
// kept. The first value of a code counts.
class CStylePairs {
 public:
  explicit CStylePairs(CTextStyle& rec);
  void Take(const DxfPair& p);
  void End() {}
  std::int64_t Bytes() const;
  std::int64_t LeftOut() const { return 0; }  // nothing is capped
  bool PaperSpace() const { return false; }   // a table entry is in no space

 private:
  CTextStyle& m_rec;
  dxf_kinds::CFirst m_first;
};
