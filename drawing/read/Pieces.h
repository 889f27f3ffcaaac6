#pragma once
// Splitting of long polylines and splines: a run of n points longer than a record holds
// becomes consecutive records of at most `cap` points, each starting at the last point of
// the one before. A closed polyline of more than `cap` vertices runs on to vertex 0
// again, so its pieces end where it began (one more two-point piece when that point does
// not fit the last one).
#include <cstdint>

// The number of records a run of n points takes (1 for n <= cap, and for n <= 0).
constexpr std::int64_t DxfPieceCount(std::int64_t n, bool closed, std::int32_t cap) {
  if (n <= cap) return 1;
  const std::int64_t run = closed ? n + 1 : n;
  return 1 + (run - cap + (cap - 2)) / (cap - 1);
}
