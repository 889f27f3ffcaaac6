/*
 * Converts between the paint styles and their exact, lower-case names; out is written only on
 * success and may be null.
 */
#include "view/style/PaintStyle.h"

bool ParsePaintStyle(std::string_view text, PaintStyle* out) {
  PaintStyle s;
  if (text == "workshop")
    s = PaintStyle::Workshop;
  else if (text == "drawn")
    s = PaintStyle::Drawn;
  else
    return false;
  if (out) *out = s;
  return true;
}

const char* PaintStyleName(PaintStyle style) {
  return style == PaintStyle::Drawn ? "drawn" : "workshop";
}
