// Texts as outlines: every alignment and attachment lands where the layout puts it,
// styles resolve by name, greeking at its threshold, the generation and extrusion
// mirrors, invisible attributes, kept layouts against laid out on the spot and on any
// thread count, and hostile records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/ThreadPool.h"
#include "geometry/text/GlyphCache.h"
#include "geometry/text/GlyphFlatten.h"
#include "geometry/text/TextLayout.h"
#include "view/emit/Text.h"
#include "view/outline/Text.h"
#include "view/text/TextLayouts.h"

using view_detail::COutlineParams;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using Pts = std::vector<CWorldPoint>;

// Gathers what ForEachRun hands out, in the order given. Each run is copied, so the comparisons do
// not depend on the callback's pointer still being good after the callback returns.
std::vector<Pts> Runs(const CText& r, const COutlineParams& p) {
  std::vector<Pts> runs;
  view_detail::ForEachRun(
      r, p, [&](const CWorldPoint* pts, std::size_t n) { runs.emplace_back(pts, pts + n); });
  return runs;
}

// The runs the layout's own glyphs give under m (after `mirror`).
std::vector<Pts> LayoutRuns(const CTextLayout& layout, const CAffine2& m, double tol,
                            const CAffine2& mirror = CAffine2()) {
  std::vector<Pts> runs;
  CGlyphPath path;
  for (const CPlacedGlyph& g : layout.glyphs) {
    // One buffer serves all the glyphs. It is emptied first so that the starts and points read
    // below belong to this glyph alone.
    path.Clear();
    // The glyph's own map applies first, then the mirror in drawing units, then m. The mirror's
    // line is given in drawing coordinates, so it would be wrong after the scaling by m.
    FlattenGlyph(*g.glyph, m * (mirror * g.map), tol, path);
    for (std::size_t s = 0; s < path.starts.size(); ++s) {
      // A run ends where the next one starts, and the last ends with the points: starts {0, 5}
      // over 9 points give [0, 5) and [5, 9).
      const std::size_t end = s + 1 < path.starts.size() ? path.starts[s + 1] : path.points.size();
      runs.emplace_back(path.points.begin() + path.starts[s], path.points.begin() + end);
    }
  }
  return runs;
}

// Compares run by run and point by point, so order and counts matter as well as places. A failed
// ASSERT here leaves this function but not the test that called it.
void ExpectSameRuns(const std::vector<Pts>& a, const std::vector<Pts>& b, double eps = 0.0) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].size(), b[i].size()) << "run " << i;
    for (std::size_t k = 0; k < a[i].size(); ++k) {
      // With eps 0 the doubles must be equal, which suits two sides that go through the same
      // layout and maps. Callers that mirror points by their own arithmetic pass a small eps for
      // the rounding.
      if (eps == 0.0) {
        ASSERT_EQ(a[i][k].x, b[i][k].x) << "run " << i << " point " << k;
        ASSERT_EQ(a[i][k].y, b[i][k].y) << "run " << i << " point " << k;
      } else {
        ASSERT_NEAR(a[i][k].x, b[i][k].x, eps) << "run " << i << " point " << k;
        ASSERT_NEAR(a[i][k].y, b[i][k].y, eps) << "run " << i << " point " << k;
      }
    }
  }
}

// A drawing whose text table is the test's own vector.
struct TextDrawing {
  CDxf d;
  std::vector<CText> texts;
  // Call it after the last push_back. d.texts points into the vector's storage, which a later
  // push_back may move. Each call also takes a fresh generation, so Prepare sees a new load.
  void Publish() {
    d.texts = texts.data();
    d.textCount = static_cast<std::int32_t>(texts.size());
    d.tablesGeneration = CDxf::NextTablesGeneration();
  }
  // texts is declared after d and so is destroyed before it. Clearing the pointer and the count
  // here means d does not go through its own destruction still referring to the vector's freed
  // storage.
  ~TextDrawing() {
    d.texts = nullptr;
    d.textCount = 0;
  }
};

