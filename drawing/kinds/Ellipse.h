#pragma once
#include <string>

#include "drawing/kinds/EntityStyle.h"
#include "framework/Types.h"

// An ellipse or elliptic arc (DXF ELLIPSE). The major axis is given as its end point
// relative to the centre; the arc runs counter-clockwise from startParam to endParam
// (radians, the parametric angle, 0 .. 2*pi for a whole ellipse).
class CEllipse {
 public:
  CEllipse() = default;
  virtual ~CEllipse() = default;

  double cx = 0.0;                      // 10
  double cy = 0.0;                      // 20
  double majorX = 0.0;                  // 11, relative to the centre
  double majorY = 0.0;                  // 21
  double ratio = 1.0;                   // 40, minor / major
  double startParam = 0.0;              // 41
  double endParam = 6.283185307179586;  // 42
  std::string layer = "0";              // 8
  BYTE hover = 0;
  BYTE selected = 0;
  // 0 drawn; 1 inside a block definition (drawn only through references); 2 paper
  // space. Set only when INSERT is among the kinds read; it takes the padding after
  // the flags, so the record keeps its size.
  BYTE space = 0;
  CEntityStyle entityStyle;  // 62, 420, 6, 48, 370
};
