/*
 * Turns the marker mode words into modes and back, so a name given out parses to the same mode.
 */
#include "view/PaintOptions.h"

bool ParseMarkerMode(std::string_view text, MarkerMode* out) {
  MarkerMode m;
  if (text == "all")
    m = MarkerMode::All;
  else if (text == "selected")
    m = MarkerMode::Selected;
  else if (text == "none")
    m = MarkerMode::None;
  else
    return false;
  // An unknown word has returned by now, leaving *out untouched.
  if (out) *out = m;
  return true;
}

const char* MarkerModeName(MarkerMode mode) {
  switch (mode) {
    case MarkerMode::Selected:
      return "selected";
    case MarkerMode::None:
      return "none";
    case MarkerMode::All:
    default:
      return "all";
  }
}
