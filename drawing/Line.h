#pragma once
#include <string>

#include "drawing/kinds/EntityStyle.h"
#include "framework/Types.h"

// A straight segment (DXF LINE). Coordinates in drawing units as the file gives them.
class CLine {
 public:
  CLine() = default;
  virtual ~CLine() = default;

  double x1 = 0.0;          // 10
  double y1 = 0.0;          // 20
  double x2 = 0.0;          // 11
  double y2 = 0.0;          // 21
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
  // 0 drawn; 1 inside a block definition (drawn only through references); 2 paper
  // space. Set only when INSERT is among the kinds read; it takes the padding after
  // the flags, so the record keeps its size.
  BYTE space = 0;
  CEntityStyle entityStyle;  // 62, 420, 6, 48, 370
};
