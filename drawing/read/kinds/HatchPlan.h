#pragma once
// A hatch whose normal is tilted, taken into plan at load: its boundary paths are in its
// own coordinate system at its elevation, and each of them is mapped into the world's x
// and y, so the paint draws it as it draws any hatch (extrusionZ 1).
#include "drawing/kinds/Hatch.h"
#include "drawing/read/kinds/PlanOfOcs.h"

namespace dxf_kinds {

// Lines, polyline vertices and spline points (control and fit points: the curve of a
// spline follows its points under the map) go into plan exactly; circular and elliptic
// edges become the elliptic edges they are in plan. A bulge keeps its circle through the
// mapped vertices (turned the other way where the plan shows the plane from below), an
// approximation of the elliptic arc it is in plan.
void HatchIntoPlan(CHatch& h, const CPlanOfOcs& plan, double elevation);

}  // namespace dxf_kinds
