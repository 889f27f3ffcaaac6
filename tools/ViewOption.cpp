/*
 * Parses a view given as text and later copies it into the globals that hold the view state.
 */
#include "tools/ViewOption.h"

#include <limits>

#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "tools/HeadlessHost.h"
#include "view/ViewMapping.h"

bool ParseViewOption(const std::string& text, CViewOption* out) {
  const std::size_t c1 = text.find(',');
  // A missing first comma leaves c1 at npos, which c2 then takes over, so one test covers both
  // commas.
  const std::size_t c2 = c1 == std::string::npos ? c1 : text.find(',', c1 + 1);
  if (c2 == std::string::npos) return false;
  double scale = 0;
  std::int64_t x = 0, y = 0;
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // A third comma stays in the last piece, where ParseInt refuses it as trailing text.
  if (!ParseReal(text.substr(0, c1), &scale) || scale < kMinScale || scale > kMaxScale ||
      !ParseInt(text.substr(c1 + 1, c2 - c1 - 1), lo, hi, &x) ||
      !ParseInt(text.substr(c2 + 1), lo, hi, &y))
    return false;
  out->scale = scale;
  out->offX = static_cast<std::int32_t>(x);
  out->offY = static_cast<std::int32_t>(y);
  return true;
}

void ApplyViewOption(const CViewOption& view) {
  g_scale = view.scale;
  g_offsetX = view.offX;
  g_offsetY = view.offY;
  theDrawing.fitted = 1;
}
