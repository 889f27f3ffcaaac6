// Dimensions written without a geometry block are given one at the load, drawn from
// their points, the DIMSTYLE table and their DSTYLE overrides; the measurement is
// written by the style's units, decimals, zero rules and suffix.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/dimensions/DimensionPicture.h"
#include "dxf_test_file.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Data(const char* name) { return std::string(SKEMLIN_TEST_DATA) + "/" + name; }

// The records of block b of d in table t.
template <class T>
std::vector<const T*> InBlock(const CDxf& d, const CBlockDef& b, DxfTableId t, const T* recs) {
  std::vector<const T*> out;
  for (std::int32_t i = b.first[t]; i < b.end[t]; ++i) out.push_back(&recs[i]);
  (void)d;
  return out;
}

const CBlockDef* BlockOf(const CDxf& d, const CInsert& r) {
  if (r.blockIndex < 0 || static_cast<std::size_t>(r.blockIndex) >= d.blocks.size()) return nullptr;
  return &d.blocks[static_cast<std::size_t>(r.blockIndex)];
}

// The dimensions of d in file order.
std::vector<const CInsert*> Dimensions(const CDxf& d) {
  std::vector<const CInsert*> out;
  for (std::int32_t i = 0; i < d.insertCount; ++i)
    if (d.inserts[i].kind == CInsert::kDimension) out.push_back(&d.inserts[i]);
  return out;
}

std::string Degrees(std::string s) {
  for (std::size_t at; (at = s.find("%%d")) != std::string::npos;) s.replace(at, 3, "\u00b0");
  return s;
}

CDimMeasures Measures(std::int32_t lunit, std::int32_t dec, std::int32_t zin = 0, char sep = '.',
                      std::string post = "") {
  CDimMeasures m;
  m.lunit = lunit;
  m.dec = dec;
  m.zin = zin;
  m.dsep = sep;
  m.post = std::move(post);
  return m;
}

TEST(DimensionText, LengthsAnglesOverridesAndSuffixes) {
  struct Case {
    double value;
    CDimMeasures m;
    std::string want;
  } lengths[] = {
      {60.0, Measures(2, 2, 8), "60"},        // trailing zeros left out
      {60.0, Measures(2, 2), "60.00"},        //
      {1.23456, Measures(2, 3), "1.235"},     //
      {0.5, Measures(2, 2, 4), ".50"},        // no leading zero
      {1.5, Measures(2, 2, 0, ','), "1,50"},  // the style's separator
      {-0.0001, Measures(2, 2), "0.00"},      // never "-0.00"
      {3.25, Measures(5, 4), "3 1/4"},        // fractional
      {0.375, Measures(5, 4), "3/8"},         //
      {39.5, Measures(4, 4), "3'-3 1/2\""},   // architectural
      {30.0, Measures(3, 2), "2'-6.00\""},    // engineering
      {1234.5, Measures(1, 2), "1.23E+03"},   // scientific
      {1e20, Measures(2, 2), "1e+20"},        // no hundreds of digits
      {kNaN, Measures(2, 2), ""},
  };
  for (const Case& c : lengths) EXPECT_EQ(DimensionLength(c.value, c.m), c.want) << c.want;
  EXPECT_EQ(DimensionAngle(45.0, Measures(2, 2)), "45%%d");
  EXPECT_EQ(DimensionAngle(33.3333, Measures(2, 2, 8)), "33%%d");  // DIMADEC 0
  CDimMeasures one = Measures(2, 2);
  one.adec = 1;
  EXPECT_EQ(DimensionAngle(33.3333, one), "33.3%%d");
  CDimStyle style;
  style.dec = 3;
  style.adec = -1;  // as lengths
  style.lfac = -2;  // paper space only: its size
  const CDimMeasures asLengths = CDimMeasures::Of(style);
  EXPECT_EQ(asLengths.adec, 3);
  EXPECT_DOUBLE_EQ(asLengths.lfac, 2.0);

  struct TextCase {
    const char* post;
    bool hasText;
    const char* text;
    const char* want;
  } texts[] = {
      {"", false, "", "60"},
      {"", true, "", "60"},
      {"", true, "<>", "60"},
      {"", true, "<> max", "60 max"},
      {"", true, " ", ""},
      {"", true, "fixed", "fixed"},
      {"mm", false, "", "60mm"},
      {"<> mm", false, "", "60 mm"},
      {"(<>)", true, "L=<>", "L=(60)"},
  };
  for (const TextCase& c : texts) {
    CDimensionData d;
    d.hasText = c.hasText;
    d.text = c.text;
    EXPECT_EQ(DimensionText("60", d, Measures(2, 2, 0, '.', c.post)), c.want) << c.text;
  }
}

