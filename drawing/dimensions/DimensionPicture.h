#pragma once
// What a dimension without a geometry block draws, from its points and its style:
// extension lines, the dimension line (an arc for angles), arrowheads as filled
// triangles (or ticks as strokes) and the measured text. In drawing coordinates.
#include <cstdint>
#include <string>

#include "drawing/dimensions/DimStyle.h"
#include "drawing/dimensions/Dimension.h"
#include "drawing/kinds/Insert.h"
#include "drawing/pictures/Picture.h"

// The picture of one dimension (the type in rec.dimType & 7: 0 rotated, 1 aligned,
// 2 angular by two lines, 3 diameter, 4 radius, 5 angular by three points, 6
// ordinate). Empty when a point is not finite, when none of the points its type
// measures from was written, or the type is unknown.
CPicture DimensionPicture(const CInsert& rec, const CDimensionData& data, const CDimMeasures& m);

// The measurement as the dimension writes it: lengths by DIMLUNIT and DIMDEC, angles
// (degrees) with DIMADEC decimals and a degree sign; then the override text, where
// "<>" stands for the measurement (an empty override or "<>" alone: the measurement;
// " ": no text), and DIMPOST.
std::string DimensionLength(double value, const CDimMeasures& m);
std::string DimensionAngle(double degrees, const CDimMeasures& m);
std::string DimensionText(const std::string& measured, const CDimensionData& data,
                          const CDimMeasures& m);
