#pragma once
// The points of polylines and splines live beside their records, in one pool per table:
// pass 1 finds how many point slots each entity's records take (its share), the pool is
// made once at the sum, and pass 2 writes each entity's points at the offset the prefix
// sums give. A record's vx/vy (fitX/fitY) point into its entity's share, piece after
// piece, every piece but the last a whole record's capacity.
#include <cstdint>
#include <utility>
#include <vector>

#include "drawing/read/Pieces.h"

// The three tables whose records hold points.
enum DxfPointTable { kPoolPolyline, kPoolSpline, kPoolPolyline2d, kPointTables };

// The slots a run of n points takes in its records: n when one record holds them, else
// every piece's points (each piece after the first repeats the last point of the one
// before; a closed run returns to its first point).
constexpr std::int64_t DxfSlotsOf(std::int64_t n, bool closed, std::int32_t cap) {
  if (n <= cap) return n > 0 ? n : 0;
  const std::int64_t run = closed ? n + 1 : n;
  return run + DxfPieceCount(n, closed, cap) - 1;
}
// The records a share of n slots fills.
constexpr std::int64_t DxfPiecesOfSlots(std::int64_t n, std::int32_t cap) {
  return n <= cap ? 1 : (n + cap - 1) / cap;
}

// Pass 1's shares of one table: the offset of each entity's "0" pair, in file order, and
// the slots its records take.
struct DxfShares {
  std::vector<std::int64_t> at;
  std::vector<std::int64_t> sizes;
  void Add(std::int64_t offset, std::int64_t n) {
    at.push_back(offset);
    sizes.push_back(n);
  }
};

// The shares as pass 2 uses them: `begin` has one more entry than `at`, the prefix sums.
struct DxfShareIndex {
  std::vector<std::int64_t> at;
  std::vector<std::int64_t> begin;
  static DxfShareIndex From(DxfShares&& s) {
    DxfShareIndex out;
    out.at = std::move(s.at);
    out.begin.resize(s.sizes.size() + 1);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < s.sizes.size(); ++i) {
      out.begin[i] = sum;
      sum += s.sizes[i];
    }
    out.begin[s.sizes.size()] = sum;
    std::vector<std::int64_t>().swap(s.sizes);
    return out;
  }
  std::size_t Entities() const { return at.size(); }
};

// One table's pool: x and y of every slot, as raw memory written only by pass 2 (or by
// whoever fills tables of full-capacity shares).
struct DxfPointPool {
  double* x = nullptr;
  double* y = nullptr;
  std::int64_t size = 0;
  // false when the system refused the memory.
  bool Make(std::int64_t n);
  void Release();
};

// Pass 2's view of one pool: the shares of the entities in [from, to) and where they lie.
struct DxfPoolView {
  double* x = nullptr;
  double* y = nullptr;
  std::int64_t size = 0;  // the pool's end: no share reaches past it
  const std::int64_t* at = nullptr;
  const std::int64_t* begin = nullptr;
  std::size_t from = 0, to = 0;
  // The file changed since pass 1, so its shares say nothing: every record has a whole
  // record's room, at its index times the capacity.
  bool fixed = false;
};
