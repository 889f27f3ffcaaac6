#pragma once
#include <string>

#include "framework/Types.h"

// A straight segment (DXF LINE). Coordinates in drawing units as the file gives them.
class CLine {
 public:
  CLine() = default;
  virtual ~CLine() = default;

  double x1 = 0.0;  // 10
  double y1 = 0.0;  // 20
  double x2 = 0.0;  // 11
  double y2 = 0.0;  // 21
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
};