// Points in a picture: every one finite and within `bound` of the origin.
void ExpectBounded(const CPicture& p, double bound, const std::string& what) {
  auto ok = [&](double x, double y) {
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= bound && std::fabs(y) <= bound;
  };
  for (const auto& l : p.lines) EXPECT_TRUE(ok(l.x1, l.y1) && ok(l.x2, l.y2)) << what;
  for (const auto& a : p.arcs) EXPECT_TRUE(ok(a.cx, a.cy) && ok(a.radius, a.start)) << what;
  for (const auto& t : p.arrows)
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(ok(t.x[k], t.y[k])) << what;
  for (const auto& t : p.texts) EXPECT_TRUE(ok(t.x, t.y) && ok(t.height, t.rotation)) << what;
}

CInsert Dim(int type, double x10, double y10) {
  CInsert r;
  r.kind = CInsert::kDimension;
  r.dimType = static_cast<BYTE>(type);
  r.x = x10;
  r.y = y10;
  return r;
}

CDimensionData Points(double x13, double y13, double x14, double y14, double x15 = 0,
                      double y15 = 0, double x16 = 0, double y16 = 0) {
  CDimensionData d;
  d.x13 = x13, d.y13 = y13, d.x14 = x14, d.y14 = y14, d.x15 = x15, d.y15 = y15, d.x16 = x16,
  d.y16 = y16;
  d.pointsGiven = 15;
  return d;
}

// A rotated dimension at 90 degrees, measured by hand: the extension lines leave the
// objects DIMEXO away and run DIMEXE past the line, the arrows point out from the ends,
// the text sits above the line's middle along it; ticks replace the arrows; arrows that
// do not fit go outside.
TEST(DimensionPicture, RotatedByHand) {
  CDimMeasures m = Measures(2, 2, 8);
  m.asz = 2.0, m.exo = 0.5, m.exe = 1.0, m.txt = 2.0, m.gap = 0.5;
  CInsert r = Dim(0, 20, 0);
  CDimensionData d = Points(0, 0, 0, 40);
  d.angle = 90.0;
  CPicture p = DimensionPicture(r, d, m);
  ASSERT_EQ(p.lines.size(), 3u);
  EXPECT_DOUBLE_EQ(p.lines[0].x1, 0.5);  // from (0, 0) toward the line at x = 20
  EXPECT_DOUBLE_EQ(p.lines[0].x2, 21.0);
  EXPECT_DOUBLE_EQ(p.lines[2].x1, 20.0);
  EXPECT_NEAR(p.lines[2].y1, 0.0, 1e-12);
  EXPECT_NEAR(p.lines[2].y2, 40.0, 1e-12);
  ASSERT_EQ(p.arrows.size(), 2u);
  EXPECT_NEAR(p.arrows[0].y[0], 0.0, 1e-12);  // tip at the end, body inside
  EXPECT_NEAR(p.arrows[0].y[1], 2.0, 1e-12);
  EXPECT_NEAR(std::fabs(p.arrows[0].x[1] - p.arrows[0].x[2]), 2.0 / 3.0, 1e-12);
  ASSERT_EQ(p.texts.size(), 1u);
  EXPECT_EQ(p.texts[0].text, "40");
  EXPECT_DOUBLE_EQ(p.texts[0].rotation, 90.0);
  EXPECT_NEAR(p.texts[0].x, 20.0 - 1.5, 1e-12);  // above a line read bottom to top
  EXPECT_NEAR(p.texts[0].y, 20.0, 1e-12);
  EXPECT_EQ(p.texts[0].attachment, 5);

  m.tsz = 1.0;
  p = DimensionPicture(r, d, m);
  EXPECT_EQ(p.arrows.size(), 0u);
  EXPECT_EQ(p.lines.size(), 5u);

  m.tsz = 0.0;
  d = Points(0, 0, 0, 3);  // 3 long: two arrows of 2 do not fit
  d.angle = 90.0;
  p = DimensionPicture(r, d, m);
  ASSERT_EQ(p.arrows.size(), 2u);
  ASSERT_EQ(p.lines.size(), 3u);
  EXPECT_NEAR(p.arrows[0].y[1], -2.0, 1e-12);
  EXPECT_NEAR(p.lines[2].y1, -2.0, 1e-12);
  EXPECT_NEAR(p.lines[2].y2, 5.0, 1e-12);
}

