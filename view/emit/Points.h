#pragma once
// A POINT: one pixel in its pen (a line to the pixel on its right, which sets only its
// start), whether or not markers show; its marker on the point.
#include "drawing/Dxf.h"
#include "view/emit/Context.h"

namespace view_detail {

template <class Sink>
void DrawPointPixel(CPoint at, Sink& sink) {
  sink.MoveTo(at.x, at.y);
  sink.LineTo(SatAdd(at.x, 1), at.y);
}

template <class Sink>
void Emit(const CPointEntity& r, const CPaintContext& ctx, Sink& sink) {
  const CPoint at = ctx.map.P(r.x, r.y);
  // At the right edge of the int range the pixel would need a line from its left.
  if (at.x < 0x7FFFFFFF) DrawPointPixel(at, sink);
  sink.Marker(at);
}

}  // namespace view_detail