class OutlineTextTest : public testing::Test {
 protected:
  CGlyphCache& cache = CGlyphCache::Shared();
  // 100 hundredths to a unit, a flattening tolerance of 0.5 and a pixel of 0.01. Greeking starts
  // under two pixels, here 0.02 hundredths, so a text 2 high (200 hundredths) is drawn in full.
  const COutlineParams params{CAffine2::Scale(100.0, 100.0), 0.5, 0.01};
  // The kept layouts are shared by the whole process. Clearing them before and after each test
  // stops one test's drawing from answering for the next, and makes tests that do not call Prepare
  // lay out on the spot.
  void SetUp() override { view_text::CTextLayouts::Shared().Clear(); }
  void TearDown() override { view_text::CTextLayouts::Shared().Clear(); }

  static CText Text(const char* s, double x, double y, double h) {
    CText r;
    r.text = s;
    r.x = x;
    r.y = y;
    r.height = h;
    return r;
  }
};

// Nothing is prepared here, so Runs lays each record out on the spot. The expected side takes the
// same resolved input straight to the layout and flattens its glyphs, which checks that the
// outline adds no shift of its own.
TEST_F(OutlineTextTest, EveryAlignmentAndAttachmentLandsWhereTheLayoutSays) {
  for (int halign = 0; halign <= 5; ++halign) {
    for (int valign = 0; valign <= 3; ++valign) {
      for (const double rotation : {0.0, 30.0, 270.0}) {
        SCOPED_TRACE(testing::Message() << halign << "/" << valign << " rot " << rotation);
        CText r = Text("Ag 42", 10.0, 20.0, 2.0);
        r.x2 = 30.0;
        r.y2 = 25.0;
        r.hasSecond = true;
        r.halign = halign;
        r.valign = valign;
        r.rotation = rotation;
        r.widthFactor = 0.8;
        r.oblique = 12.0;
        CTextInput in = view_text::TextInputFor(r, view_text::ResolveText(r, {}));
        CTextLayout layout;
        LayoutText(in, cache, layout);
        // Without this check two empty lists of runs would compare equal and the case would prove
        // nothing.
        ASSERT_FALSE(layout.glyphs.empty());
        ExpectSameRuns(Runs(r, params), LayoutRuns(layout, params.m, params.tol));
      }
    }
  }
  for (int attachment = 1; attachment <= 9; ++attachment) {
    SCOPED_TRACE(testing::Message() << "attachment " << attachment);
    // One string with a group at double height, a paragraph break, a %% code and a stacked
    // fraction, so that the comparison covers several heights and lines at once.
    CText r = Text("{\\H2x;Big} one\\Ptwo %%c5 \\S1/2; lines", 5.0, -3.0, 1.5);
    r.kind = CText::kMText;
    r.attachment = attachment;
    r.widthFactor = 8.0;  // the reference width: wraps
    r.lineSpacing = 1.3;
    r.x2 = 1.0;
    r.y2 = 1.0;
    r.hasSecond = true;
    CTextLayout layout;
    LayoutMText(view_text::MTextInputFor(r, view_text::ResolveText(r, {})), cache, layout);
    ASSERT_GT(layout.glyphs.size(), 10u);
    ExpectSameRuns(Runs(r, params), LayoutRuns(layout, params.m, params.tol));
  }
}

// An MTEXT whose extrusion points down keeps its direction and flips its up: the layout
// mirrored across the baseline's line through the insertion point, at any rotation.
TEST_F(OutlineTextTest, MTextSeenFromBelowIsMirroredAcrossItsBaseline) {
  for (const double rotation : {0.0, 30.0, 200.0}) {
    SCOPED_TRACE(rotation);
    CText r = Text("Ag\\Ptwo", 5.0, -3.0, 1.5);
    r.kind = CText::kMText;
    r.rotation = rotation;
    r.extrusionZ = -1.0;
    CTextLayout layout;
    LayoutMText(view_text::MTextInputFor(r, view_text::ResolveText(r, {})), cache, layout);
    ASSERT_FALSE(layout.glyphs.empty());
    // A reflection across a line at angle r has cos 2r and sin 2r as its terms, hence the doubled
    // angle. At 30 degrees a is 0.5 and b about 0.866, and the baseline's direction (0.866, 0.5)
    // maps to itself.
    const double t = 2.0 * rotation * M_PI / 180.0;
    const double a = std::cos(t), b = std::sin(t);
    // The last two terms keep the insertion point fixed. At rotation 0 with r.y = -3 the map is y'
    // = -y - 6: -3 stays at -3, and -1.5 goes to -4.5.
    const CAffine2 mirror{a, b, b, -a, r.x - (a * r.x + b * r.y), r.y - (b * r.x - a * r.y)};
    ExpectSameRuns(Runs(r, params), LayoutRuns(layout, params.m, params.tol, mirror), 1e-6);
    // The same record facing up must match the layout exactly, which shows that the mirror comes
    // from the extrusion alone.
    r.extrusionZ = 1.0;
    ExpectSameRuns(Runs(r, params), LayoutRuns(layout, params.m, params.tol));
  }
}

