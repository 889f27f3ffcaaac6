#pragma once
// The pairs of one LAYER or LTYPE entry of the TABLES section, after its "0" pair up to
// (not including) the next code-0 pair. The first value of a code counts (but for an
// LTYPE's repeated 49).
#include <cstdint>

#include "drawing/read/kinds/KindValues.h"
#include "drawing/tables/Layers.h"

struct DxfPair;

class CLayerPairs {
 public:
  explicit CLayerPairs(CLayerEntry& rec) : m_rec(rec) {}
  void Take(const DxfPair& p);
  void End() {}
  std::int64_t Bytes() const;
  std::int64_t LeftOut() const { return 0; }

 private:
  CLayerEntry& m_rec;
  dxf_kinds::CFirst m_first;
};

class CLinetypePairs {
 public:
  explicit CLinetypePairs(CLinetypeEntry& rec) : m_rec(rec) {}
  void Take(const DxfPair& p);
  void End() {}
  std::int64_t Bytes() const;
  // Elements past the most a linetype keeps, or not finite.
  std::int64_t LeftOut() const { return m_leftOut; }

 private:
  CLinetypeEntry& m_rec;
  dxf_kinds::CFirst m_first;
  std::int64_t m_leftOut = 0;
};
