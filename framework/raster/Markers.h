#pragma once
// Small boxes (up to 32 x 32: the markers, small circles): the rows of the ellipse
// drawn once per size into a per-thread table, so a marker disc is a handful of span
// fills. Each drawing thread builds its own table when it first needs it.
#include <cstdint>

#include "framework/raster/Outline.h"
#include "framework/raster/Surface.h"

namespace raster {

// Small boxes: the rows of the shape, built once per size with the code above into a
// scratch image. Per row, the outline and the fill together cover x0 .. x1 and the fill
// alone b0 .. b1 (b0 > b1: no fill).

constexpr int kSmall = 32;

struct SmallRow {
  std::int8_t x0, x1, b0, b1;
};
struct SmallShape {
  bool built = false;
  bool ok = false;
  bool midRows = false;  // every row is empty or 4 to 8 pixels: two 16-byte stores
  SmallRow rows[kSmall];
};

constexpr int SmallIndex(int w, int h) { return (w - 1) * kSmall + (h - 1); }
// This thread's row table of a w x h box (1 .. kSmall each), built when first asked.
const SmallShape& Small(int w, int h);

// Draws a small box's shape, filled (pen outline and brush inside) or outline only.
// Returns false when the shape is not small (or not of the row form) and the caller
// draws it the long way.
bool StampSmall(const Surface& s, const Box& box, bool filled, std::uint32_t pen,
                std::uint32_t brush);

// n one-colour discs of the shape shapeIndex (SmallIndex), their top left corners given
// in image coordinates as n pairs of int words, or packed: n words of x in the low and
// y in the high 16 bits (signed); the tile s starts at (x0, y0) of the image. The
// marker runs of the tile queue.
void DrawSolidRun(const Surface& s, i64 x0, i64 y0, int shapeIndex, std::uint32_t colour,
                  const std::uint32_t* corners, std::uint32_t n, bool packed);

}  // namespace raster
