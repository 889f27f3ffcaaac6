#pragma once
// What CAD programs write beyond the fixed records: the bulges of polyline segments and
// the control polygon of a spline. They live beside the tables (one entry per record),
// so the records keep their fixed layout and capacities.
#include <cstdint>
#include <vector>

// Bulges of one polyline record: empty when every segment is straight, otherwise one per
// vertex (bulge[i] bends the segment from vertex i to vertex i+1, or to vertex 0 when
// closing). tan(included angle / 4); positive turns counter-clockwise.
using CBulges = std::vector<double>;

// The control-point definition of a spline (DXF SPLINE codes 70, 71, 72/40, 41, 73/10/20).
// Empty control points: the file gave none.
struct CSplineControl {
  std::int32_t flags = 0;       // 70: 1 closed, 2 periodic, 4 rational, 8 planar
  std::int32_t degree = 3;      // 71
  std::vector<double> knots;    // 40, as many as the file gives
  std::vector<double> weights;  // 41, one per control point when rational
  std::vector<double> ctrlX;    // 10
  std::vector<double> ctrlY;    // 20
  // Drawn from this definition although the record has fit points: the structure-aware
  // reading draws a spline with control points and knots as they define it, and keeps
  // its fit points (as many as one record holds) as construction data.
  bool overFit = false;
};
