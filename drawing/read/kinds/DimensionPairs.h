#pragma once
// The pairs of a DIMENSION that its reference record does not keep, and the entries of
// the DIMSTYLE table: what a dimension without a geometry block is drawn from.
#include <cstdint>

#include "drawing/dimensions/DimStyle.h"
#include "drawing/dimensions/Dimension.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// A DIMENSION's pairs after its "0" pair up to (not including) the next code-0 pair:
// 13/23, 14/24, 15/25, 16/26, 50, 53, 1 (the text), 3 (the style), whether 11/21 were
// written, and the overrides of its ACAD DSTYLE extended data (1001 ACAD, 1000 DSTYLE,
// 1002 "{", pairs of a 1070 code and its value, 1002 "}"). The first value of a code
// counts; of the overrides the last.
class CDimensionPairs {
 public:
  explicit CDimensionPairs(CDimensionData& rec) : m_rec(rec) {}
  void Take(const DxfPair& p);
  std::int64_t Bytes() const;

 private:
  CDimensionData& m_rec;
  dxf_kinds::CFirst m_first;
  enum class X { None, Acad, Dstyle, Open } m_x = X::None;
  int m_code = -1;  // an override's code, waiting for its value
};

// A DIMSTYLE entry of the TABLES section: 2 its name and the codes CDimStyle keeps; the
// first value of a code counts.
class CDimStylePairs {
 public:
  explicit CDimStylePairs(CDimStyle& rec) : m_rec(rec) {}
  void Take(const DxfPair& p);
  std::int64_t Bytes() const;

 private:
  CDimStyle& m_rec;
  bool m_named = false;
};

// The number a code item stands for ("10", " 1070"), or -1 when it is none.
int DxfCodeNumber(std::uint64_t key);
