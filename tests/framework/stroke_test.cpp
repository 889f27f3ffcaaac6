// Dashed and wide pens on the raster device: the pattern along the true length, running
// on across LineTo and starting again at MoveTo, a far line cut by its visible part only,
// dots, solid under 2 pixels a repeat, and the width as a disc stamped along the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/RasterDC.h"
#include "framework/vector/VectorDevice.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Row y of the image as '#' (the pen's colour) and '.' (black), columns [0, n).
std::string Row(const CRasterDevice& d, int y, int n) {
  std::string s;
  for (int x = 0; x < n; ++x) s += d.Pixel(x, y) == 0xFF0000 ? '#' : '.';
  return s;
}

struct Calls {
  std::vector<std::pair<bool, CPoint>> calls;  // true: MoveTo
};

std::string Draw(const std::vector<double>& dashes, int width, const Calls& run, int y, int n) {
  CRasterDevice d(120, 12);
  CDC dc(&d);
  CPen pen(dashes.empty() ? PS_SOLID : PS_USERSTYLE, width, kRed);
  pen.m_dashes = dashes.empty() ? nullptr : dashes.data();
  pen.m_dashCount = static_cast<int>(dashes.size());
  dc.SelectObject(&pen);
  for (const auto& [move, p] : run.calls) {
    if (move)
      dc.MoveTo(p.x, p.y);
    else
      dc.LineTo(p.x, p.y);
  }
  return Row(d, y, n);
}

TEST(Stroke, PatternsAlongTheRun) {
  const std::string tenFive = "##########.....##########.....##########";
  struct Case {
    const char* what;
    std::vector<double> dashes;
    Calls run;
    std::string row;
  } cases[] = {
      {"dash and gap", {10, -5}, {{{true, {0, 5}}, {false, {40, 5}}}}, tenFive},
      {"the pattern runs on across LineTo",
       {10, -5},
       {{{true, {0, 5}}, {false, {7, 5}}, {false, {23, 5}}, {false, {40, 5}}}},
       tenFive},
      {"MoveTo starts it again",
       {10, -5},
       {{{true, {0, 5}}, {false, {12, 5}}, {true, {12, 5}}, {false, {40, 5}}}},
       "##########..##########.....##########..."},
      {"a line from far outside keeps its phase",
       {10, -5},
       {{{true, {-1000000005, 5}}, {false, {40, 5}}}},
       tenFive},
      {"dots", {0, -4}, {{{true, {0, 5}}, {false, {20, 5}}}}, "#...#...#...#...#..."},
      {"a repeat under 2 pixels is solid",
       {1, -0.5},
       {{{true, {0, 5}}, {false, {20, 5}}}},
       std::string(20, '#')},
      {"a pattern without a gap is solid",
       {3, 0},
       {{{true, {0, 5}}, {false, {20, 5}}}},
       std::string(20, '#')},
      {"gaps that are not finite are left out",
       {10, -5, std::nan("")},
       {{{true, {0, 5}}, {false, {40, 5}}}},
       tenFive},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.row.size());
    EXPECT_EQ(Draw(c.dashes, 0, c.run, 5, n), c.row) << c.what;
  }
}

TEST(Stroke, WidePensFillACapsuleAlongTheLine) {
  const Calls run{{{true, {10, 5}}, {false, {50, 5}}}};
  // Three pixels wide: the pixels whose centres lie within 1.5 of the segment between the
  // centres of pixels 10 and 50, rows 4 .. 6, reaching a pixel past either end.
  for (int row : {4, 5, 6})
    EXPECT_EQ(Draw({}, 3, run, row, 53).substr(8), "." + std::string(43, '#') + ".") << row;
  EXPECT_EQ(Draw({}, 3, run, 3, 53), std::string(53, '.'));
  EXPECT_EQ(Draw({}, 3, run, 7, 53), std::string(53, '.'));
  // Dashed and wide: each dash is a capsule of its own, the gaps stay open between them.
  const std::string dashed = Draw({10, -10}, 3, {{{true, {0, 5}}, {false, {40, 5}}}}, 4, 40);
  EXPECT_EQ(dashed, "############.......#############........");
  // A diagonal is as wide across as a level line: 3 * sqrt(2) along each row it crosses,
  // 5 pixel centres, give or take the pixel the ring's whole-pixel corners may add.
  const std::string diagonal = Draw({}, 3, {{{true, {10, 0}}, {false, {22, 12}}}}, 6, 30);
  EXPECT_NEAR(std::count(diagonal.begin(), diagonal.end(), '#'), 5, 1);
}

TEST(Stroke, ADashedArcIsFlattenedAndCut) {
  CRasterDevice solid(64, 64), dashed(64, 64);
  CPen plain(PS_SOLID, 0, kRed);
  const std::vector<double> dashes{6, -6};
  CPen cut(PS_USERSTYLE, 0, kRed);
  cut.m_dashes = dashes.data();
  cut.m_dashCount = 2;
  int inSolid = 0, inDashed = 0;
  for (auto [dev, pen] : {std::pair{&solid, &plain}, std::pair{&dashed, &cut}}) {
    CDC dc(dev);
    dc.SelectObject(pen);
    dc.Arc(2, 2, 62, 62, 62, 32, 62, 32);  // the whole circle
  }
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      inSolid += solid.Pixel(x, y) != 0;
      inDashed += dashed.Pixel(x, y) != 0;
    }
  // About half the outline, and every dashed pixel within a pixel of the solid outline.
  EXPECT_GT(inDashed, inSolid * 4 / 10);
  EXPECT_LT(inDashed, inSolid * 6 / 10);
  for (int y = 1; y < 63; ++y)
    for (int x = 1; x < 63; ++x) {
      if (dashed.Pixel(x, y) == 0) continue;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || solid.Pixel(x + dx, y + dy) != 0;
      EXPECT_TRUE(near) << x << "," << y;
    }
}

}  // namespace

namespace {

// The vector device cuts a dashed run the same way: one path per dash, none per gap.
TEST(Stroke, VectorPagesKeepEachDashAsAPath) {
  CVectorDevice page(120, 12);
  CDC dc(&page);
  const std::vector<double> dashes{10, -5};
  CPen pen(PS_USERSTYLE, 0, kRed);
  pen.m_dashes = dashes.data();
  pen.m_dashCount = 2;
  dc.SelectObject(&pen);
  dc.MoveTo(0, 5);
  dc.LineTo(40, 5);
  const CVectorPicture* pic = page.Picture();
  ASSERT_NE(pic, nullptr);
  std::vector<std::pair<int, int>> runs;
  for (const CVectorItem& it : pic->items)
    if (it.kind == CVectorItem::Path && it.count == 2)
      runs.emplace_back(pic->points[it.first].x, pic->points[it.first + 1].x);
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 10}, {15, 25}, {30, 40}}));
}

}  // namespace
