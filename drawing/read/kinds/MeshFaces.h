#pragma once
// The faces of an old-style polygon mesh (POLYLINE 70 bit 16) and of a polyface mesh
// (70 bit 64), as both passes count and make them: each face becomes one record of the
// solids' table (a face of four corners with its hidden edges), drawn in plan view.
//
// Polygon mesh: M (71) by N (72) vertices, row by row; closed in M by 70 bit 1 and in N
// by 70 bit 32. Every quad of neighbouring vertices is a face (its edges shared with a
// neighbour hidden on one side); a mesh of one row or one column is its segments. A mesh whose M x N is not the number of its vertices (or
// M or N below 1) has no faces: the reader counts it as skipped.
//
// Polyface mesh: the VERTEXes with 70 bits 64 and 128 are the positions, those with bit
// 128 alone the faces, with 1-based indices into the positions read so far in 71 .. 74
// (the first 0 ends the corners; a negative index hides the edge that starts at that
// corner). A face with fewer than two corners, or an index past the positions read so
// far, is left out.
#include <cstdint>
#include <cstdlib>

namespace dxf_mesh {

// A face: four corner indices (a triangle repeats its third, a segment runs back to its
// first) and the edges hidden, bit k for the edge from corner k to corner k + 1.
struct CFace {
  std::int64_t corner[4] = {0, 0, 0, 0};
  std::uint8_t hidden = 0;
};

// 32767 by 32767 at most: the format writes M and N as 16-bit integers.
constexpr std::int64_t kMaxSide = 32767;

// Whether an M x N mesh of `vertices` vertices has faces.
inline bool MeshFits(std::int64_t m, std::int64_t n, std::int64_t vertices) {
  return m >= 1 && n >= 1 && m <= kMaxSide && n <= kMaxSide && m * n == vertices;
}

// Every face of a mesh that fits, in row order.
template <class Fn>
void ForEachMeshFace(std::int64_t m, std::int64_t n, std::int32_t flags, Fn&& fn) {
  auto at = [n](std::int64_t i, std::int64_t j) { return i * n + j; };
  if (m == 1 || n == 1) {
    const std::int64_t count = m * n;
    const bool closed = (flags & (n == 1 ? 1 : 32)) != 0 && count > 2;
    for (std::int64_t k = 0; k + 1 < count + (closed ? 1 : 0); ++k) {
      CFace f;
      const std::int64_t a = k, b = (k + 1) % count;
      f.corner[0] = a;
      f.corner[1] = f.corner[2] = b;
      f.corner[3] = a;
      f.hidden = 2 | 4 | 8;
      fn(f);
    }
    return;
  }
  const std::int64_t rows = (flags & 1) ? m : m - 1;
  const std::int64_t cols = (flags & 32) ? n : n - 1;
  for (std::int64_t i = 0; i < rows; ++i) {
    for (std::int64_t j = 0; j < cols; ++j) {
      CFace f;
      const std::int64_t i1 = (i + 1) % m, j1 = (j + 1) % n;
      f.corner[0] = at(i, j);
      f.corner[1] = at(i, j1);
      f.corner[2] = at(i1, j1);
      f.corner[3] = at(i1, j);
      // Each quad draws its first row edge and first column edge; the far ones only at
      // the open mesh's last column and row, so no edge is drawn twice.
      if (j + 1 < cols || (flags & 32)) f.hidden |= 2;
      if (i + 1 < rows || (flags & 1)) f.hidden |= 4;
      fn(f);
    }
  }
}

// The number of faces ForEachMeshFace gives.
inline std::int64_t MeshFaceCount(std::int64_t m, std::int64_t n, std::int32_t flags) {
  if (m == 1 || n == 1) {
    const std::int64_t count = m * n;
    const bool closed = (flags & (n == 1 ? 1 : 32)) != 0 && count > 2;
    return count - 1 + (closed ? 1 : 0);
  }
  return ((flags & 1) ? m : m - 1) * ((flags & 32) ? n : n - 1);
}

// A polyface face from its indices (71 .. 74 as written, 0 where absent) over the
// positions read so far; false when it is left out.
inline bool PolyfaceFace(const std::int64_t index[4], std::int64_t positions, CFace* out) {
  std::int64_t c[4];
  bool hide[4];
  int n = 0;
  while (n < 4 && index[n] != 0) {
    const std::int64_t a = index[n] < 0 ? -index[n] : index[n];
    if (a > positions) return false;
    c[n] = a - 1;
    hide[n] = index[n] < 0;
    ++n;
  }
  if (n < 2) return false;
  CFace f;
  if (n == 2) {
    f.corner[0] = f.corner[3] = c[0];
    f.corner[1] = f.corner[2] = c[1];
    f.hidden = static_cast<std::uint8_t>((hide[0] ? 1 : 0) | 2 | 4 | 8);
  } else if (n == 3) {
    f.corner[0] = c[0];
    f.corner[1] = c[1];
    f.corner[2] = f.corner[3] = c[2];
    // The closing edge runs from the third corner, as the fourth edge of the face.
    f.hidden =
        static_cast<std::uint8_t>((hide[0] ? 1 : 0) | (hide[1] ? 2 : 0) | 4 | (hide[2] ? 8 : 0));
  } else {
    for (int k = 0; k < 4; ++k) {
      f.corner[k] = c[k];
      if (hide[k]) f.hidden = static_cast<std::uint8_t>(f.hidden | (1u << k));
    }
  }
  *out = f;
  return true;
}

}  // namespace dxf_mesh
