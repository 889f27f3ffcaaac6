#pragma once
// Filled areas of the raster device: the rings of a PolyPolygon, scan line by scan line.
//
// Pixel rule: pixel (x, y) is set when its centre (x + 0.5, y + 0.5) lies inside the
// area by the fill rule: even-odd (ALTERNATE) or non-zero winding (WINDING), counting
// the edges that cross its row to the left of the centre or through it. An edge from a
// to b crosses the rows whose centres lie in [min(ay, by), max(ay, by)); a horizontal
// edge crosses none. Where an edge passes exactly through a pixel centre, the pixel
// counts as right of it: a left edge takes the pixel, a right edge leaves it, so two
// areas that share an edge never both set a pixel and never both leave one.
//
// Every crossing is exact: the point where an edge meets a row is found in 128-bit
// integers once per edge and then stepped row by row with an integer remainder, so any
// int coordinates (up to INT_MIN and INT_MAX, and the tiles' offsets on top) give the
// pixels a large enough image would show. Only the rows and edges that can reach the
// image are walked, and nothing outside it is written.
#include <cstdint>
#include <vector>

#include "framework/Types.h"
#include "framework/raster/Surface.h"

namespace raster {

class CFillEdges {
 public:
  // Starts a new area; the room of the last one is kept.
  void Clear() { m_edges.clear(); }
  // The edges of one closed ring of n points xy[2k], xy[2k + 1], moved by (-dx, -dy)
  // (the origin of the surface drawn into), kept only where they can reach a w x h
  // surface.
  void AddRing(const std::int32_t* xy, std::int64_t n, i64 dx, i64 dy, i64 w, i64 h);
  void AddRing(const CPoint* pts, std::int64_t n, i64 dx, i64 dy, i64 w, i64 h);
  // Sets the pixels of s inside the edges by the rule (winding: non-zero, else
  // even-odd) to c. s must be the w x h surface the rings were added for.
  void Draw(const Surface& s, bool winding, std::uint32_t c);

 private:
  struct Edge {
    i64 x0, y0, x1, y1;  // y0 < y1
    int dir;             // +1 down the screen, -1 up
  };
  struct Active {
    i64 q, r;          // the crossing's first pixel at or right of it, as q + (r != 0)
    i64 stepQ, stepR;  // per row
    i64 den;           // r runs in [0, den)
    i64 yEnd;          // the first row the edge does not cross
    int dir;
  };
  void AddEdge(i64 x0, i64 y0, i64 x1, i64 y1, i64 w, i64 h);
  template <class At>
  void AddRingOf(const At& at, std::int64_t n, i64 dx, i64 dy, i64 w, i64 h);

  std::vector<Edge> m_edges;
  std::vector<Active> m_active;
  std::vector<std::pair<i64, int>> m_cross;
};

// The edges of the thread drawing (each tile and each device call builds them again).
CFillEdges& ThreadFillEdges();

// The rings of a fill stored as words: mode (1: even-odd, 2: winding), n, the n counts,
// then the points as x, y pairs. Fills s (whose pixel (0, 0) is the image's (x0, y0)).
void DrawFillWords(const Surface& s, i64 x0, i64 y0, const std::uint32_t* words, std::uint32_t c);

}  // namespace raster
