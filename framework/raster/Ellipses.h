#pragma once
// Ellipses and arcs of the raster device: the outline of the ellipse inscribed in a box,
// filled with the brush (Ellipse) or cut to the counter-clockwise sector between two
// rays (Arc). Boxes of any int size are drawn by their visible part only.
#include <cstdint>

#include "framework/raster/Outline.h"
#include "framework/raster/Surface.h"

namespace raster {

// An arc's rays in doubled coordinates about its box centre (exact integers, < 2^34):
// they do not move with the box, so a tile can draw the arc shifted.
struct Rays {
  i64 sx, sy, ex, ey;
  bool whole;  // both rays point the same way: the whole outline
};

Rays MakeRays(const Box& box, int x3, int y3, int x4, int y4);

// The filled ellipse of box: brush inside, pen outline over it.
void DrawEllipse(const Surface& s, const Box& box, std::uint32_t pen, std::uint32_t brush);
void DrawArc(const Surface& s, const Box& box, const Rays& r, std::uint32_t pen);

}  // namespace raster
