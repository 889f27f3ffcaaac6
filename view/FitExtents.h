#pragma once
// What zoom extents fits: the box of every shown entity, in drawing units.
#include <cmath>
#include <functional>

#include "drawing/Dxf.h"
#include "framework/Types.h"
#include "view/ViewMapping.h"

namespace view_detail {

// The extents of the fit. Each axis starts unset and takes its first finite value, so
// non-finite coordinates never enter the box and a record without points seeds nothing.
struct CExtents {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool hasX = false, hasY = false;

  void OfferX(double x) {
    if (!std::isfinite(x)) return;
    if (!hasX) {
      minX = maxX = x;
      hasX = true;
    } else {
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
    }
  }
  void OfferY(double y) {
    if (!std::isfinite(y)) return;
    if (!hasY) {
      minY = maxY = y;
      hasY = true;
    } else {
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  void Offer(double x, double y) {
    OfferX(x);
    OfferY(y);
  }
};

// The box of theDrawing's entities that the mapping's hidden layers leave shown: the
// start point of the first record, then what every record offers, kind by kind.
CExtents DrawingExtents(const CViewMapping& map);

// Every shown record with its own box (what it offers to the fit): fn(its selected flag,
// its box, the line itself when it is a line, else null), in the paint's order.
using RecordExtentsFn = std::function<void(BYTE& selected, const CExtents&, const CLine*)>;
void ForEachShownExtents(const CViewMapping& map, const RecordExtentsFn& fn);

}  // namespace view_detail
