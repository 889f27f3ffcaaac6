#pragma once
// Colours on paper. The screen draws on black; a page is white, so every colour the
// paint sends is mapped before it reaches the page:
// - Paper (the default): white, the near-white greys and the light yellows print black;
//   every other colour keeps its hue and is darkened, where it is lighter, until it
//   stands at 3:1 against white (the contrast of the web's rule: (L1 + 0.05) / (L2 +
//   0.05) of the relative luminances).
// - Black: every colour prints black.
// - Screen: the colours as the window shows them, on a black page.
#include <string_view>

#include "framework/Types.h"

enum class PaperColours { Paper, Black, Screen };

// "paper", "black" or "screen" (skemlin-cli --colours=...). False for anything else.
bool ParsePaperColours(std::string_view text, PaperColours* out);
const char* PaperColoursName(PaperColours colours);

// The relative luminance of a colour (0x00BBGGRR), 0 (black) to 1 (white).
double RelativeLuminance(COLORREF c);
// The contrast of a colour against white, 1 (white) to 21 (black).
double ContrastOnWhite(COLORREF c);

// The colour a pen or brush of colour c draws on the page.
COLORREF PaperColour(COLORREF c, PaperColours colours);
// The page's ground: white, or black for the screen's colours.
COLORREF PaperGround(PaperColours colours);
