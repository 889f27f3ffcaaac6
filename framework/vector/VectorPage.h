#pragma once
// How a vector picture is laid on the sheet its file describes. The default is the
// export of the window: the sheet is the picture, a pixel is a point (PDF) or a user
// unit (SVG), black under everything, lines one pixel wide. A printed page instead
// puts the picture (the printable area) at its place on a sheet of paper, scales
// pixels to millimetres, and grounds it in white.
#include <cstdint>

#include "framework/Types.h"

struct CVectorPageSetup {
  // The sheet in the picture's pixels, and where the picture's top-left corner lies on
  // it; the picture is clipped to its own rectangle there. sheetW 0: the picture is the
  // sheet.
  std::int32_t sheetW = 0, sheetH = 0;
  std::int32_t originX = 0, originY = 0;
  double mmPerPx = 0.0;  // 0: a pixel is a point (PDF) or a user unit (SVG)
  COLORREF ground = RGB(0, 0, 0);
  double lineWidthPx = 1.0;
  bool OnSheet() const { return sheetW > 0 && sheetH > 0; }
};
