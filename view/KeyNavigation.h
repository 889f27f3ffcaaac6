#pragma once
// Navigation from the keyboard: the arrows pan by an eighth of the window, + and -
// zoom about the window's centre, Home fits the drawing as a double click does.
#include <cstdint>

class CKorvaneView;

enum class NavigationKey {
  PanLeft,  // shows what lies to the left: the drawing moves right
  PanRight,
  PanUp,  // shows what lies above: the drawing moves down
  PanDown,
  ZoomIn,
  ZoomOut,
  Fit,
};

// One + or - press scales the view by this factor.
constexpr double kKeyZoomFactor = 1.25;

// Changes the view state for one key press, then renders the view at once.
void OnNavigationKey(CKorvaneView& view, NavigationKey key);
