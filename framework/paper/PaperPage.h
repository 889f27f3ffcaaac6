#pragma once
// The geometry of a printed page: the named sheets, the scale a drawing prints at, and
// where the printable area lies on the sheet. Every page is painted at kPaperPxPerMm
// pixels to a millimetre (1/40 mm, 1016 per inch): fine enough that a 100 mm line comes
// out within 0.05 mm, coarse enough that A0 stays inside 32-bit pixel coordinates with
// room to spare. The writers scale those pixels to the sheet's points or millimetres.
#include <cstdint>
#include <string>
#include <string_view>

constexpr double kPaperPxPerMm = 40.0;
// Lines without a lineweight of their own print this wide.
constexpr double kPaperHairlineMm = 0.18;
// The margin skemlin-cli leaves on every side of its sheets.
constexpr double kPaperMarginMm = 10.0;
// A marker on paper: a disc 2 mm across.
constexpr double kPaperMarkerMm = 2.0;

struct CPaperSheet {
  double widthMm = 210.0;  // portrait: the shorter side
  double heightMm = 297.0;
};

// A4, A3, A2, A1, A0, letter, legal, tabloid (any letter case). False for any other name.
bool PaperSheetFromName(std::string_view name, CPaperSheet* out);
// The names PaperSheetFromName takes, for messages.
constexpr const char* kPaperSheetNames = "A4, A3, A2, A1, A0, letter, legal or tabloid";

// How the drawing fills the printable area.
struct CPaperScale {
  enum class Kind { Fit, Ratio };
  Kind kind = Kind::Fit;
  // Ratio: a millimetre of drawing prints as paperPerDrawing millimetres (1:50 is
  // 0.02, 2:1 is 2).
  double paperPerDrawing = 1.0;
};

// "fit", "1:N" or "N:1" with N a positive number ("1:2.5", "10:1"); "A:B" in general
// with both positive. False for anything else, or a ratio outside 1e-9 .. 1e9.
bool ParsePaperScale(std::string_view text, CPaperScale* out);

// The printable area on the sheet in millimetres, from its top-left corner.
struct CPaperArea {
  double xMm = 0, yMm = 0, widthMm = 0, heightMm = 0;
};

// A page in pixels of kPaperPxPerMm: the sheet, and the printable area on it (the area
// the paint draws into; the writers clip to it).
struct CPaperPagePx {
  std::int32_t sheetW = 0, sheetH = 0;
  std::int32_t areaX = 0, areaY = 0, areaW = 0, areaH = 0;
};

// The sheet (turned when landscape) with the margin on every side.
CPaperArea PaperAreaWithMargin(const CPaperSheet& sheet, bool landscape, double marginMm,
                               CPaperSheet* turned);
// The page in pixels; an area that would be empty or past 2^30 pixels a side gives false.
bool PaperPagePixels(double sheetWmm, double sheetHmm, const CPaperArea& area, CPaperPagePx* out);
