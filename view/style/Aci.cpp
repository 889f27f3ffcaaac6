/*
 * Builds the table of the indexed colours once and answers each lookup from it. Entries 0 to 9 and
 * the six greys are written out, and the 240 between come from Wheel, which turns the tens of an
 * index into a hue and its last digit into brightness and paleness. The table is a function
 * static, so the first call fills it and later ones only read.
 */
#include "view/style/Aci.h"

#include <array>
#include <cmath>

namespace style {

namespace {

// The wheel: hue h (degrees) at full saturation, or a third of it for the pale shades,
// times the shade's brightness.
COLORREF Wheel(int index) {
  // Index 30 has hue (3 - 1) * 15 = 30 and shade 0, so v = 255, s = 1, f = 0.5, and sector 0 gives
  // 255, 128, 0.
  const int hue = (index / 10 - 1) * 15;
  const int shade = index % 10;
  static constexpr double kValue[5] = {255.0, 189.0, 129.0, 104.0, 79.0};
  const double v = kValue[shade / 2];
  const double s = shade % 2 == 0 ? 1.0 : 1.0 / 3.0;
  // HSV to RGB.
  const double h = hue / 60.0;
  const int sector = static_cast<int>(h) % 6;
  const double f = h - std::floor(h);
  const double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
  double r = v, g = t, b = p;
  switch (sector) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    default:
      r = v, g = p, b = q;
      break;
  }
  return RGB(static_cast<int>(std::lround(r)), static_cast<int>(std::lround(g)),
             static_cast<int>(std::lround(b)));
}

std::array<COLORREF, 256> MakeTable() {
  std::array<COLORREF, 256> t{};
  t[0] = RGB(255, 255, 255);
  t[1] = RGB(255, 0, 0);
  t[2] = RGB(255, 255, 0);
  t[3] = RGB(0, 255, 0);
  t[4] = RGB(0, 255, 255);
  t[5] = RGB(0, 0, 255);
  t[6] = RGB(255, 0, 255);
  t[7] = RGB(255, 255, 255);
  t[8] = RGB(128, 128, 128);
  t[9] = RGB(192, 192, 192);
  for (int i = 10; i < 250; ++i) t[i] = Wheel(i);
  static constexpr int kGrey[6] = {51, 91, 132, 173, 214, 255};
  for (int i = 250; i < 256; ++i) t[i] = RGB(kGrey[i - 250], kGrey[i - 250], kGrey[i - 250]);
  return t;
}

}  // namespace

COLORREF AciColor(std::int32_t index) {
  static const std::array<COLORREF, 256> table = MakeTable();
  return index >= 1 && index <= 255 ? table[static_cast<std::size_t>(index)] : table[7];
}

}  // namespace style