// The arrowheads the standard arrow blocks name, at each end of a dimension line.
TEST(DimensionPicture, ArrowBlocks) {
  struct Case {
    const char* block;
    CDimMeasures::Arrow arrow;
    std::size_t lines, arcs, solids;  // of one arrowhead
  } cases[] = {
      {"", CDimMeasures::kFilled, 0, 0, 1},
      {"_ClosedFilled", CDimMeasures::kFilled, 0, 0, 1},
      {"MyArrow", CDimMeasures::kFilled, 0, 0, 1},
      {"_ArchTick", CDimMeasures::kTick, 1, 0, 0},
      {"OBLIQUE", CDimMeasures::kTick, 1, 0, 0},
      {"_Open30", CDimMeasures::kOpen, 2, 0, 0},
      {"_ClosedBlank", CDimMeasures::kBlank, 3, 0, 0},
      {"_Dot", CDimMeasures::kDot, 0, 1, 0},
      {"_Origin", CDimMeasures::kCircle, 0, 1, 0},
      {"_BoxBlank", CDimMeasures::kBox, 4, 0, 0},
      {"_None", CDimMeasures::kNone, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CDimMeasures::ArrowNamed(c.block), c.arrow) << c.block;
    CDimStyle style;
    style.sah = true;
    style.blkName[1] = c.block;      // the first end
    style.blkName[2] = "_ArchTick";  // the second end
    const CDimMeasures m = CDimMeasures::Of(style, [](std::uint64_t) { return std::string(); });
    const CPicture p = DimensionPicture(Dim(0, 0, 5), Points(0, 0, 30, 0), m);
    EXPECT_EQ(p.lines.size(), 2 + 1 + 1 + c.lines) << c.block;  // extensions, line, tick
    EXPECT_EQ(p.arcs.size(), c.arcs) << c.block;
    EXPECT_EQ(p.arrows.size(), c.solids) << c.block;
  }
  // Without DIMSAH both ends take DIMBLK; DIMTSZ makes ticks of any block.
  CDimStyle style;
  style.blkHandle[0] = 0x2A;
  const auto named = [](std::uint64_t h) { return std::string(h == 0x2A ? "_Dot" : ""); };
  CDimMeasures m = CDimMeasures::Of(style, named);
  EXPECT_EQ(m.arrow1, CDimMeasures::kDot);
  EXPECT_EQ(m.arrow2, CDimMeasures::kDot);
  style.tsz = 0.5;
  m = CDimMeasures::Of(style, named);
  EXPECT_EQ(m.arrow1, CDimMeasures::kTick);
}

