#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/kinds/EntityStyle.h"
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

// A hatch (DXF HATCH): its boundary paths drawn as outlines.
class CHatch {
 public:
  CHatch() = default;
  virtual ~CHatch() = default;

  std::vector<CHatchPath> paths;
  bool solid = false;       // 70 = 1
  std::string pattern;      // 2
  double extrusionZ = 1.0;  // 230: negative mirrors
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
  BYTE space = 0;  // see CDxf
  CEntityStyle entityStyle;  // 62, 420, 6, 48, 370
};
