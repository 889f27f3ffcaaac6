#pragma once
// What the readers of the further kinds share: how a value is taken (the numbers as the
// rest of the reader takes them, a layer's first 255 bytes), the first-value rule, the
// extrusion that mirrors an entity, and the heap bytes a record owns.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"

namespace dxf_kinds {

// A layer name keeps at most 255 bytes, the most a name of the format can have.
constexpr std::size_t kMaxLayerName = 255;

inline double Decimal(const DxfPair& p) { return DxfDecimal(p.value); }
inline std::int32_t Integer(const DxfPair& p) { return DxfInteger(p.value); }
// A flag of the format is on when it is written as 1 (67, 66, 70 of a hatch, ...).
inline bool Flag(const DxfPair& p) { return DxfInteger(p.value) == 1; }

inline void SetLayer(std::string& layer, const DxfPair& p) {
  layer.assign(p.value.data(), std::min(p.value.size(), kMaxLayerName));
}

// The codes an entity has already given: the first value of a code is the one that
// counts. One bit per code the reader takes once.
class CFirst {
 public:
  bool Once(unsigned bit) {
    const std::uint64_t m = std::uint64_t{1} << bit;
    if (m_bits & m) return false;
    m_bits |= m;
    return true;
  }
  bool Seen(unsigned bit) const { return (m_bits >> bit & 1u) != 0; }
  void Forget(unsigned bit) { m_bits &= ~(std::uint64_t{1} << bit); }

 private:
  std::uint64_t m_bits = 0;
};

// The extrusion (210/220/230, the first of each). An entity drawn in the plane seen from
// below has its x the other way: that is the case when the normal is within 1/64 of -Z
// (the arbitrary axis of such a normal is -X). Tilted normals are taken as they are.
class CExtrusion {
 public:
  // True when the pair was one of the three codes.
  bool Take(const DxfPair& p);
  bool Mirrored() const {
    return m_z < 0.0 && std::fabs(m_x) < 1.0 / 64 && std::fabs(m_y) < 1.0 / 64;
  }
  double Z() const { return Mirrored() ? -1.0 : 1.0; }

 private:
  double m_x = 0.0, m_y = 0.0, m_z = 1.0;
  CFirst m_seen;
};

constexpr DxfCodeKey k210 = DxfKey("210");
constexpr DxfCodeKey k220 = DxfKey("220");
constexpr DxfCodeKey k230 = DxfKey("230");

inline bool CExtrusion::Take(const DxfPair& p) {
  if (p.code == k210) {
    if (m_seen.Once(0)) m_x = Decimal(p);
  } else if (p.code == k220) {
    if (m_seen.Once(1)) m_y = Decimal(p);
  } else if (p.code == k230) {
    if (m_seen.Once(2)) m_z = Decimal(p);
  } else {
    return false;
  }
  return true;
}

// Heap bytes: a string's room beyond its small-string buffer (with its terminator), a
// vector's room.
inline std::int64_t HeapBytes(const std::string& s) {
  static const std::size_t kLocal = std::string().capacity();
  return s.capacity() > kLocal ? static_cast<std::int64_t>(s.capacity()) + 1 : 0;
}
template <class T>
std::int64_t HeapBytes(const std::vector<T>& v) {
  return static_cast<std::int64_t>(v.capacity() * sizeof(T));
}

}  // namespace dxf_kinds
