#pragma once
// What a dimension without a geometry block draws, from its points and its style:
// extension lines, the dimension line (an arc for angles), arrowheads as filled
// triangles (or ticks as strokes) and the measured text. In drawing coordinates.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/dimensions/DimStyle.h"
#include "drawing/dimensions/Dimension.h"
#include "drawing/kinds/Insert.h"

struct CDimPicture {
  struct Segment {
    double x1, y1, x2, y2;
  };
  struct ArcPart {
    double cx, cy, radius, start, end;  // degrees, counter-clockwise from start
  };
  struct Triangle {
    double x[3], y[3];
  };
  std::vector<Segment> lines;
  std::vector<ArcPart> arcs;
  std::vector<Triangle> arrows;
  // The text, centred on (tx, ty), turned by rotation (degrees); none when empty.
  std::string text;
  double tx = 0.0, ty = 0.0, height = 0.0, rotation = 0.0;
};

// The picture of one dimension (the type in rec.dimType & 7: 0 rotated, 1 aligned,
// 2 angular by two lines, 3 diameter, 4 radius, 5 angular by three points, 6
// ordinate). Empty when a point it needs is not finite or the type is unknown.
CDimPicture DimensionPicture(const CInsert& rec, const CDimensionData& data, const CDimMeasures& m);

// The measurement as the dimension writes it: lengths by DIMLUNIT and DIMDEC, angles
// (degrees) with DIMADEC decimals and a degree sign; then the override text, where
// "<>" stands for the measurement (an empty override or "<>" alone: the measurement;
// " ": no text), and DIMPOST.
std::string DimensionLength(double value, const CDimMeasures& m);
std::string DimensionAngle(double degrees, const CDimMeasures& m);
std::string DimensionText(const std::string& measured, const CDimensionData& data,
                          const CDimMeasures& m);
