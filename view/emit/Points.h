#pragma once
// A POINT: its marker, nothing drawn with the pen.
#include "drawing/Dxf.h"
#include "view/emit/Context.h"

namespace view_detail {

// A point draws no line, so the driver selects no pen for it.
template <>
inline constexpr bool DrawsWithPen<CPointEntity> = false;

template <class Sink>
void Emit(const CPointEntity& r, const CPaintContext& ctx, Sink& sink) {
  sink.Marker(ctx.map.P(r.x, r.y));
}

}  // namespace view_detail
