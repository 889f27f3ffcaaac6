#pragma once
// Where a printed page puts the drawing. The page is an image of w x h pixels, pxPerMm
// of them to a millimetre of paper; the view state that paints it is computed here so
// the printer code only draws.
#include <cstdint>

#include "view/EntityInfo.h"

struct CPrintViewState {
  double scale = 100.0;  // hundredths of a drawing unit per pixel (g_scale)
  std::int32_t offX = 0;
  std::int32_t offY = 0;
};

// The drawing at 1 : ratio on paper, its box centred on the page. A drawing unit is
// mmPerUnit millimetres (the file's unit); where the file names none, pass 1 (a unit
// is taken as a millimetre). Sizes, ratios and resolutions that are not positive give
// the start state (100 hundredths per pixel, origin at the page's corner).
CPrintViewState ScaledPrintState(const CDrawingBox& box, std::int32_t w, std::int32_t h,
                                 double pxPerMm, double mmPerUnit, double ratio);