// Each type draws what it should, and nothing from points that are not there.
TEST(DimensionPicture, TypesAndWhatTheyNeed) {
  const CDimMeasures m = Measures(2, 1, 8);
  struct Case {
    const char* what;
    CInsert r;
    CDimensionData d;
    std::size_t lines, arcs, arrows;
    const char* text;
  } cases[] = {
      {"aligned", Dim(1, -1, 7), Points(0, 0, 3, 4), 3, 0, 2, "5"},
      {"angular 3 points", Dim(5, 10, 10), Points(10, 0, 0, 10, 0, 0), 2, 1, 2, "90%%d"},
      {"angular 2 lines", Dim(2, 0, 10), Points(0, 0, 10, 0, 0, 0, 5, 1), 0, 1, 2, "90%%d"},
      {"diameter", Dim(3, 10, 0), Points(0, 0, 0, 0, -10, 0), 1, 0, 2, "%%c20"},
      {"radius", Dim(4, 0, 0), Points(0, 0, 0, 0, 6, 8), 1, 0, 1, "R10"},
      {"ordinate y", Dim(6, 0, 0), Points(5, 7, 15, 7), 2, 0, 0, "7"},
      {"ordinate x", Dim(6 | 64, 0, 0), Points(5, 7, 5, 17), 2, 0, 0, "5"},
      {"unknown type", Dim(7, 0, 0), Points(0, 0, 1, 1), 0, 0, 0, nullptr},
      {"parallel lines", Dim(2, 10, 5), Points(0, 0, 10, 0, 0, 5, 5, 1), 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    const CPicture p = DimensionPicture(c.r, c.d, m);
    EXPECT_EQ(p.lines.size(), c.lines) << c.what;
    EXPECT_EQ(p.arcs.size(), c.arcs) << c.what;
    EXPECT_EQ(p.arrows.size(), c.arrows) << c.what;
    if (c.text) {
      ASSERT_EQ(p.texts.size(), 1u) << c.what;
      EXPECT_EQ(p.texts[0].text, c.text) << c.what;
    } else {
      EXPECT_TRUE(p.Empty()) << c.what;
    }
  }
  // The arc of an angle runs counter-clockwise over the sector that holds its point.
  const CPicture quarter = DimensionPicture(Dim(5, 10, 10), Points(10, 0, 0, 10, 0, 0), m);
  ASSERT_EQ(quarter.arcs.size(), 1u);
  EXPECT_NEAR(quarter.arcs[0].start, 0.0, 1e-9);
  EXPECT_NEAR(quarter.arcs[0].end, 90.0, 1e-9);
  EXPECT_NEAR(quarter.arcs[0].radius, std::hypot(10.0, 10.0), 1e-9);
  const CPicture reflex = DimensionPicture(Dim(5, -10, -10), Points(10, 0, 0, 10, 0, 0), m);
  ASSERT_EQ(reflex.texts.size(), 1u);
  EXPECT_EQ(reflex.texts[0].text, "270%%d");

  // A dimension that writes none of the points its type measures from draws nothing.
  CDimensionData none = Points(0, 0, 30, 0);
  none.pointsGiven = 0;
  EXPECT_TRUE(DimensionPicture(Dim(0, 0, 5), none, m).Empty());
}

// Hostile styles and points: a bounded, defined picture or none.
TEST(DimensionPicture, HostileStylesAndPoints) {
  struct Case {
    const char* what;
    double size, scale;
  } styles[] = {{"zero", 0.0, 1.0},     {"huge", 1e300, 1.0}, {"huge scale", 1.0, 1e300},
                {"negative", -5.0, -2}, {"NaN", kNaN, kNaN},  {"infinite", INFINITY, 1.0}};
  for (const Case& c : styles) {
    CDimStyle s;
    for (double* f : {&s.asz, &s.exo, &s.exe, &s.txt, &s.tsz, &s.gap, &s.lfac}) *f = c.size;
    s.scale = c.scale;
    s.dec = 1 << 30;
    const CDimMeasures m = CDimMeasures::Of(s);
    for (int type : {0, 1, 2, 3, 4, 5, 6, 64 | 6}) {
      const CPicture p = DimensionPicture(Dim(type, 3, 7), Points(0, 0, 40, 10, 5, 20, 8, 30), m);
      // Sizes stay at most 1e9: the picture within that of the points.
      ExpectBounded(p, 1e10, std::string(c.what) + " type " + std::to_string(type));
      for (const auto& t : p.texts) EXPECT_LE(t.text.size(), 64u) << c.what;
    }
  }
  for (int type = 0; type < 8; ++type) {
    EXPECT_TRUE(DimensionPicture(Dim(type, kNaN, 0), Points(0, 0, 1, 1), CDimMeasures{}).Empty());
    EXPECT_TRUE(
        DimensionPicture(Dim(type, 0, 0), Points(INFINITY, 0, 1, 1), CDimMeasures{}).Empty());
  }
  CInsert far = Dim(0, 0, 1e308);
  const CPicture p = DimensionPicture(far, Points(-1e308, 0, 1e308, 0), CDimMeasures{});
  for (const auto& l : p.lines)
    EXPECT_TRUE(std::isfinite(l.x1) && std::isfinite(l.x2) && std::isfinite(l.y1));
}

// The shared case: a rotated dimension with no group 2, drawn from its points and the
// file's Standard style (text 2.5, two decimals with trailing zeros left out).
TEST(DimensionsWithoutBlock, SharedCase) {
  const std::string path = std::string(SKEMLIN_SHARED_DXF) + "/cases/dimension_without_block.dxf";
  if (access(path.c_str(), R_OK) != 0) GTEST_SKIP() << path;
  CDxf d;
  d.Read(path);
  const auto dims = Dimensions(d);
  ASSERT_EQ(dims.size(), 1u);
  const CBlockDef* b = BlockOf(d, *dims[0]);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->madeAtLoad);
  EXPECT_EQ(b->end[kTableLines] - b->first[kTableLines], 3);
  EXPECT_EQ(b->end[kTableSolids] - b->first[kTableSolids], 2);
  const auto texts = InBlock(d, *b, kTableTexts, d.texts);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "30");
  EXPECT_DOUBLE_EQ(texts[0]->height, 2.5);
  EXPECT_DOUBLE_EQ(texts[0]->x, 15.0);
  EXPECT_DOUBLE_EQ(texts[0]->y, 5.0 + 0.625 + 1.25);
  for (int t = 0; t < kTableCount; ++t) EXPECT_LE(b->first[t], b->end[t]);
  for (const CLine* l : InBlock(d, *b, kTableLines, d.lines)) {
    EXPECT_EQ(l->space, 1);
    EXPECT_EQ(l->layer, "0");  // the dimension's layer, through the reference
  }
}

