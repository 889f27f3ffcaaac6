#pragma once
// What the readers of the further kinds keep while they read: the first-value rule, the
// extrusion that mirrors an entity, and the heap bytes a record owns. (How a value is
// taken is in PairValues.h, for the readers' sources.)
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/read/kinds/PlanOfOcs.h"

struct DxfPair;

namespace dxf_kinds {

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

 private:
  std::uint64_t m_bits = 0;
};

// The extrusion (210/220/230, the first of each). An entity drawn in the plane seen from
// below has its x the other way: that is the case when the normal is within 1/64 of -Z
// (the arbitrary axis of such a normal is -X). Plan() gives the exact map of any normal.
class CExtrusion {
 public:
  // True when the pair was one of the three codes.
  bool Take(const DxfPair& p);
  bool Mirrored() const {
    return m_z < 0.0 && std::fabs(m_x) < 1.0 / 64 && std::fabs(m_y) < 1.0 / 64;
  }
  double Z() const { return Mirrored() ? -1.0 : 1.0; }
  CPlanOfOcs Plan() const { return CPlanOfOcs(m_x, m_y, m_z); }

 private:
  double m_x = 0.0, m_y = 0.0, m_z = 1.0;
  CFirst m_seen;
};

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
