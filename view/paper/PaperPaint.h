#pragma once
// What a paper paint draws beyond the entities. The hover highlight, the selection's
// white and the band belong to the screen and never print; markers and the origin axes
// print only when asked for.
#include <cstdint>

struct CPaperPaintOptions {
  bool markersAndAxes = false;
  // A marker's half width in the page's pixels (the screen's 4 would be a speck at the
  // page's fine resolution).
  std::int32_t markerRadius = 4;
};