// Each type written by ezdxf, once with the block ezdxf made and once without: the
// blocks made at the load write the measurement ezdxf wrote, at the same place. (ezdxf
// takes the other sector of the angle by two lines: its 315 degrees against the 45 of
// the sector through the dimension's arc point.)
TEST(DimensionsWithoutBlock, SameTextsAsTheBlocksEzdxfWrote) {
  CDxf with, without;
  with.Read(Data("dims-with-blocks.dxf"));
  without.Read(Data("dims-blockless.dxf"));
  const auto a = Dimensions(with), b = Dimensions(without);
  ASSERT_EQ(a.size(), 9u);
  ASSERT_EQ(b.size(), 10u);  // and one more, without its text point
  for (std::size_t i = 0; i < a.size(); ++i) {
    const CBlockDef* ba = BlockOf(with, *a[i]);
    const CBlockDef* bb = BlockOf(without, *b[i]);
    ASSERT_TRUE(ba && bb) << i;
    EXPECT_FALSE(ba->madeAtLoad) << i;
    EXPECT_TRUE(bb->madeAtLoad) << i;
    const auto ta = InBlock(with, *ba, kTableTexts, with.texts);
    const auto tb = InBlock(without, *bb, kTableTexts, without.texts);
    ASSERT_EQ(ta.size(), 1u) << i;
    ASSERT_EQ(tb.size(), 1u) << i;
    if (a[i]->dimType % 8 != 2) {
      EXPECT_EQ(Degrees(tb[0]->text), ta[0]->text) << i;
    }
    EXPECT_NEAR(tb[0]->x, ta[0]->x, 1e-9) << i;
    EXPECT_NEAR(tb[0]->y, ta[0]->y, 1e-9) << i;
    // The overrides: 5 high, "<>mm".
    if (i == 8) {
      EXPECT_EQ(tb[0]->text, "60mm");
      EXPECT_DOUBLE_EQ(tb[0]->height, 5.0);
    } else {
      EXPECT_DOUBLE_EQ(tb[0]->height, 2.5) << i;
    }
  }
  // Without 11/21 the text sits above the line's middle; the override keeps "<>".
  const auto last = InBlock(without, *BlockOf(without, *b[9]), kTableTexts, without.texts);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0]->text, "60 max");
  EXPECT_DOUBLE_EQ(last[0]->x, 30.0);
  EXPECT_DOUBLE_EQ(last[0]->y, 30.0 + 0.625 + 1.25);
  // The angle through its arc point, and the other one ezdxf drew.
  const auto angle = InBlock(without, *BlockOf(without, *b[2]), kTableTexts, without.texts);
  EXPECT_EQ(angle[0]->text, "45%%d");
}

