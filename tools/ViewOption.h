#pragma once
// --view SCALE,OFFX,OFFY of the commands that paint: the view state to paint with, set
// as given and never fitted.
#include <cstdint>
#include <string>

struct CViewOption {
  double scale = 100.0;
  std::int32_t offX = 0;
  std::int32_t offY = 0;
};

// "SCALE,OFFX,OFFY": a scale the view could have set (kMinScale .. kMaxScale) and two
// 32-bit offsets. False for anything else.
bool ParseViewOption(const std::string& text, CViewOption* out);

// What a bad value is told with.
constexpr const char* kViewOptionHelp = "SCALE,OFFX,OFFY: scale 1e-300 to 1e300, 32-bit offsets";

// Sets g_scale and the offsets and marks the drawing as fitted, so the paint keeps them.
void ApplyViewOption(const CViewOption& view);
