#include "framework/paper/PaperColours.h"

#include <algorithm>
#include <cmath>

namespace {

// The least contrast against white a line keeps on paper.
constexpr double kMinContrast = 3.0;

double Linear(int byte) {
  const double c = byte / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Each channel times k (0 .. 1), rounded.
COLORREF Scaled(COLORREF c, double k) {
  auto ch = [k](int v) { return static_cast<BYTE>(std::clamp(std::lround(v * k), 0L, 255L)); };
  return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

// A colour of next to no hue (a grey), or a light yellow (hue 50 to 70 degrees): the
// colours a viewer on black uses for "plain" lines, which read best as black on white.
bool PrintsBlack(COLORREF c) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi - lo <= 24) return true;
  // Yellow: red and green high, blue the least, red and green close.
  if (b != lo) return false;
  const double hue = r >= g ? 60.0 * (g - b) / (hi - lo) : 60.0 * (2.0 + (b - r) / double(hi - lo));
  return hue >= 50.0 && hue <= 70.0;
}

}  // namespace

bool ParsePaperColours(std::string_view text, PaperColours* out) {
  PaperColours c;
  if (text == "paper")
    c = PaperColours::Paper;
  else if (text == "black")
    c = PaperColours::Black;
  else if (text == "screen")
    c = PaperColours::Screen;
  else
    return false;
  if (out) *out = c;
  return true;
}

const char* PaperColoursName(PaperColours colours) {
  switch (colours) {
    case PaperColours::Black:
      return "black";
    case PaperColours::Screen:
      return "screen";
    case PaperColours::Paper:
      break;
  }
  return "paper";
}

double RelativeLuminance(COLORREF c) {
  return 0.2126 * Linear(GetRValue(c)) + 0.7152 * Linear(GetGValue(c)) +
         0.0722 * Linear(GetBValue(c));
}

double ContrastOnWhite(COLORREF c) { return 1.05 / (RelativeLuminance(c) + 0.05); }

COLORREF PaperColour(COLORREF c, PaperColours colours) {
  c &= 0x00FFFFFF;
  switch (colours) {
    case PaperColours::Screen:
      return c;
    case PaperColours::Black:
      return RGB(0, 0, 0);
    case PaperColours::Paper:
      break;
  }
  if (ContrastOnWhite(c) >= kMinContrast) return c;
  if (PrintsBlack(c)) return RGB(0, 0, 0);
  // The largest darkening of the same hue that reaches the contrast: the luminance
  // falls as k does, so halving the interval finds it.
  double lo = 0.0, hi = 1.0;
  for (int i = 0; i < 30; ++i) {
    const double k = (lo + hi) / 2.0;
    (ContrastOnWhite(Scaled(c, k)) >= kMinContrast ? lo : hi) = k;
  }
  return Scaled(c, lo);
}

COLORREF PaperGround(PaperColours colours) {
  return colours == PaperColours::Screen ? RGB(0, 0, 0) : RGB(255, 255, 255);
}