// Styles by name whatever the letter case, the first value of a code counting; the
// entity's DSTYLE overrides on top; a style that is missing gives the defaults. A
// dimension naming a block that is missing is drawn as one without a block; one whose
// block exists keeps it.
TEST(DimensionsWithoutBlock, StylesOverridesAndBlocks) {
  const std::string text =
      "0 SECTION 2 TABLES 0 TABLE 2 DIMSTYLE "
      "0 DIMSTYLE 2 Mine 140 4 140 9 271 1 41 0 0 ENDTAB 0 ENDSEC "
      "0 SECTION 2 BLOCKS 0 BLOCK 2 *D7 10 0 20 0 0 LINE 8 0 10 0 20 0 11 1 21 1 0 ENDBLK 0 ENDSEC "
      "0 SECTION 2 ENTITIES "
      "0 DIMENSION 8 d 3 MINE 10 0 20 10 70 0 13 0 23 0 14 12.34 24 0 "
      "0 DIMENSION 3 MINE 10 0 20 10 70 0 13 0 23 0 14 12.34 24 0 "
      "1001 ACAD 1000 DSTYLE 1002 { 1070 271 1070 3 1070 140 1040 1.5 1002 } "
      "0 DIMENSION 3 NONE 2 *D404 10 0 20 10 70 0 13 0 23 0 14 12.34 24 0 "
      "0 DIMENSION 2 *D7 10 0 20 10 70 0 13 0 23 0 14 12.34 24 0 "
      "0 ENDSEC 0 EOF";
  CDxf d;
  LoadText(d, text);
  const auto dims = Dimensions(d);
  ASSERT_EQ(dims.size(), 4u);
  struct Want {
    const char* text;
    double height;
    std::size_t arrows;
  } want[] = {{"12.3", 4.0, 0}, {"12.340", 1.5, 0}, {"12.3400", 0.18, 2}};
  for (int i = 0; i < 3; ++i) {
    const CBlockDef* b = BlockOf(d, *dims[i]);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_TRUE(b->madeAtLoad) << i;
    const auto texts = InBlock(d, *b, kTableTexts, d.texts);
    ASSERT_EQ(texts.size(), 1u) << i;
    EXPECT_EQ(texts[0]->text, want[i].text) << i;
    EXPECT_DOUBLE_EQ(texts[0]->height, want[i].height) << i;
    EXPECT_EQ(static_cast<std::size_t>(b->end[kTableSolids] - b->first[kTableSolids]),
              want[i].arrows)
        << i;  // DIMASZ 0 draws no arrows
  }
  EXPECT_EQ(dims[0]->layer, "d");
  // The style's arrow block, by its block record's handle: ticks.
  const std::string ticks =
      "0 SECTION 2 TABLES 0 TABLE 2 DIMSTYLE 0 DIMSTYLE 2 Arch 342 1F 0 ENDTAB 0 ENDSEC "
      "0 SECTION 2 BLOCKS 0 BLOCK 330 1F 2 _ArchTick 10 0 20 0 0 ENDBLK 0 ENDSEC "
      "0 SECTION 2 ENTITIES 0 DIMENSION 3 arch 10 0 20 10 70 0 13 0 23 0 14 12 24 0 "
      "0 ENDSEC 0 EOF";
  CDxf t;
  LoadText(t, ticks);
  ASSERT_EQ(t.insertCount, 1);
  const CBlockDef* tb = BlockOf(t, t.inserts[0]);
  ASSERT_NE(tb, nullptr);
  EXPECT_EQ(tb->end[kTableSolids] - tb->first[kTableSolids], 0);
  EXPECT_EQ(tb->end[kTableLines] - tb->first[kTableLines], 5);
  const CBlockDef* kept = BlockOf(d, *dims[3]);
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(kept->madeAtLoad);
  EXPECT_EQ(kept->name, "*D7");
}