TEST_F(OutlineTextTest, StylesResolveByNameIgnoringCase) {
  TextDrawing td;
  CTextStyle standard;
  standard.name = "Standard";
  standard.font = "txt";
  CTextStyle narrow;
  narrow.name = "NARROW";
  narrow.font = "monotxt";
  narrow.fixedHeight = 5.0;
  narrow.widthFactor = 0.7;
  narrow.oblique = 15.0;
  td.d.styles = {standard, narrow};
  // In these rows a height of 0, a width of 1 and a slant of 0 on the record give way to the
  // style's values, while other values stand. Row one thus resolves to 5.0, 0.7 and 15; row two
  // keeps 3.0, 1.2 and -10.
  const struct {
    const char* style;
    double height, width, oblique;  // the record's
    const char* font;               // what it resolves to
    double rHeight, rWidth, rOblique;
  } cases[] = {
      {"narrow", 0.0, 1.0, 0.0, "monotxt", 5.0, 0.7, 15.0},     // the style's fixed height
      {"Narrow", 3.0, 1.2, -10.0, "monotxt", 3.0, 1.2, -10.0},  // the text's own
      {"nothing", 0.0, 1.0, 0.0, "txt", 2.5, 1.0, 0.0},         // unknown: STANDARD, 2.5
      {"STANDARD", 0.0, 1.0, 0.0, "txt", 2.5, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    CText r = Text("Hx", 1.0, 2.0, c.height);
    r.style = c.style;
    r.widthFactor = c.width;
    r.oblique = c.oblique;
    td.texts.push_back(r);
  }
  td.Publish();
  view_text::CTextLayouts& layouts = view_text::CTextLayouts::Shared();
  layouts.Prepare(td.d, cache);
  for (std::size_t i = 0; i < td.texts.size(); ++i) {
    SCOPED_TRACE(td.texts[i].style);
    // The expected input is filled in by hand from the table, not through ResolveText, so a
    // mistake in resolving cannot appear on both sides and cancel out.
    CTextInput in;
    in.text = "Hx";
    in.font = cases[i].font;
    in.insert = {1.0, 2.0};
    in.height = cases[i].rHeight;
    in.widthFactor = cases[i].rWidth;
    in.oblique = cases[i].rOblique;
    CTextLayout layout;
    LayoutText(in, cache, layout);
    // Makes sure that a kept layout exists for this record before its runs are compared.
    ASSERT_NE(layouts.Find(td.texts[i]).text, nullptr);
    ExpectSameRuns(Runs(td.texts[i], params), LayoutRuns(layout, params.m, params.tol));
  }
  // MTEXT takes the style's width factor and slant; its 41 is the width.
  CText m = Text("Hx", 1.0, 2.0, 0.0);
  m.kind = CText::kMText;
  m.style = "narrow";
  m.widthFactor = 0.0;
  const view_text::CResolvedText res = view_text::ResolveText(m, layouts.Styles());
  EXPECT_EQ(res.font, "monotxt");
  EXPECT_EQ(res.height, 5.0);
  EXPECT_EQ(res.widthFactor, 0.7);
  EXPECT_EQ(res.oblique, 15.0);
}

TEST_F(OutlineTextTest, GreekedUnderTwoPixelsAlongTheBaseline) {
  for (const int kind : {0, 1}) {
    CText r = Text("Hello", 10.0, 20.0, 2.5);
    r.kind = static_cast<BYTE>(kind);
    // At 90 degrees the baseline runs up the y axis, so a line laid along x by mistake would fail
    // the end points checked below.
    r.rotation = 90.0;
    CTextLayout layout;
    if (kind == 0) {
      LayoutText(view_text::TextInputFor(r, view_text::ResolveText(r, {})), cache, layout);
    } else {
      LayoutMText(view_text::MTextInputFor(r, view_text::ResolveText(r, {})), cache, layout);
    }
    // 2.5 units at 100 hundredths each are 250 hundredths: 2 pixels at 125 a pixel.
    COutlineParams at{CAffine2::Scale(100.0, 100.0), 0.5, 125.0};
    // Exactly two pixels is not yet under the limit, so the glyphs are still drawn.
    EXPECT_EQ(Runs(r, at).size(), LayoutRuns(layout, at.m, at.tol).size());
    COutlineParams past = at;
    // The next double above 125 puts the limit just over 250 hundredths, which is enough to turn
    // the whole text into a single line of two points.
    past.pixel = std::nextafter(125.0, 200.0);
    const std::vector<Pts> runs = Runs(r, past);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 2u);
    // From the baseline's start to its end (MTEXT: its box's bottom, the last baseline).
    const CWorldPoint end =
        kind == 0 ? CWorldPoint{10.0, 20.0 + (layout.box[1].y - layout.box[0].y)} : layout.box[1];
    const CWorldPoint start = kind == 0 ? CWorldPoint{10.0, 20.0} : layout.box[0];
    EXPECT_NEAR(runs[0][0].x, 100.0 * start.x, 1e-9);
    EXPECT_NEAR(runs[0][0].y, 100.0 * start.y, 1e-9);
    EXPECT_NEAR(runs[0][1].x, 100.0 * end.x, 1e-9);
    EXPECT_NEAR(runs[0][1].y, 100.0 * end.y, 1e-9);
    // A map that shrinks the text greeks it sooner: the stretch counts.
    COutlineParams small{CAffine2::Scale(50.0, 50.0), 0.5, 62.6};
    EXPECT_EQ(Runs(r, small).size(), 1u);
  }
}

