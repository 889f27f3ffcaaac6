/*
 * Solves the view's pixel mapping backwards: the scale comes first, then the offsets that land the
 * box's centre mid-page.
 */
#include "view/PrintLayout.h"

#include <cmath>

#include "framework/Trunc.h"
#include "view/ViewMapping.h"

CPrintViewState ScaledPrintState(const CDrawingBox& box, std::int32_t w, std::int32_t h,
                                 double pxPerMm, double mmPerUnit, double ratio) {
  CPrintViewState s;
  // Negated as a whole so that a NaN argument also gets the start state.
  if (!(w > 0 && h > 0 && pxPerMm > 0.0 && mmPerUnit > 0.0 && ratio > 0.0) ||
      !std::isfinite(pxPerMm * mmPerUnit / ratio))
    return s;
  // Pixels per drawing unit on paper, then hundredths per pixel as the view counts.
  const double pxPerUnit = pxPerMm * mmPerUnit / ratio;
  // 10 pixels per mm, 1 mm per unit and ratio 50 give 100 / 0.2 = 500.
  s.scale = ClampScale(100.0 / pxPerUnit);
  const double cx = (box.minX + box.maxX) / 2.0 * 100.0;
  const double cy = (box.minY + box.maxY) / 2.0 * 100.0;
  s.offX = Trunc(static_cast<double>(w) / 2.0 - cx / s.scale);
  // Needs no sign flip: CViewMapping::Y subtracts from the height, which leaves the middle row in
  // place.
  s.offY = Trunc(static_cast<double>(h) / 2.0 - cy / s.scale);
  return s;
}
