#pragma once
// Lines of the raster device: clipped Bresenham steps from (x0, y0) towards (x1, y1),
// the start pixel set and the end pixel not, any int coordinates.
#include <cstdint>

#include "framework/raster/Surface.h"

namespace raster {

// Sets the pixels of the line that lie in s; nothing outside s is touched.
void DrawLine(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t c);

}  // namespace raster
