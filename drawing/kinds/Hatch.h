#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Types.h"

// One edge of a hatch boundary path (DXF HATCH, 72 inside a path that is no polyline).
struct CHatchEdge {
  enum Type : std::int32_t { kLine = 1, kArc = 2, kEllipseArc = 3, kSpline = 4 };
  std::int32_t type = kLine;
  // kLine: from (x0, y0) to (x1, y1) (10/20, 11/21).
  // kArc: centre (x0, y0), radius r (40), angles a0 .. a1 in degrees (50/51), ccw (73).
  // kEllipseArc: centre (x0, y0), major axis end (x1, y1) relative to it (11/21), ratio r
  //   (40), angles a0 .. a1 in degrees (50/51) as CAD writes them, ccw (73).
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0, r = 0.0, a0 = 0.0, a1 = 0.0;
  bool ccw = true;
  // kSpline: degree (94), rational (73), periodic (74), knots (40), control points
  // (10/20), weights (42), fit points (11/21).
  std::int32_t degree = 3;
  bool rational = false, periodic = false;
  std::vector<double> knots, ctrlX, ctrlY, weights, fitX, fitY;
};

// One boundary path: a polyline (92 bit 2) with its vertices and bulges, or edges.
struct CHatchPath {
  std::int32_t flags = 0;  // 92
  bool isPolyline = false;
  bool closed = true;                  // 73 of a polyline path
  std::vector<double> vx, vy, bulges;  // polyline path: 10/20, 42 (empty: straight)
  std::vector<CHatchEdge> edges;
};

// One line of a hatch's pattern as the entity carries it (already at the hatch's angle
// and scale): through the base point (43/44) at the angle (53, degrees), repeated by the
// offset (45/46), dashed by the lengths (49: positive a dash, negative a gap, 0 a dot;
// none: solid).
struct CHatchPatternLine {
  double angle = 0.0, baseX = 0.0, baseY = 0.0, offsetX = 0.0, offsetY = 0.0;
  std::vector<double> dashes;
};

// A hatch (DXF HATCH): its area filled (solid or gradient) or drawn with its pattern's
// lines, and its boundary paths as outlines.
class CHatch {
 public:
  CHatch() = default;
  virtual ~CHatch() = default;

  std::vector<CHatchPath> paths;
  bool solid = false;       // 70 = 1
  std::string pattern;      // 2
  std::int32_t style = 0;   // 75: 0 nested areas alternate, 1 the outermost only, 2 all inside
  bool gradient = false;    // 450 = 1: filled (in its first colour)
  std::vector<CHatchPatternLine> patternLines;  // 78 lines: 53, 43, 44, 45, 46, 79, 49
  double extrusionZ = 1.0;  // 230: negative mirrors
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
  BYTE space = 0;  // see CDxf
};
