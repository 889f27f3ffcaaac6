#pragma once
#include <cstdint>

#include "drawing/kinds/Insert.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The pairs of one INSERT or DIMENSION entity, after its "0" pair up to (not including)
// the next code-0 pair, into a fresh record.
// INSERT: 2 block, 10/20 insertion point, 41/42 scales (43 is not kept), 50 rotation,
// 70/71 columns and rows (below 1 read as 1; large counts are kept, the paint bounds
// the instances), 44/45 their spacings, 66 attributes follow, 210/220/230.
// DIMENSION: 2 its block, 10/20 the definition point, 11/21 the text's middle, 70 its
// type; in drawing coordinates, never mirrored (its other codes, 41, 50, ..., mean
// something else there and are not kept).
// ACAD_TABLE: 2 its block, 10/20 the insertion point; its table data is not kept.
// XLINE, RAY: 10/20 the base point, 11/21 the direction. IMAGE, MULTILEADER: the first
// 10/20 (the insertion point, the content's base point); the rest is read beside the
// record (drawing/read/kinds/PicturePairs.h).
// All: 8 layer, 67 paper space; the first value of a code counts.
class CInsertPairs {
 public:
  CInsertPairs(CInsert& rec, CInsert::Kind kind);
  void Take(const DxfPair& p);
  void End();
  std::int64_t Bytes() const;
  std::int64_t LeftOut() const { return 0; }  // nothing is capped
  bool PaperSpace() const { return m_paper; }
  // 66 = 1: ATTRIB entities follow the INSERT, up to a SEQEND.
  bool AttribsFollow() const { return m_attribs; }

 private:
  void TakeReference(const DxfPair& p);
  void TakeDimension(const DxfPair& p);

  CInsert& m_rec;
  dxf_kinds::CFirst m_first;
  dxf_kinds::CExtrusion m_ex;
  bool m_paper = false;
  bool m_attribs = false;
};
