#pragma once
// What every primitive of the raster device draws into: a block of 32-bit pixels, and
// the span fills that the lines, discs and markers share.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace raster {
using i64 = std::int64_t;
__extension__ typedef __int128 i128;

// The pixels a primitive draws into.
struct Surface {
  std::uint32_t* p;
  i64 w;
  i64 h;
  std::ptrdiff_t stride;
};

inline i128 CeilDiv(i128 n, i128 d) {  // d > 0
  i128 q = n / d;
  if (n % d != 0 && n > 0) ++q;
  return q;
}

// n >= 1 pixels from p: 16-byte stores, the last one overlapping (spans are short).
inline void FillRun(std::uint32_t* p, i64 n, std::uint32_t c) {
  if (n >= 4) {
    const std::uint32_t q[4] = {c, c, c, c};
    for (i64 i = 0; i + 4 < n; i += 4) std::memcpy(p + i, q, sizeof q);
    std::memcpy(p + n - 4, q, sizeof q);
  } else {
    for (i64 i = 0; i < n; ++i) p[i] = c;
  }
}

inline void Span(const Surface& s, i64 y, i64 x0, i64 x1, std::uint32_t c) {
  FillRun(s.p + y * s.stride + x0, x1 - x0 + 1, c);
}

// Clips the span x0..x1 of row y to the image.
inline void SpanClipped(const Surface& s, i64 y, i64 x0, i64 x1, std::uint32_t c) {
  if (y < 0 || y >= s.h) return;
  x0 = std::max<i64>(x0, 0);
  x1 = std::min<i64>(x1, s.w - 1);
  if (x0 <= x1) Span(s, y, x0, x1, c);
}

}  // namespace raster
