// Where TEXT and MTEXT land: every alignment and attachment, rotation, slant, width
// factor, wrapping and hostile values. The text "HH" is used where heights matter: an
// 'H' stands exactly from the baseline to the cap height.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "geometry/text/FontLibrary.h"
#include "geometry/text/GlyphCache.h"
#include "geometry/text/TextLayout.h"

namespace {

constexpr double kEps = 1e-9;

class TextLayoutTest : public testing::Test {
 protected:
  CGlyphCache& cache = CGlyphCache::Shared();
  CTextLayout layout;

  double Descent() { return cache.Library().Metrics(cache.Library().FontFor("txt"))->descent; }
  // The advance of "HH" at height 1.
  double HHWidth() {
    const CGlyph* h = cache.Glyph(cache.Library().FontFor("txt"), 'H');
    return 2.0 * h->advance;
  }
};

TEST_F(TextLayoutTest, EveryTextAlignmentPutsTheBoxAtItsPoint) {
  const double h = 2.0;
  const double w = HHWidth() * h;
  const double d = Descent() * h;
  const CWorldPoint p{100.0, 50.0};
  // halign, valign -> the point's place on the box: x from its left, y from its baseline.
  const struct {
    int halign, valign;
    double x, y;
  } cases[] = {
      {0, 0, 0, 0},         {1, 0, w / 2, 0},     {2, 0, w, 0},     {0, 1, 0, -d},
      {1, 1, w / 2, -d},    {2, 1, w, -d},        {0, 2, 0, h / 2}, {1, 2, w / 2, h / 2},
      {2, 2, w, h / 2},     {0, 3, 0, h},         {1, 3, w / 2, h}, {2, 3, w, h},
      {4, 0, w / 2, h / 2}, {4, 3, w / 2, h / 2}, {9, 0, 0, 0},     {-1, 7, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "72=" << c.halign << " 73=" << c.valign);
    CTextInput in;
    in.text = "HH";
    in.font = "txt";
    in.height = h;
    in.halign = c.halign;
    in.valign = c.valign;
    const bool left =
        (c.halign == 0 || c.halign > 5 || c.halign < 0) && (c.valign == 0 || c.valign > 3);
    // The point that places the text: 10/20 for left on the baseline, else 11/21.
    in.insert = left ? p : CWorldPoint{-7.0, -9.0};
    in.align = left ? CWorldPoint{-7.0, -9.0} : p;
    in.hasAlign = true;
    LayoutText(in, cache, layout);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    const double left0 = p.x - c.x, base = p.y - c.y;
    EXPECT_NEAR(layout.box[0].x, left0, kEps);
    EXPECT_NEAR(layout.box[1].x, left0 + w, kEps);
    EXPECT_NEAR(layout.box[0].y, base - d, kEps);
    EXPECT_NEAR(layout.box[2].y, base + h, kEps);
    // The ink: the H's from the baseline to the cap height.
    EXPECT_NEAR(layout.inkMin.y, base, kEps);
    EXPECT_NEAR(layout.inkMax.y, base + h, kEps);
    EXPECT_GT(layout.inkMin.x, left0);
    EXPECT_LT(layout.inkMax.x, left0 + w);
  }
}

TEST_F(TextLayoutTest, NoSecondPointPlacesAtTheFirst) {
  CTextInput in;
  in.text = "HH";
  in.height = 1.0;
  in.insert = {3.0, 4.0};
  in.halign = 2;  // right, but 11/21 was not written
  LayoutText(in, cache, layout);
  EXPECT_NEAR(layout.box[1].x, 3.0, kEps);
  EXPECT_NEAR(layout.box[1].y, 4.0 - Descent(), kEps);
}

TEST_F(TextLayoutTest, RotationTurnsAboutTheAlignmentPoint) {
  const double w = HHWidth();
  CTextInput in;
  in.text = "HH";
  in.height = 1.0;
  in.rotation = 90.0;
  in.insert = {10.0, 0.0};
  LayoutText(in, cache, layout);
  EXPECT_NEAR(layout.box[0].x, 10.0 + Descent(), kEps);  // the descender line is to the right
  EXPECT_NEAR(layout.box[1].y, w, kEps);
  EXPECT_NEAR(layout.box[3].x, 10.0 - 1.0, kEps);
  in.rotation = -270.0 + 360.0 * 5;  // the same turn
  CTextLayout again;
  LayoutText(in, cache, again);
  EXPECT_NEAR(again.box[1].y, w, kEps);
  // Centred on the middle, turned by 30 degrees: the box's centre stays on the point.
  in.rotation = 30.0;
  in.halign = 1;
  in.valign = 2;
  in.align = {5.0, 5.0};
  in.hasAlign = true;
  LayoutText(in, cache, layout);
  const double cx = (layout.box[0].x + layout.box[2].x) / 2;
  const double cy = (layout.box[0].y + layout.box[2].y) / 2;
  const double s = std::sin(30.0 * 3.14159265358979323846 / 180.0);
  const double c = std::cos(30.0 * 3.14159265358979323846 / 180.0);
  const double off = -Descent() / 2;  // the box centre lies below the cap's middle
  EXPECT_NEAR(cx, 5.0 - s * off, 1e-9);
  EXPECT_NEAR(cy, 5.0 + c * off, 1e-9);
}

TEST_F(TextLayoutTest, AlignedAndFitSpanTheTwoPoints) {
  const double w = HHWidth();
  CTextInput in;
  in.text = "HH";
  in.height = 1.0;
  in.insert = {0.0, 0.0};
  in.align = {0.0, 10.0};  // straight up: the rotation (50) is ignored
  in.hasAlign = true;
  in.rotation = 45.0;
  in.halign = 3;  // aligned: the height scales with the width
  in.valign = 3;  // ignored: on the baseline
  LayoutText(in, cache, layout);
  EXPECT_NEAR(layout.box[0].y, 0.0, kEps);
  EXPECT_NEAR(layout.box[1].y, 10.0, kEps);
  EXPECT_NEAR(layout.box[1].x, Descent() * 10.0 / w, kEps);
  EXPECT_NEAR(layout.inkMin.x, -10.0 / w, kEps);  // the cap height, scaled
  in.halign = 5;                                  // fit: the height stays
  LayoutText(in, cache, layout);
  EXPECT_NEAR(layout.box[1].y, 10.0, kEps);
  EXPECT_NEAR(layout.inkMin.x, -1.0, kEps);
  // The same point twice (or none): left at the first point, turned by 50.
  in.align = in.insert;
  in.rotation = 0.0;
  LayoutText(in, cache, layout);
  EXPECT_NEAR(layout.box[1].x, w, kEps);
  EXPECT_NEAR(layout.inkMax.y, 1.0, kEps);
}

TEST_F(TextLayoutTest, WidthFactorAndObliqueShapeEachGlyph) {
  CTextInput in;
  in.text = "H";
  in.height = 2.0;
  LayoutText(in, cache, layout);
  const CWorldPoint min = layout.inkMin, max = layout.inkMax;
  in.widthFactor = 0.5;
  LayoutText(in, cache, layout);
  EXPECT_NEAR(layout.inkMax.x - layout.inkMin.x, (max.x - min.x) / 2, kEps);
  EXPECT_NEAR(layout.inkMax.y, max.y, kEps);
  in.widthFactor = 1.0;
  in.oblique = 45.0;  // the top leans right by the height
  LayoutText(in, cache, layout);
  EXPECT_NEAR(layout.inkMin.x, min.x, kEps);
  EXPECT_NEAR(layout.inkMax.x, max.x + 2.0, kEps);
  EXPECT_NEAR(layout.box[3].x, 0.0, kEps);  // the box is the unslanted one
}

TEST_F(TextLayoutTest, EveryMTextAttachmentPutsTheBoxAtThePoint) {
  const double pitch = 5.0 / 3.0;  // single spacing for lines of height 1
  for (int att = 1; att <= 9; ++att) {
    SCOPED_TRACE(att);
    CMTextInput in;
    in.text = "HH\\PHHHH";
    in.height = 1.0;
    in.insert = {10.0, 20.0};
    in.attachment = att;
    LayoutMText(in, cache, layout);
    ASSERT_EQ(layout.glyphs.size(), 6u);
    const double wide = 2 * HHWidth();
    const int col = (att - 1) % 3, row = (att - 1) / 3;
    const double left = 10.0 - col * wide / 2;
    EXPECT_NEAR(layout.box[0].x, left, kEps);
    EXPECT_NEAR(layout.box[1].x, left + wide, kEps);
    const double top = 20.0 + row * (1.0 + pitch) / 2;
    EXPECT_NEAR(layout.box[2].y, top, kEps);
    EXPECT_NEAR(layout.box[0].y, top - 1.0 - pitch, kEps);  // the last baseline
    EXPECT_NEAR(layout.inkMax.y, top, kEps);
    EXPECT_NEAR(layout.inkMin.y, top - 1.0 - pitch, kEps);
    // Lines are set left, centred or right as the attachment says.
    const CPlacedGlyph& first = layout.glyphs[0];  // "HH" on the first line
    EXPECT_NEAR(first.map.e, left + col * (wide - HHWidth()) / 2, kEps);
  }
  CMTextInput bad;
  bad.text = "HH";
  bad.attachment = 0;
  bad.insert = {1.0, 1.0};
  LayoutMText(bad, cache, layout);
  EXPECT_NEAR(layout.box[3].x, 1.0, kEps);  // top left
  EXPECT_NEAR(layout.box[3].y, 1.0, kEps);
}

TEST_F(TextLayoutTest, MTextLineSpacingHeightsAndDirection) {
  CMTextInput in;
  in.text = "H\\P{\\H3;H}";
  in.height = 1.0;
  in.lineSpacing = 2.0;
  LayoutMText(in, cache, layout);
  // Baselines 2 * (2/3 * 1 + 3) apart below the first line's baseline at -1.
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_NEAR(layout.glyphs[1].map.f, -1.0 - 2.0 * (2.0 / 3.0 + 3.0), kEps);
  EXPECT_NEAR(layout.glyphs[1].map.d, 3.0, kEps);
  in.text = "\\P\\PH";  // empty paragraphs are lines of the height in effect
  in.lineSpacing = 1.0;
  LayoutMText(in, cache, layout);
  EXPECT_NEAR(layout.glyphs[0].map.f, -1.0 - 2 * 5.0 / 3.0, kEps);
  in.text = "H";
  in.direction = {0.0, -3.0};  // 11/21 wins over the rotation
  in.rotation = 45.0;
  LayoutMText(in, cache, layout);
  EXPECT_NEAR(layout.glyphs[0].map.b, -1.0, kEps);
  EXPECT_NEAR(layout.glyphs[0].map.a, 0.0, kEps);
}

TEST_F(TextLayoutTest, MTextWrapsAtSpacesToTheWidth) {
  const int font = cache.Library().FontFor("txt");
  const double a = cache.Glyph(font, 'a')->advance;
  const double sp = cache.Glyph(font, ' ')->advance;
  CMTextInput in;
  in.text = "aaa aaa aaa";
  in.height = 1.0;
  in.width = 6 * a + sp + 1e-9;  // two words fit, the third wraps
  LayoutMText(in, cache, layout);
  ASSERT_EQ(layout.glyphs.size(), 10u);  // the space at the break is not placed
  EXPECT_NEAR(layout.glyphs[0].map.f, -1.0, kEps);
  EXPECT_NEAR(layout.glyphs[6].map.f, -1.0, kEps);
  EXPECT_NEAR(layout.glyphs[7].map.f, -1.0 - 5.0 / 3.0, kEps);
  EXPECT_NEAR(layout.glyphs[7].map.e, 0.0, kEps);  // the new line starts at the left
  EXPECT_NEAR(layout.box[1].x, in.width, kEps);    // the box is the reference width
  // Non-breaking spaces hold words together; a word wider than the width keeps its line.
  in.text = "aaa\\~aaa aaaaaaaaaaaaaaaaaaaa a";
  in.width = 3 * a;
  LayoutMText(in, cache, layout);
  EXPECT_NEAR(layout.glyphs[6].map.f, -1.0, kEps);
  EXPECT_NEAR(layout.glyphs[7].map.f, -1.0 - 5.0 / 3.0, kEps);
  EXPECT_NEAR(layout.glyphs.back().map.f, -1.0 - 2 * 5.0 / 3.0, kEps);
}

// Columns: lines wrap at the column width and run into the next column where the
// height is full or a \N breaks it; the last column takes the rest; unusable column
// data lays the text out as one.
TEST_F(TextLayoutTest, MTextColumnsFlowByHeightAndBreak) {
  const int font = cache.Library().FontFor("txt");
  const double a = cache.Glyph(font, 'a')->advance;
  CMTextInput in;
  in.text = "a\\Pa\\Pa\\Na";
  in.height = 1.0;
  in.columns = 3;
  in.columnWidth = 4 * a;
  in.columnGutter = 1.0;
  in.columnHeight = 3.0;  // two lines of height 1 (baselines at 1 and 1 + 5/3)
  struct Case {
    std::int32_t columns;
    double width, height;
    std::vector<std::pair<double, double>> at;  // each glyph's (x, y)
  };
  const double step = 4 * a + 1.0, second = -1.0 - 5.0 / 3.0;
  const std::vector<Case> cases = {
      // By height after two lines, then by the \N.
      {3, 4 * a, 3.0, {{0, -1}, {0, second}, {step, -1}, {2 * step, -1}}},
      // Two columns: the last takes the rest, whatever breaks it.
      {2, 4 * a, 3.0, {{0, -1}, {0, second}, {step, -1}, {step, second}}},
      // 10^9 columns: only as many as the lines need.
      {1000000000, 4 * a, 3.0, {{0, -1}, {0, second}, {step, -1}, {2 * step, -1}}},
      // None: 0 or 1 column, no width, no height, a height that is not finite.
      {0, 4 * a, 3.0, {{0, -1}, {0, second}, {0, 2 * second + 1}, {0, 3 * second + 2}}},
      {1, 4 * a, 3.0, {{0, -1}, {0, second}, {0, 2 * second + 1}, {0, 3 * second + 2}}},
      {3, 0.0, 3.0, {{0, -1}, {0, second}, {0, 2 * second + 1}, {0, 3 * second + 2}}},
      {3, 4 * a, -1.0, {{0, -1}, {0, second}, {0, 2 * second + 1}, {0, 3 * second + 2}}},
      {3, 4 * a, NAN, {{0, -1}, {0, second}, {0, 2 * second + 1}, {0, 3 * second + 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns " << c.width << " x " << c.height);
    in.columns = c.columns;
    in.columnWidth = c.width;
    in.columnHeight = c.height;
    LayoutMText(in, cache, layout);
    ASSERT_EQ(layout.glyphs.size(), c.at.size());
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      EXPECT_NEAR(layout.glyphs[i].map.e, c.at[i].first, kEps) << i;
      EXPECT_NEAR(layout.glyphs[i].map.f, c.at[i].second, kEps) << i;
    }
  }
  // The box spans the columns used, gutters between.
  in.columns = 3;
  in.columnWidth = 4 * a;
  in.columnHeight = 3.0;
  LayoutMText(in, cache, layout);
  EXPECT_NEAR(layout.box[1].x, 3 * 4 * a + 2 * 1.0, kEps);
}

TEST_F(TextLayoutTest, HostileValuesGiveFiniteOrNoGlyphs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::string huge(100000, 'W');
  auto finite = [&] {
    for (const CPlacedGlyph& g : layout.glyphs) {
      if (!g.map.IsFinite() || !g.glyph) return false;
    }
    for (const CWorldPoint& c : layout.box) {
      if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    }
    return std::isfinite(layout.inkMin.x) && std::isfinite(layout.inkMax.y);
  };
  for (const double h : {nan, inf, 0.0, -1.0, 1e-300, 1e300}) {
    for (const double v : {nan, inf, -inf, 1e300, 89.0, -1e10}) {
      SCOPED_TRACE(testing::Message() << "height " << h << " value " << v);
      CTextInput t;
      t.text = "%%c Hostile\\P";
      t.height = h;
      t.rotation = v;
      t.widthFactor = v;
      t.oblique = v;
      t.halign = 5;
      t.align = {v, v};
      t.hasAlign = true;
      LayoutText(t, cache, layout);
      EXPECT_TRUE(finite());
      if (!(h > 0.0) || !std::isfinite(h)) {
        EXPECT_TRUE(layout.glyphs.empty());
      }
      CMTextInput m;
      m.text = "{\\H1e300x;big} and \\Pmore";
      m.height = h;
      m.rotation = v;
      m.width = v;
      m.lineSpacing = v;
      m.oblique = v;
      m.direction = {v, 0.0};
      m.attachment = static_cast<int>(std::isfinite(v) ? std::fmod(v, 100.0) : 5);
      LayoutMText(m, cache, layout);
      EXPECT_TRUE(finite());
    }
  }
  CTextInput big;
  big.text = huge;
  LayoutText(big, cache, layout);
  EXPECT_EQ(layout.glyphs.size(), huge.size());
  CMTextInput wrapped;
  std::string words;
  for (int i = 0; i < 20000; ++i) words += "ab ";
  wrapped.text = words;
  wrapped.width = 1e-9;  // every word its own line
  LayoutMText(wrapped, cache, layout);
  EXPECT_EQ(layout.glyphs.size(), 40000u + 1u);  // the spaces at the breaks are not placed
  EXPECT_TRUE(finite());
}

}  // namespace
