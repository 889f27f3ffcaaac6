// Paper: the colour map for white paper, the sheets and scales, and the compact paths
// of a page's SVG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/paper/PaperColours.h"
#include "framework/paper/PaperDevice.h"
#include "framework/paper/PaperPage.h"
#include "framework/vector/SvgDevice.h"
#include "vector_test_support.h"

using namespace vectortest;

namespace {

// Gives the hue in degrees, 0 up to 360, from the largest and smallest channel. Orange (255, 192,
// 0) has red on top, so (192 - 0) / 255 * 60 is about 45; pink (250, 128, 250) gives -1 * 60 =
// -60, which the last line turns into 300.
double Hue(COLORREF c) {
  const double r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  // A grey has no hue and would divide by zero below. It gets -1, so a grey that stays grey still
  // compares equal.
  if (hi == lo) return -1;
  double h = hi == r   ? (g - b) / (hi - lo)
             : hi == g ? 2 + (b - r) / (hi - lo)
                       : 4 + (r - g) / (hi - lo);
  h *= 60;
  return h < 0 ? h + 360 : h;
}

TEST(PaperColours, LightColoursPrintBlackOthersKeepTheirHueAtThreeToOne) {
  struct Case {
    COLORREF screen;
    bool black;  // prints black; otherwise keeps its hue at 3:1 or more
  };
  const Case cases[] = {
      {RGB(255, 255, 255), true},   // white, index 7, the hover
      {RGB(250, 250, 0), true},     // the workshop yellow (and the markers)
      {RGB(255, 255, 0), true},     // index 2
      {RGB(214, 214, 214), true},   // index 254
      {RGB(173, 173, 173), true},   // index 253
      {RGB(240, 240, 200), true},   // a pale cream
      {RGB(0, 250, 0), false},      // green
      {RGB(0, 250, 250), false},    // cyan
      {RGB(255, 192, 0), false},    // orange keeps orange
      {RGB(250, 128, 250), false},  // pink
      {RGB(250, 0, 0), false},      // red, already dark enough
      {RGB(0, 0, 250), false},      // blue
      {RGB(128, 128, 128), false},  // a mid grey stays grey
      {RGB(51, 51, 51), false},     // index 250
  };
  for (const Case& c : cases) {
    // The trace shows the COLORREF as a decimal number with red in the low byte: orange (255, 192,
    // 0) appears as 255 + 192 * 256 = 49407.
    SCOPED_TRACE(std::to_string(c.screen));
    const COLORREF p = PaperColour(c.screen, PaperColours::Paper);
    if (c.black) {
      EXPECT_EQ(p, RGB(0, 0, 0));
      // Black has no hue to compare, so the checks below do not apply to it.
      continue;
    }
    // A floor alone would also accept black, at 21:1. The hue check and the upper bound of 3.1 are
    // what catch a colour darkened too far.
    EXPECT_GE(ContrastOnWhite(p), 3.0);
    EXPECT_NEAR(Hue(p), Hue(c.screen), 2.0);
    // Darkened just enough: the colour was kept where it stood at 3:1 already.
    if (ContrastOnWhite(c.screen) >= 3.0) {
      EXPECT_EQ(p, c.screen);
    } else {
      EXPECT_LT(ContrastOnWhite(p), 3.1);
    }
  }
}

TEST(PaperColours, BlackOnlyAndAsOnScreen) {
  // The near-black (1, 2, 3) shows that one mode gives exact black and the other leaves even the
  // smallest channel values alone.
  for (COLORREF c : {RGB(250, 250, 0), RGB(0, 0, 250), RGB(255, 255, 255), RGB(1, 2, 3)}) {
    EXPECT_EQ(PaperColour(c, PaperColours::Black), RGB(0, 0, 0));
    EXPECT_EQ(PaperColour(c, PaperColours::Screen), c);
  }
  EXPECT_EQ(PaperGround(PaperColours::Paper), RGB(255, 255, 255));
  EXPECT_EQ(PaperGround(PaperColours::Black), RGB(255, 255, 255));
  EXPECT_EQ(PaperGround(PaperColours::Screen), RGB(0, 0, 0));
  for (PaperColours c : {PaperColours::Paper, PaperColours::Black, PaperColours::Screen}) {
    PaperColours back;
    ASSERT_TRUE(ParsePaperColours(PaperColoursName(c), &back));
    EXPECT_EQ(back, c);
  }
  // Names match by exact case. The null result pointer is part of the check: refused text must
  // return false without writing through it.
  EXPECT_FALSE(ParsePaperColours("Paper", nullptr));
  EXPECT_FALSE(ParsePaperColours("", nullptr));
}

TEST(PaperPage, ScalesAndSheets) {
  struct Case {
    const char* text;
    bool ok;
    bool fit;
    double ratio;
  };
  // The ratio is the left number over the right, so 1:50 gives 0.02 and 2:1 gives 2. Refused are a
  // zero or negative side, a missing or third part, infinite or extreme numbers, spaces, a capital
  // in "fit", and empty text.
  const Case cases[] = {
      {"fit", true, true, 0},     {"1:1", true, false, 1},      {"1:50", true, false, 0.02},
      {"2:1", true, false, 2},    {"1:2.5", true, false, 0.4},  {"3:4", true, false, 0.75},
      {"1:0", false, false, 0},   {"0:1", false, false, 0},     {"-1:2", false, false, 0},
      {"1:", false, false, 0},    {":2", false, false, 0},      {"1:2:3", false, false, 0},
      {"1:inf", false, false, 0}, {"1:1e300", false, false, 0}, {"1 : 2", false, false, 0},
      {"Fit", false, false, 0},   {"", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CPaperScale s;
    ASSERT_EQ(ParsePaperScale(c.text, &s), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(s.kind == CPaperScale::Kind::Fit, c.fit);
    if (!c.fit) {
      EXPECT_DOUBLE_EQ(s.paperPerDrawing, c.ratio);
    }
  }
  CPaperSheet a3;
  ASSERT_TRUE(PaperSheetFromName("a3", &a3));
  EXPECT_EQ(a3.widthMm, 297);
  EXPECT_FALSE(PaperSheetFromName("A5", nullptr));
  CPaperSheet turned;
  // Turning swaps the sides, 297 x 420 to 420 x 297, and the margin comes off both ends of each:
  // 420 - 20 = 400 and 297 - 20 = 277.
  const CPaperArea area = PaperAreaWithMargin(a3, true, 10, &turned);
  EXPECT_EQ(turned.widthMm, 420);
  EXPECT_EQ(area.widthMm, 400);
  EXPECT_EQ(area.heightMm, 277);
  CPaperPagePx px;
  ASSERT_TRUE(PaperPagePixels(turned.widthMm, turned.heightMm, area, &px));
  // The scale is 40 pixels a millimetre: 420 * 40 = 16800, the margin 10 * 40 = 400, and the
  // height 277 * 40 = 11080.
  EXPECT_EQ(px.sheetW, 16800);
  EXPECT_EQ(px.areaX, 400);
  EXPECT_EQ(px.areaH, 11080);
  // 1e12 mm would need 4e13 pixels, far beyond a 32-bit int, so the call must fail rather than
  // overflow. An area without width is refused too.
  EXPECT_FALSE(PaperPagePixels(1e12, 10, CPaperArea{0, 0, 1e12, 10}, &px));
  EXPECT_FALSE(PaperPagePixels(10, 10, CPaperArea{0, 0, 0, 10}, &px));
}

// A sheet's SVG: the calls through the paper device, colours mapped, written as compact
// relative paths; adding the steps up gives back every pixel centre, in the pen runs.
TEST(PaperSvg, CompactPathsAddUpToTheCallsPoints) {
  const std::string path = ::testing::TempDir() + "paper_compact.svg";
  CSvgDevice sheet(400, 300, CVectorDevice::Sheet{});
  CPaperDevice paper(&sheet, PaperColours::Paper);
  CDC dc(&paper);
  // The two pens must still differ after the mapping, because the paths are counted by pen below:
  // yellow becomes black, red stays as it is.
  CPen yellow(PS_SOLID, 0, RGB(250, 250, 0)), red(PS_SOLID, 0, RGB(250, 0, 0));
  dc.SelectObject(&yellow);
  const std::vector<CPoint> run1 = {{10, 10}, {390, 10}, {390, 290}, {12, 287}};
  const std::vector<CPoint> run2 = {{100, 100}, {50, 250}, {51, 250}};
  for (const auto* run : {&run1, &run2}) {
    dc.MoveTo((*run)[0].x, (*run)[0].y);
    for (std::size_t i = 1; i < run->size(); ++i) dc.LineTo((*run)[i].x, (*run)[i].y);
  }
  dc.SelectObject(&red);
  dc.MoveTo(0, 0);
  dc.LineTo(-20, 5);
  CVectorPageSetup setup;
  setup.sheetW = 500;
  setup.sheetH = 400;
  // The origin must not show up in the path data: the walk below expects the points exactly as
  // they were drawn.
  setup.originX = 50;
  setup.originY = 40;
  setup.mmPerPx = 0.025;
  setup.ground = RGB(255, 255, 255);
  setup.lineWidthPx = 7.2;
  std::string error;
  ASSERT_TRUE(sheet.WriteFile(path, &error, setup)) << error;
  std::vector<XmlElement> els;
  std::string why;
  ASSERT_TRUE(ParseXml(ReadAll(path), &els, &why)) << why;
  // 500 pixels * 0.025 mm = 12.5 mm.
  EXPECT_EQ(els[0].attrs.at("width"), "12.5mm");
  EXPECT_EQ(els[0].attrs.at("viewBox"), "0 0 500 400");
  const std::vector<XmlElement> paths = Named(els, "path");
  ASSERT_EQ(paths.size(), 2u);                        // one a pen
  EXPECT_EQ(paths[0].attrs.at("stroke"), "#000000");  // the yellow, on paper
  EXPECT_EQ(paths[1].attrs.at("stroke"), "#fa0000");
  // Walk the first path: M absolute, then m/l relative, implied repeats.
  const std::string d = paths[0].attrs.at("d");
  std::vector<std::vector<CPoint>> runs;
  double x = 0, y = 0;
  char cmd = 0;
  // The loop has no step of its own, so each branch has to move i forward.
  for (std::size_t i = 0; i < d.size();) {
    if (std::isalpha(static_cast<unsigned char>(d[i]))) {
      cmd = d[i++];
      continue;
    }
    if (d[i] == ' ') {
      ++i;
      continue;
    }
    char* end = nullptr;
    // strtod stops where a number ends, so a minus sign is enough to separate two values: "88-187"
    // reads as 88, then -187.
    const double a = std::strtod(d.c_str() + i, &end);
    const double b = std::strtod(end, &end);
    i = static_cast<std::size_t>(end - d.c_str());
    if (cmd == 'M') {
      x = a, y = b;
      runs.push_back({});
      cmd = 'l';
    } else {
      // The current point carries over from one run to the next. The second run starts at (100,
      // 100) after the first ended at (12, 287), so its m is expected to be 88, -187.
      x += a, y += b;
      if (cmd == 'm') {
        runs.push_back({});
        cmd = 'l';
      }
    }
    // The cast drops any fraction, so a point at 10.7 would still land on pixel 10; the next check
    // catches it, as 10.2 is not 10.
    runs.back().push_back(CPoint(static_cast<int>(x - 0.5), static_cast<int>(y - 0.5)));
    EXPECT_DOUBLE_EQ(x - 0.5, runs.back().back().x);  // pixel centres, exactly
  }
  // Stops here on a wrong count, since the lines below index both runs.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], run1);
  EXPECT_EQ(runs[1], run2);
}

}  // namespace