TEST_F(OutlineTextTest, GenerationAndExtrusionMirror) {
  const CWorldPoint pivot{10.0, 5.0};
  for (const double rotation : {0.0, 30.0}) {
    const double a = rotation * 3.14159265358979323846 / 180.0;
    const CWorldPoint d{std::cos(a), std::sin(a)};
    // Reflections about the pivot across the line with normal n.
    auto reflect = [&](CWorldPoint p, CWorldPoint n) {
      const double k = 2.0 * ((p.x - pivot.x) * n.x + (p.y - pivot.y) * n.y);
      return CWorldPoint{p.x - k * n.x, p.y - k * n.y};
    };
    const struct {
      int generation;
      double extrusion;
    } cases[] = {{2, 1.0}, {4, 1.0}, {6, 1.0}, {0, -1.0}, {2, -1.0}};
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "71=" << c.generation << " z " << c.extrusion << " rot " << rotation);
      // Centred on the second point: the mirrors turn about it.
      CText r = Text("Fg", 0.0, 0.0, 3.0);
      r.halign = 1;
      r.x2 = pivot.x;
      r.y2 = pivot.y;
      r.hasSecond = true;
      r.rotation = rotation;
      CText mirrored = r;
      mirrored.generation = c.generation;
      mirrored.extrusionZ = c.extrusion;
      // The identity map leaves the runs in drawing units, so the reflections can be applied to
      // the points directly. A pixel of 0 puts the greeking limit at 0, so the glyphs are drawn.
      const COutlineParams unit{CAffine2(), 1e-3, 0.0};
      const std::vector<Pts> plain = Runs(r, unit);
      std::vector<Pts> want = plain;
      for (Pts& run : want) {
        for (CWorldPoint& p : run) {
          // Bit 2 turns the text back to front along its baseline, bit 4 turns it upside down
          // across it, and 6 does both.
          if (c.generation & 2) p = reflect(p, d);
          if (c.generation & 4) p = reflect(p, {-d.y, d.x});
          // The extrusion's mirror comes last and goes about the drawing's y axis, not the pivot.
          // At rotation 0 with bit 2, x = 12 goes to 8 and then to -8; in the other order it would
          // end at 32.
          if (c.extrusion < 0.0) p.x = -p.x;
        }
      }
      // Points are matched by index, so a mirrored text must keep the order of its runs and of the
      // points within them.
      ExpectSameRuns(Runs(mirrored, unit), want, 1e-9);
      // The box holds every run, and the grip is the (mirrored) insertion point.
      CWorldPoint lo, hi;
      ASSERT_TRUE(view_detail::LocalBounds(mirrored, &lo, &hi));
      for (const Pts& run : want) {
        for (const CWorldPoint& p : run) {
          EXPECT_GE(p.x, lo.x - 1e-9);
          EXPECT_LE(p.x, hi.x + 1e-9);
          EXPECT_GE(p.y, lo.y - 1e-9);
          EXPECT_LE(p.y, hi.y + 1e-9);
        }
      }
      std::vector<CWorldPoint> grips;
      view_detail::ForEachGrip(mirrored, [&](double x, double y) { grips.push_back({x, y}); });
      // One grip only, although the record also carries a second point and is placed by it.
      ASSERT_EQ(grips.size(), 1u);
      EXPECT_EQ(grips[0].x, c.extrusion < 0.0 ? -0.0 : 0.0);
    }
  }
}

