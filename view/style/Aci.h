#pragma once
// The 255 indexed colours of CAD drawings (the colour index of group 62), as 0x00BBGGRR:
// 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 white (on the black screen), 8
// and 9 greys, then 24 hues of 15 degrees from red (10 .. 249, ten shades each: full,
// pale, then darker pairs) and six greys (250 .. 255).
#include <cstdint>

#include "framework/Types.h"

namespace style {

// Index 1 .. 255; any other index gives white.
COLORREF AciColor(std::int32_t index);
// 0x00RRGGBB (group 420) as 0x00BBGGRR.
constexpr COLORREF TrueColor(std::int32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace style
