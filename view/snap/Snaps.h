#pragma once
// The measure tool's snaps: where a click lands near the drawn ink. End points (and the
// defining points of the kinds without ends of their own), midpoints, centres, quadrant
// points, intersections of two lines, arcs, circles or polyline segments, the foot of the
// perpendicular from the measurement's first point, and the nearest point on the ink.
// Points come before the perpendicular, which comes before the nearest point; of the
// points the nearest on screen wins (the first in the paint's order among equals).
// Entities of hidden layers, blocks and paper space offer no snap.
#include <cstdint>
#include <optional>

#include "drawing/Dxf.h"
#include "view/Measure.h"
#include "view/PaintOptions.h"
#include "view/ViewMapping.h"

enum SnapKind : std::uint32_t {
  kSnapNone = 0,
  kSnapEnd = 1,
  kSnapMid = 2,
  kSnapCentre = 4,
  kSnapQuadrant = 8,
  kSnapIntersection = 16,
  kSnapPerpendicular = 32,
  kSnapNearest = 64,
  kSnapAll = 127,
};

struct CSnapPoint {
  CDrawingPoint at;
  SnapKind kind = kSnapNone;  // none: the pointer itself
};

// The snap for the pointer (client pixels) within radius pixels; `from` is the
// measurement's first point, for the perpendicular.
CSnapPoint FindSnap(const CDxf& d, const CLayerVisibility& layers, const CViewMapping& map,
                    CPoint pointer, std::uint32_t enabled,
                    std::optional<CDrawingPoint> from = std::nullopt, double radius = kSnapRadius);
// The same snap through the drawing's snap index (built for d as it stands): the same
// point, from the records near the pointer alone.
class CSnapIndex;
CSnapPoint FindSnap(const CSnapIndex& index, const CDxf& d, const CLayerVisibility& layers,
                    const CViewMapping& map, CPoint pointer, std::uint32_t enabled,
                    std::optional<CDrawingPoint> from = std::nullopt, double radius = kSnapRadius);