TEST_F(OutlineTextTest, InvisibleAttributesDrawNothing) {
  CText attrib = Text("A-12", 3.0, 4.0, 2.0);
  attrib.kind = CText::kAttrib;
  CText text = attrib;
  text.kind = CText::kText;
  ExpectSameRuns(Runs(attrib, params), Runs(text, params));
  // Bit 1 hides the attribute whatever else is set. A hidden one gives no grips either, so nothing
  // can be picked where nothing is drawn.
  attrib.attribFlags = 1 | 8;
  EXPECT_TRUE(Runs(attrib, params).empty());
  int grips = 0;
  view_detail::ForEachGrip(attrib, [&](double, double) { ++grips; });
  EXPECT_EQ(grips, 0);
  attrib.attribFlags = 8;  // other bits: drawn
  EXPECT_FALSE(Runs(attrib, params).empty());
}

TEST_F(OutlineTextTest, KeptLayoutsMatchLayingOutOnTheSpotOnAnyThreadCount) {
  TextDrawing td;
  CTextStyle s;
  s.name = "Mono";
  s.font = "monotxt";
  s.fixedHeight = 4.0;
  td.d.styles = {s};
  // The moduli differ so that kinds, styles, alignments, mirrors, zero heights, empty strings and
  // hidden attributes meet in many combinations.
  for (int i = 0; i < 57; ++i) {
    CText r = Text(i % 3 ? "P-12 %%c8" : "", i * 7.0, i * -3.0, (i % 4) * 1.5);
    r.kind = static_cast<BYTE>(i % 3);
    if (r.kind == CText::kMText) r.text = "two\\Plines {\\H3x;big}";
    r.style = i % 2 ? "mono" : "STANDARD";
    r.halign = i % 6;
    r.valign = i % 4;
    r.x2 = r.x + 20.0;
    r.y2 = r.y + 5.0;
    r.hasSecond = i % 5 != 0;
    r.rotation = i * 17.0;
    r.generation = (i % 3) * 2;
    r.extrusionZ = i % 7 == 0 ? -1.0 : 1.0;
    r.attribFlags = i % 11 == 0 ? 1 : 0;
    td.texts.push_back(r);
  }
  td.Publish();
  view_text::CTextLayouts& layouts = view_text::CTextLayouts::Shared();
  CThreadPool& pool = CThreadPool::Instance();
  const int threads = pool.Threads();
  std::vector<std::vector<Pts>> first;
  view_text::CTextLayouts::SetChunkForTesting(5);
  for (const int n : {1, 2, 8}) {
    pool.SetThreads(n);
    // Needed in each round: the generation does not change between them, so without it Prepare
    // would keep the layouts of the first thread count and the others would go untested.
    layouts.Clear();
    layouts.Prepare(td.d, cache);
    std::vector<std::vector<Pts>> all;
    for (const CText& r : td.texts) {
      // Holds for every record, the empty strings and the hidden attributes included: they too
      // have an entry, even where there is nothing to draw.
      ASSERT_NE(layouts.Find(r).text, nullptr);
      all.push_back(Runs(r, params));
      // A copy is no record of the table: laid out on the spot, the same runs.
      const CText copy = r;
      EXPECT_EQ(layouts.Find(copy).text, nullptr);
      ExpectSameRuns(Runs(copy, params), all.back());
    }
    // The round with one thread becomes the reference, and the rounds with 2 and 8 must equal it
    // to the last bit.
    if (first.empty()) {
      first = all;
    } else {
      for (std::size_t i = 0; i < all.size(); ++i) ExpectSameRuns(all[i], first[i]);
    }
  }
  // The pool and the chunk size are shared by the process, so both are set back for the tests that
  // follow.
  pool.SetThreads(threads);
  view_text::CTextLayouts::SetChunkForTesting(2048);
  // Kept once per load: the same drawing again makes nothing, a new load does.
  const std::uint64_t builds = layouts.Builds();
  layouts.Prepare(td.d, cache);
  EXPECT_EQ(layouts.Builds(), builds);
  td.d.tablesGeneration = CDxf::NextTablesGeneration();
  layouts.Prepare(td.d, cache);
  EXPECT_EQ(layouts.Builds(), builds + 1);
  // A record changed since (its place or its string) is laid out anew.
  td.texts[1].x += 1.0;
  // The record is still at its old address in the table, so Find has to compare what the layout
  // was made from as well as where the record lies.
  EXPECT_EQ(layouts.Find(td.texts[1]).text, nullptr);
}

