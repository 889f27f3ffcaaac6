#pragma once
// Zooms that end on a box of the drawing: the selection's box (Zoom to Selection) and
// any box a tool asks for, shown whole in the middle of the client area with a margin.
#include "view/FitExtents.h"

class CKorvaneView;

// The box in drawing units fills the client area but for `margin` of it (a fraction
// of each side, 0 .. 0.45), at the middle. A box of no size keeps the scale and centres
// its point. False, with the view untouched, for a box without finite values.
bool ZoomToBox(CKorvaneView& view, const view_detail::CExtents& box, double margin = 0.05);
// The box of the selected entities that are shown; hasX/hasY false when none is.
view_detail::CExtents SelectionExtents(const CKorvaneView& view, std::int32_t clientHeight);
