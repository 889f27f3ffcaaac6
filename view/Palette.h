#pragma once
// The viewer's colours, 0x00BBGGRR: one per layer colour index (1 .. 8, as
// CKorvaneView::LayerColorIndexOf gives them), and the colours of hover, markers and
// axes. The paint and the Layers list show the same values.
#include <cstdint>

#include "framework/Types.h"

namespace palette {

constexpr COLORREF kLayerColors[8] = {
    RGB(0, 250, 0),      // 1 green: every layer not named below
    RGB(250, 250, 0),    // 2 yellow: kalem, also the marker outline
    RGB(0, 250, 250),    // 3 cyan: pim
    RGB(255, 192, 0),    // 4 orange: delgi1
    RGB(250, 0, 0),      // 5 red: delgi2
    RGB(250, 128, 250),  // 6 pink: delgi3
    RGB(250, 0, 250),    // 7 magenta: freze1
    RGB(0, 0, 250),      // 8 blue: freze2
};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMarkerYellow = RGB(250, 250, 0);
constexpr COLORREF kGray = RGB(128, 128, 128);

// The window's ground, which a wipeout fills with.
constexpr COLORREF kBackground = RGB(0, 0, 0);

// What a fill takes from the pen it is drawn with: the pen's colour, a quarter of its
// brightness (patterns too dense to draw as lines), or the ground (wipeouts).
enum class FillTone : std::uint8_t { Pen, Quarter, Background };
constexpr COLORREF ToneOf(COLORREF pen, FillTone tone) {
  if (tone == FillTone::Background) return kBackground;
  if (tone == FillTone::Pen) return pen;
  return RGB((GetRValue(pen) + 2) / 4, (GetGValue(pen) + 2) / 4, (GetBValue(pen) + 2) / 4);
}

// The colour of a colour index 1 .. 8; any other index gives the first colour.
constexpr COLORREF LayerColor(int index) {
  return index >= 1 && index <= 8 ? kLayerColors[index - 1] : kLayerColors[0];
}

}  // namespace palette