TEST_F(OutlineTextTest, HostileRecordsGiveFiniteRunsInsideTheirBounds) {
  const double huge = 1e300;
  std::vector<CText> records;
  // Four bad values in seven fields make 28 records, each with one bad field, and every record is
  // then tried under three sets of parameters: ordinary ones, a scale of 1e300, and a NaN
  // tolerance and pixel.
  for (const double v : {kNaN, huge, -huge, std::numeric_limits<double>::infinity()}) {
    for (int field = 0; field < 7; ++field) {
      CText r = Text("Hostile %%c \\U+0000 \\P", 1.0, 2.0, 2.0);
      r.kind = static_cast<BYTE>(field % 3);
      r.x2 = 5.0;
      r.hasSecond = true;
      r.halign = 5;
      r.generation = 6;
      switch (field) {
        case 0:
          r.x = v;
          break;
        case 1:
          r.y2 = v;
          break;
        case 2:
          r.height = v;
          break;
        case 3:
          r.rotation = v;
          break;
        case 4:
          r.widthFactor = v;
          break;
        case 5:
          r.oblique = v;
          break;
        case 6:
          r.lineSpacing = v;
          break;
      }
      records.push_back(r);
    }
  }
  for (const CText& r : records) {
    for (const COutlineParams& p : {params, COutlineParams{CAffine2::Scale(1e300, 1e300), 0.5, 1.0},
                                    COutlineParams{CAffine2::Scale(100.0, 100.0), kNaN, kNaN}}) {
      CWorldPoint lo, hi;
      ASSERT_TRUE(view_detail::LocalBounds(r, &lo, &hi));
      ASSERT_TRUE(std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) &&
                  std::isfinite(hi.y));
      const CWorldPoint mlo = p.m.Map(lo), mhi = p.m.Map(hi);
      view_detail::ForEachRun(r, p, [&](const CWorldPoint* pts, std::size_t n) {
        ASSERT_GT(n, 0u);
        for (std::size_t k = 0; k < n; ++k) {
          ASSERT_TRUE(std::isfinite(pts[k].x) && std::isfinite(pts[k].y));
          // Under the scale of 1e300 a finite bound can overflow when mapped, and then there is no
          // box to compare with. The points themselves must be finite even so.
          if (std::isfinite(mlo.x) && std::isfinite(mhi.x)) {
            // The slack is relative plus absolute: at a bound of 1000 it is about 0.001, and near
            // zero it is still 1e-6.
            EXPECT_GE(pts[k].x, mlo.x - 1e-6 * std::fabs(mlo.x) - 1e-6);
            EXPECT_LE(pts[k].x, mhi.x + 1e-6 * std::fabs(mhi.x) + 1e-6);
          }
        }
      });
    }
  }
}

