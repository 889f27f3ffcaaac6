#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/kinds/EntityStyle.h"
#include "framework/Types.h"

// A leader (DXF LEADER): its vertices as a polyline, with an arrowhead at the first vertex
// when 71 is 1.
class CLeader {
 public:
  CLeader() = default;
  virtual ~CLeader() = default;

  std::vector<double> vx, vy;  // 10/20, as many as written (76 is only a hint)
  bool arrow = true;           // 71
  std::int32_t pathType = 0;   // 72: 0 straight, 1 spline
  double extrusionZ = 1.0;     // 230: negative mirrors
  std::string layer = "0";     // 8
  BYTE hover = 0;
  BYTE selected = 0;
  BYTE space = 0;  // see CDxf
  CEntityStyle entityStyle;  // 62, 420, 6, 48, 370
};
