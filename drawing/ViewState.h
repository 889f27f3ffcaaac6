#pragma once
// The zoom and offsets of the one view, process-wide. They live with the drawing so the
// document's load can put them back without the drawing layer depending on the view;
// their meaning (hundredths per pixel, origin in pixels) is the view's business.
#include <cstdint>

extern double g_scale;          // hundredths of a drawing unit per pixel, 100.0 at start
extern std::int32_t g_offsetX;  // pixel column of the world origin
extern std::int32_t g_offsetY;  // pixel height of the world origin above the bottom edge
