#pragma once
// Conversion of a real to a signed 32-bit integer toward zero. Every place where a
// coordinate becomes an integer goes through here: NaN gives 0 and values beyond the
// 32-bit range saturate, so no conversion is ever undefined.
#include <cstdint>
#include <limits>

inline std::int32_t Trunc(double v) {
  if (!(v == v)) return 0;  // NaN
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Saturating 32-bit arithmetic for pixel offsets that extreme pans and zooms can push
// past the range.
inline std::int32_t SatAdd(std::int64_t a, std::int64_t b) {
  std::int64_t s = a + b;
  if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(s);
}
