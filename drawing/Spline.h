#pragma once
#include <cstdint>
#include <string>

#include "framework/Types.h"

// A curve through fit points (DXF SPLINE), known only by its fit points.
class CSpline {
 public:
  static constexpr std::int32_t kMaxFitPoints = 128;

  CSpline() = default;
  virtual ~CSpline() = default;

  std::string layer = "0";    // 8
  std::int32_t fitCount = 0;  // 74, kept within 0 .. kMaxFitPoints
  // Unset by the constructor, like the polyline's vertices: the parser writes every
  // slot below fitCount.
  double fitX[kMaxFitPoints];  // 11
  double fitY[kMaxFitPoints];  // 21
  BYTE hover = 0;
  BYTE selected = 0;
  // 0 drawn; 1 inside a block definition (drawn only through references); 2 paper
  // space. Set only when INSERT is among the kinds read; it takes the padding after
  // the flags, so the record keeps its size.
  BYTE space = 0;
  // 1: a HELIX, drawn as its spline in plan view (read only with INSERT among the kinds).
  BYTE helix = 0;
};
