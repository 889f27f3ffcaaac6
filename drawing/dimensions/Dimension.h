#pragma once
// What a DIMENSION entity gives beyond its reference record (drawing/kinds/Insert.h):
// the points and text that a dimension without a geometry block is drawn from.
#include <cstdint>
#include <string>

#include "drawing/dimensions/DimStyle.h"

struct CDimensionData {
  std::int32_t insert = -1;  // its record in CDxf::inserts
  // 10/20 (in the record), 13/23, 14/24, 15/25, 16/26, each 0 when not written.
  double x13 = 0.0, y13 = 0.0, x14 = 0.0, y14 = 0.0, x15 = 0.0, y15 = 0.0, x16 = 0.0, y16 = 0.0;
  // Which of 13, 14, 15, 16 were written (bits 1, 2, 4, 8: either coordinate).
  std::uint32_t pointsGiven = 0;
  double angle = 0.0;              // 50: a rotated dimension's line, degrees
  double textRotation = 0.0;       // 53, degrees
  bool hasTextRotation = false;    // 53 was written
  bool hasTextPoint = false;       // 11/21 were written
  bool hasText = false;            // 1 was written
  std::string text;                // 1: "<>" stands for the measurement, " " for none
  std::string style = "STANDARD";  // 3
  CDimStyle overrides;             // the ACAD DSTYLE extended data
};