// The blocks made at the load stay within the memory budget of the tables: where it has
// no room, the dimension draws nothing and is counted. A dimension without a text point
// has its text's middle as its grip.
TEST(DimensionsWithoutBlock, MemoryBudgetAndGrips) {
  std::string text = "0 SECTION 2 ENTITIES ";
  for (int i = 0; i < 20; ++i) text += "0 DIMENSION 8 0 70 0 10 0 20 10 13 0 23 0 14 30 24 0 ";
  text += "0 ENDSEC 0 EOF";
  CDxf d;
  LoadText(d, text);
  ASSERT_EQ(d.insertCount, 20);
  EXPECT_GE(d.inserts[0].blockIndex, 0);
  EXPECT_DOUBLE_EQ(d.inserts[0].tx, 15.0);
  EXPECT_NEAR(d.inserts[0].ty, 10.0 + 0.09 + 0.09, 1e-12);
  // Room for the records and their points (and the sections' marks), not for the
  // records of their blocks: some four lines, solids and texts each.
  CDxf::SetTableBudgetForTesting(
      20 * static_cast<std::int64_t>(sizeof(CInsert) + sizeof(CDimensionData) + 64) + 1024);
  LoadText(d, text);
  CDxf::SetTableBudgetForTesting(-1);
  ASSERT_EQ(d.insertCount, 20);
  EXPECT_EQ(d.LoadInfo().droppedCurveData, 0);
  EXPECT_EQ(d.inserts[0].blockIndex, -1);
  EXPECT_EQ(d.lineCount, 0);
  ASSERT_EQ(d.LoadInfo().skipped.size(), 1u);
  EXPECT_EQ(d.LoadInfo().skipped[0].first, "DIMENSION (no block, no room)");
  EXPECT_EQ(d.LoadInfo().skipped[0].second, 20);
}

// The same records whether the file is read on one thread or several, the blocks the
// load makes included.
TEST(DimensionsWithoutBlock, ParallelReadingMakesTheSameBlocks) {
  for (const char* f : {"dims-blockless.dxf", "cad-tables.dxf"}) {
    CDxf one, many;
    CDxf::SetReadThreadsForTesting(1);
    one.Read(Data(f));
    CDxf::SetReadThreadsForTesting(3);
    CDxf::SetReadChunkBytesForTesting(2000);
    many.Read(Data(f));
    CDxf::SetReadThreadsForTesting(0);
    CDxf::SetReadChunkBytesForTesting(0);
    EXPECT_TRUE(many.LastReadParallel()) << f;
    ASSERT_EQ(one.blocks.size(), many.blocks.size()) << f;
    for (std::size_t i = 0; i < one.blocks.size(); ++i) {
      EXPECT_EQ(one.blocks[i].name, many.blocks[i].name) << f;
      for (int t = 0; t < kTableCount; ++t) {
        EXPECT_EQ(one.blocks[i].first[t], many.blocks[i].first[t]) << f << " " << i;
        EXPECT_EQ(one.blocks[i].end[t], many.blocks[i].end[t]) << f << " " << i;
      }
    }
    ASSERT_EQ(one.lineCount, many.lineCount) << f;
    for (std::int32_t i = 0; i < one.lineCount; ++i) {
      EXPECT_EQ(one.lines[i].x1, many.lines[i].x1) << f << " " << i;
      EXPECT_EQ(one.lines[i].y2, many.lines[i].y2) << f << " " << i;
    }
    ASSERT_EQ(one.textCount, many.textCount) << f;
    for (std::int32_t i = 0; i < one.textCount; ++i)
      EXPECT_EQ(one.texts[i].text, many.texts[i].text) << f << " " << i;
    ASSERT_EQ(one.insertCount, many.insertCount) << f;
    for (std::int32_t i = 0; i < one.insertCount; ++i)
      EXPECT_EQ(one.inserts[i].blockIndex, many.inserts[i].blockIndex) << f << " " << i;
  }
}

}  // namespace
