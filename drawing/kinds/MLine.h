#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A multiline style (DXF MLINESTYLE, an object of the OBJECTS section): its elements'
// offsets from the reference line, in its order, and its caps. An MLINE draws each
// element as an old-style polyline through its vertices (see drawing/read/kinds/MLines.h).
struct CMLineStyle {
  static constexpr std::size_t kMaxElements = 16;  // the most the format allows

  std::string handle;           // 5
  std::string name;             // 2
  std::int32_t flags = 0;       // 70: 16 a square cap at the start, 256 at the end
  std::vector<double> offsets;  // 49, at most kMaxElements
};
