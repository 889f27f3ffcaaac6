/*
 * Turns sheet names and scale texts into numbers, and a sheet with its margin into whole pixels.
 * The parsers return false on bad input and write their result only on success; a null out merely
 * checks the text. PaperAreaWithMargin stays in millimetres, and its turned sheet and area suit
 * PaperPagePixels, which rounds them.
 */
#include "framework/paper/PaperPage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "framework/Trunc.h"

namespace {

struct NamedSheet {
  const char* name;
  double w, h;
};
// Names must be lower case, as the lookup lowers only its input.
constexpr NamedSheet kSheets[] = {
    {"a4", 210, 297},  {"a3", 297, 420},         {"a2", 420, 594},        {"a1", 594, 841},
    {"a0", 841, 1189}, {"letter", 215.9, 279.4}, {"legal", 215.9, 355.6}, {"tabloid", 279.4, 431.8},
};

// The number must fill the whole string, so the "2:3" left over from "1:2:3" fails the end-pointer
// test.
bool PositiveNumber(std::string_view s, double* out) {
  if (s.empty()) return false;
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  if (!(v > 0.0) || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

}  // namespace

bool PaperSheetFromName(std::string_view name, CPaperSheet* out) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const NamedSheet& s : kSheets)
    if (lower == s.name) {
      if (out) *out = CPaperSheet{s.w, s.h};
      return true;
    }
  return false;
}

bool ParsePaperScale(std::string_view text, CPaperScale* out) {
  CPaperScale s;
  if (text == "fit") {
    if (out) *out = s;
    return true;
  }
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  double paper = 0, drawing = 0;
  if (!PositiveNumber(text.substr(0, colon), &paper) ||
      !PositiveNumber(text.substr(colon + 1), &drawing))
    return false;
  const double ratio = paper / drawing;
  // Two finite numbers can still divide to infinity or zero; 1:50 gives 0.02 and passes.
  if (!(ratio >= 1e-9 && ratio <= 1e9)) return false;
  s.kind = CPaperScale::Kind::Ratio;
  s.paperPerDrawing = ratio;
  if (out) *out = s;
  return true;
}

CPaperArea PaperAreaWithMargin(const CPaperSheet& sheet, bool landscape, double marginMm,
                               CPaperSheet* turned) {
  CPaperSheet s = sheet;
  // Swaps only if the orientation differs from the one asked for: landscape A4 becomes 297 x 210.
  if (landscape != (s.widthMm > s.heightMm)) std::swap(s.widthMm, s.heightMm);
  if (turned) *turned = s;
  // The cap leaves at least half of each side printable; on A4 it is 52.5 mm.
  const double m = std::clamp(marginMm, 0.0, std::min(s.widthMm, s.heightMm) / 4.0);
  return CPaperArea{m, m, s.widthMm - 2 * m, s.heightMm - 2 * m};
}

bool PaperPagePixels(double sheetWmm, double sheetHmm, const CPaperArea& area, CPaperPagePx* out) {
  constexpr double kMaxSide = 1073741824.0;  // 2^30
  auto px = [](double mm) { return std::round(mm * kPaperPxPerMm); };
  const double sw = px(sheetWmm), sh = px(sheetHmm), ax = px(area.xMm), ay = px(area.yMm),
               aw = px(area.widthMm), ah = px(area.heightMm);
  // Must precede the narrowing to 32 bits; NaN would slip through the two comparisons alone.
  for (double v : {sw, sh, ax, ay, aw, ah})
    if (!std::isfinite(v) || v < 0 || v > kMaxSide) return false;
  // Tested after rounding: an area 0.01 mm wide is 0.4 pixels, rounds to 0 and fails.
  if (aw < 1 || ah < 1 || sw < 1 || sh < 1) return false;
  if (out) *out = CPaperPagePx{Trunc(sw), Trunc(sh), Trunc(ax), Trunc(ay), Trunc(aw), Trunc(ah)};
  return true;
}
