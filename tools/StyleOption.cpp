/*
 * Arguments are read one at a time into a CStyleOption, which ApplyStyleOption later puts on a
 * view whose drawing has been loaded.
 */
#include "tools/StyleOption.h"

#include "drawing/Dxf.h"
#include "view/KorvaneView.h"
#include "view/style/LayerStates.h"

bool ParseStyleOption(const std::string& arg, CStyleOption* out, std::string* error) {
  if (arg == "--lineweights") {
    out->lineweights = true;
    return true;
  }
  if (!arg.starts_with("--style=")) return false;
  // A bad value still returns true, so a caller must also look at *error.
  if (!ParsePaintStyle(std::string_view(arg).substr(8), &out->style))
    *error = "bad value in '" + arg + "' (workshop or drawn)";
  return true;
}

void ApplyStyleOption(const CStyleOption& option, CKorvaneView& view) {
  view.SetPaintStyle(option.style);
  view.SetLineweights(option.lineweights);
  style::ApplyFileLayerStates(theDrawing, view.LayerVisibility());
}