TEST_F(OutlineTextTest, AHugeTextInViewStaysWithinThePointBudget) {
  CText r = Text("", 0.0, 0.0, 1000.0);
  r.kind = CText::kMText;
  r.text.assign(20000, 'O');
  std::size_t points = 0, runs = 0;
  // The points are counted, not kept. A tolerance of 1e-6 on letters 100000 hundredths high asks
  // for far more points than the budget allows.
  view_detail::ForEachRun(r, {CAffine2::Scale(100.0, 100.0), 1e-6, 1.0},
                          [&](const CWorldPoint*, std::size_t n) {
                            points += n;
                            ++runs;
                          });
  // Every glyph is drawn, the first ones finely, the rest one chord per curve.
  EXPECT_GE(runs, 2u * 20000u);
  // The budget limits how finely curves are cut, not how many glyphs appear, so the total passes
  // it. The upper bound allows each of the 20000 glyphs 64 points beyond it.
  EXPECT_GT(points, view_detail::kMaxTextPoints);
  EXPECT_LT(points, view_detail::kMaxTextPoints + 20000u * 64u);
}

// A sink that keeps the calls as text.
struct CallSink {
  std::vector<std::string> calls;
  void MoveTo(std::int32_t x, std::int32_t y) { calls.push_back("M " + Str(x, y)); }
  void LineTo(std::int32_t x, std::int32_t y) { calls.push_back("L " + Str(x, y)); }
  void Marker(CPoint c) { calls.push_back("K " + Str(c.x, c.y)); }
  // The fills go before the runs; these tests look at the runs.
  void Fill(const CPoint*, const int*, int, int, palette::FillTone) {}
  static std::string Str(std::int32_t x, std::int32_t y) {
    return std::to_string(x) + "," + std::to_string(y);
  }
};

TEST_F(OutlineTextTest, EmitDrawsTheRunsCullsOutsideAndOffersTheMarker) {
  view_detail::CPaintContext ctx;
  // At 10 hundredths a pixel the 800 pixels span 80 units, and a text 3 high covers 30 pixels,
  // well clear of greeking.
  ctx.map = CViewMapping{10.0, 0.0, 0.0, 600, nullptr};
  ctx.clientW = 800;
  CText r = Text("Bolt 7", 5.0, 20.0, 3.0);
  CallSink sink;
  view_detail::Emit(r, ctx, sink);
  // The same calls as its runs under the paint's parameters, then the marker.
  CallSink want;
  view_detail::ForEachRun(r, view_detail::TopLevelParams(ctx),
                          [&](const CWorldPoint* pts, std::size_t n) {
                            view_detail::DrawPoints(ctx.map, pts, n, want);
                          });
  want.Marker(ctx.map.P(5.0, 20.0));
  EXPECT_GT(want.calls.size(), 20u);
  EXPECT_EQ(sink.calls, want.calls);
  // Wholly outside the image: only the marker.
  CText far = Text("Bolt 7", 5000.0, 20.0, 3.0);
  CallSink culled;
  view_detail::Emit(far, ctx, culled);
  ASSERT_EQ(culled.calls.size(), 1u);
  EXPECT_EQ(culled.calls[0],
            "K " + CallSink::Str(ctx.map.P(5000.0, 20.0).x, ctx.map.P(5000.0, 20.0).y));
  // A long text across the image's edge: the glyphs outside are left out, the rest
  // draw exactly as without culling.
  CText edge = Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 60.0, 20.0, 3.0);
  CallSink part;
  view_detail::Emit(edge, ctx, part);
  view_detail::CPaintContext all = ctx;
  all.clientW = 0;  // nothing culled
  CallSink full;
  view_detail::Emit(edge, all, full);
  EXPECT_LT(part.calls.size(), full.calls.size());
  EXPECT_GT(part.calls.size(), 10u);
  // What was drawn is the start of the uncut calls.
  EXPECT_TRUE(std::equal(part.calls.begin(), part.calls.end() - 1, full.calls.begin()));
}

}  // namespace
