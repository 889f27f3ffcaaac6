// With INSERT among the kinds the reader tells the parts of a file apart: block
// definitions (their records get space 1), paper space (space 2), a reference's
// attributes, text styles and the header's arrow size; references are resolved to their
// blocks by name. Without INSERT nothing of this runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "dxf_compare.h"
#include "dxf_test_file.h"

namespace {

using Skipped = std::vector<std::pair<std::string, std::int64_t>>;

void Load(CDxf& d, const std::string& text, CDxfKinds kinds = CDxfKinds::All()) {
  d.kinds = kinds;
  LoadText(d, text);
}

CDxfKinds Kinds(const char* list) {
  CDxfKinds k;
  EXPECT_TRUE(CDxfKinds::Parse(list, &k, nullptr)) << list;
  return k;
}

std::string LongPolyline(const char* layer, int n) {
  std::string t = std::string("0 LWPOLYLINE 8 ") + layer + " 90 " + std::to_string(n) + " 70 0";
  for (int i = 0; i < n; ++i) t += " 10 " + std::to_string(i) + " 20 0";
  return t;
}

// Two blocks (the second nesting the first), references by names in other letter case,
// one to a block that does not exist, a block defined twice, paper-space entities.
const std::string kBlocks =
    "0 SECTION 2 HEADER 9 $ACADVER 1 AC1015 0 ENDSEC "
    "0 SECTION 2 BLOCKS "
    "0 BLOCK 8 0 2 Bolt 70 0 10 5 20 6 30 0 3 Bolt "
    "0 CIRCLE 8 0 10 0 20 0 40 1 "
    "0 LINE 8 0 10 -1 20 0 11 1 21 0 " +
    LongPolyline("long", 1500) +
    " 0 TEXT 8 0 10 0 20 0 40 1 1 M6 "
    "0 ENDBLK 8 0 "
    "0 BLOCK 2 Plate 70 2 10 0 20 0 "
    "0 ARC 8 p 10 0 20 0 40 9 50 0 51 90 "
    "0 INSERT 8 0 2 BOLT 10 1 20 1 "
    "0 ENDBLK "
    "0 BLOCK 2 bolt 10 99 20 99 0 POINT 10 1 20 1 0 ENDBLK "  // the first Bolt counts
    "0 ENDSEC "
    "0 SECTION 2 ENTITIES "
    "0 LINE 8 top 10 0 20 0 11 5 21 5 "
    "0 INSERT 8 top 2 plate 10 100 20 0 "
    "0 INSERT 8 top 2 nowhere 10 0 20 0 "
    "0 LINE 8 paper 67 1 10 0 20 0 11 1 21 1 "      // 67 passed by a seek
    "0 CIRCLE 8 paper 10 0 20 0 40 1 67 1 "         // 67 after the last seek
    "0 ARC 8 model 67 0 10 0 20 0 40 1 50 0 51 9 "  // 67 = 0: model space
    "0 TEXT 8 paper 67 1 10 0 20 0 1 sheet " +
    LongPolyline("paperlong", 1100) + " 67 1 0 ENDSEC 0 EOF";

TEST(DxfStructure, BlocksSpacesAndReferences) {
  CDxf d;
  Load(d, kBlocks);
  ASSERT_EQ(d.blocks.size(), 3u);
  const CBlockDef& bolt = d.blocks[0];
  EXPECT_EQ(bolt.name, "Bolt");
  EXPECT_EQ(bolt.baseX, 5.0);
  EXPECT_EQ(bolt.baseY, 6.0);
  EXPECT_EQ(bolt.flags, 0);
  // [first, end) per table: one circle, one line, the long polyline in two pieces, a text.
  const int boltFirst[kTableCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const int boltEnd[kTableCount] = {1, 0, 1, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  for (int t = 0; t < kTableCount; ++t) {
    EXPECT_EQ(bolt.first[t], boltFirst[t]) << t;
    EXPECT_EQ(bolt.end[t], boltEnd[t]) << t;
  }
  const CBlockDef& plate = d.blocks[1];
  EXPECT_EQ(plate.name, "Plate");
  EXPECT_EQ(plate.flags, 2);
  EXPECT_EQ(plate.first[kTableArcs], 0);
  EXPECT_EQ(plate.end[kTableArcs], 1);
  EXPECT_EQ(plate.first[kTableInserts], 0);
  EXPECT_EQ(plate.end[kTableInserts], 1);
  EXPECT_EQ(plate.first[kTableLines], 1);
  EXPECT_EQ(plate.end[kTableLines], 1);
  EXPECT_EQ(d.blocks[2].end[kTablePoints], 1);

  // Inside a definition: space 1; paper space: 2; the rest is drawn.
  ASSERT_EQ(d.lineCount, 3);
  EXPECT_EQ(d.lines[0].space, 1);
  EXPECT_EQ(d.lines[1].space, 0);
  EXPECT_EQ(d.lines[2].space, 2);
  ASSERT_EQ(d.circleCount, 2);
  EXPECT_EQ(d.circles[0].space, 1);
  EXPECT_EQ(d.circles[1].space, 2);
  ASSERT_EQ(d.arcCount, 2);
  EXPECT_EQ(d.arcs[0].space, 1);
  EXPECT_EQ(d.arcs[1].space, 0);
  ASSERT_EQ(d.polylineCount, 4);
  EXPECT_EQ(d.polylines[0].space, 1);
  EXPECT_EQ(d.polylines[1].space, 1);
  EXPECT_EQ(d.polylines[2].space, 2);  // every piece of a paper-space polyline
  EXPECT_EQ(d.polylines[3].space, 2);
  EXPECT_EQ(d.points[0].space, 1);
  ASSERT_EQ(d.textCount, 2);
  EXPECT_EQ(d.texts[0].space, 1);
  EXPECT_EQ(d.texts[1].space, 2);

  // References by name, letter case aside; a missing block gives -1.
  ASSERT_EQ(d.insertCount, 3);
  EXPECT_EQ(d.inserts[0].space, 1);
  EXPECT_EQ(d.inserts[0].blockIndex, 0);  // BOLT: the first "Bolt", not "bolt"
  EXPECT_EQ(d.inserts[1].blockIndex, 1);  // plate
  EXPECT_EQ(d.inserts[1].space, 0);
  EXPECT_EQ(d.inserts[2].blockIndex, -1);
}

// Paper space for every kind that is read: 67 = 1, the first 67 counting; the pieces of
// a long spline or old-style polyline all of it.
TEST(DxfStructure, PaperSpaceOfEveryKind) {
  std::string spline = "0 SPLINE 8 s 67 1 74 200";
  for (int i = 0; i < 200; ++i) spline += " 11 " + std::to_string(i) + " 21 0";
  std::string old = "0 POLYLINE 8 p 67 1 70 0";
  for (int i = 0; i < 1100; ++i) old += " 0 VERTEX 67 0 10 " + std::to_string(i) + " 20 0";
  CDxf d;
  Load(d, spline + " 0 ELLIPSE 67 1 67 0 10 0 20 0 11 1 21 0 40 1 0 ELLIPSE 67 0 " +
              "0 POINT 10 1 20 1 67 1 " + old + " 0 SEQEND 0 POLYLINE 70 0 0 VERTEX 10 1 20 1 " +
              "0 SEQEND 0 HATCH 67 1 0 SOLID 67 1 0 LEADER 67 1 0 INSERT 2 b 67 1");
  ASSERT_EQ(d.splineCount, 2);
  EXPECT_EQ(d.splines[0].space, 2);
  EXPECT_EQ(d.splines[1].space, 2);
  ASSERT_EQ(d.ellipseCount, 2);
  EXPECT_EQ(d.ellipses[0].space, 2);
  EXPECT_EQ(d.ellipses[1].space, 0);
  EXPECT_EQ(d.points[0].space, 2);
  ASSERT_EQ(d.polyline2dCount, 3);
  EXPECT_EQ(d.polylines2d[0].space, 2);
  EXPECT_EQ(d.polylines2d[1].space, 2);
  EXPECT_EQ(d.polylines2d[2].space, 0);
  EXPECT_EQ(d.hatches[0].space, 2);
  EXPECT_EQ(d.solids[0].space, 2);
  EXPECT_EQ(d.leaders[0].space, 2);
  EXPECT_EQ(d.inserts[0].space, 2);
}

// Without INSERT the same file is read as a flat list: the same records, every space 0,
// no blocks; with the five kinds alone the five tables are those of the full reading.
TEST(DxfStructure, WithoutInsertEverythingIsDrawn) {
  CDxf all, five, noInsert;
  Load(all, kBlocks);
  Load(five, kBlocks, CDxfKinds::FixedFive());
  Load(noInsert, kBlocks, Kinds("LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE,POINT,TEXT,DIMENSION"));
  for (const CDxf* d : {&five, &noInsert}) {
    ExpectSameFiveTables(all, *d);
    ExpectAllDrawn(*d);
    EXPECT_TRUE(d->blocks.empty());
  }
  EXPECT_EQ(five.textCount + five.insertCount, 0);
  EXPECT_EQ(noInsert.insertCount, 0);
  ExpectSameRecords(all.texts, all.textCount, noInsert.texts, noInsert.textCount, "text", false);
  EXPECT_EQ(five.LoadInfo().skipped, (Skipped{{"TEXT", 2}, {"INSERT", 3}, {"POINT", 1}}));
}

// ATTRIBs follow an INSERT with 66 = 1 up to SEQEND, or up to the next entity that is no
// ATTRIB; elsewhere they are met and not read. ATTDEF is a text of its own.
TEST(DxfStructure, AttributesOfAReference) {
  const std::string text =
      "0 INSERT 2 tag 66 1 10 0 20 0 "
      "0 ATTRIB 8 a 10 1 20 1 1 first 0 ATTRIB 8 a 10 2 20 2 1 second 0 SEQEND "
      "0 ATTRIB 8 stray 1 no "                     // after SEQEND: not read
      "0 INSERT 2 tag 66 0 0 ATTRIB 1 no "         // 66 = 0: no attributes
      "0 INSERT 2 tag 66 1 0 ATTRIB 8 b 1 third "  // ends at the LINE
      "0 LINE 8 l 10 0 20 0 11 1 21 1 0 ATTRIB 1 no "
      "0 INSERT 2 tag 0 ATTRIB 1 no 0 ATTDEF 2 T 0 DIMENSION 2 *D1 66 1 0 ATTRIB 1 no";
  CDxf d;
  Load(d, text);
  EXPECT_EQ(d.insertCount, 5);
  EXPECT_EQ(d.inserts[4].kind, CInsert::kDimension);
  ASSERT_EQ(d.textCount, 4);
  EXPECT_EQ(d.LoadInfo().pass1Texts, 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.texts[i].kind, CText::kAttrib);
  EXPECT_EQ(d.texts[3].kind, CText::kAttdef);
  EXPECT_EQ(d.texts[3].text, "T");
  EXPECT_EQ(d.texts[0].text, "first");
  EXPECT_EQ(d.texts[1].y, 2.0);
  EXPECT_EQ(d.texts[2].text, "third");
  EXPECT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.LoadInfo().skipped, (Skipped{{"ATTRIB", 5}}));

  // ATTRIB comes with INSERT.
  Load(d, text, Kinds("TEXT,LINE"));
  EXPECT_EQ(d.textCount, 0);
  EXPECT_EQ(d.lineCount, 1);
}

TEST(DxfStructure, StylesAndTheArrowSize) {
  CDxf d;
  Load(d,
       "0 SECTION 2 TABLES 0 TABLE 2 STYLE 70 2 0 STYLE 2 Standard 3 txt 0 STYLE 2 ISO 3 "
       "isocp.shx 0 ENDTAB 0 ENDSEC 0 TEXT 7 ISO 1 x");
  ASSERT_EQ(d.styles.size(), 2u);
  EXPECT_EQ(d.styles[0].name, "Standard");
  EXPECT_EQ(d.styles[1].font, "isocp.shx");
  Load(d, "0 STYLE 2 s 0 LINE 8 l 10 0 20 0 11 1 21 1", CDxfKinds::FixedFive());
  EXPECT_TRUE(d.styles.empty());  // no kind that draws text

  struct Case {
    const char* header;
    double arrow;
  } cases[] = {
      {"", 0.18},
      {"9 $DIMASZ 40 2.5", 2.5},
      {"9 $DIMASZ 40 2.5 9 $DIMSCALE 40 4", 10.0},
      {"9 $DIMSCALE 40 10 9 $DIMASZ 40 0.5 9 $DIMASZ 40 7", 5.0},  // the first counts
      {"9 $DIMASZ 40 -1 9 $DIMSCALE 40 0", 0.18},                  // each takes its default
      {"9 $DIMASZ 40 1e999 9 $DIMSCALE 40 3", 0.18 * 3},
      {"9 $DIMASZ 40 1e300 9 $DIMSCALE 40 1e300", 0.18},      // a product out of range
      {"9 $DIMASZ 9 $DIMSCALE 40 2 9 $INSUNITS 70 4", 0.36},  // a variable without its value
  };
  for (const Case& c : cases) {
    Load(d, std::string("0 SECTION 2 HEADER ") + c.header + " 0 ENDSEC");
    EXPECT_EQ(d.arrowSize, c.arrow) << c.header;
  }
  EXPECT_EQ(d.insUnits, 4);
}

// Definitions that do not close, close twice or nest: each ends at the next BLOCK,
// SECTION, ENDSEC or the end of the input; an ENDBLK with none open is passed over.
TEST(DxfStructure, MalformedDefinitions) {
  CDxf d;
  Load(
      d,
      "0 SECTION 2 BLOCKS 0 BLOCK 2 a 0 LINE 8 l 10 0 20 0 11 1 21 1 "
      "0 BLOCK 2 b 0 LINE 8 l 10 0 20 0 11 1 21 1 0 ENDBLK 0 LINE 8 l 10 0 20 0 11 1 21 1 0 ENDBLK "
      "0 BLOCK 2 c 0 POINT 0 ENDSEC 0 POINT 0 ENDBLK 0 BLOCK 2 d 0 POINT");
  ASSERT_EQ(d.blocks.size(), 4u);
  EXPECT_EQ(d.blocks[0].end[kTableLines], 1);
  EXPECT_EQ(d.blocks[1].first[kTableLines], 1);
  EXPECT_EQ(d.blocks[1].end[kTableLines], 2);
  EXPECT_EQ(d.lines[2].space, 0);  // in no definition
  EXPECT_EQ(d.blocks[2].end[kTablePoints], 1);
  EXPECT_EQ(d.points[1].space, 0);
  EXPECT_EQ(d.blocks[3].first[kTablePoints], 2);
  EXPECT_EQ(d.blocks[3].end[kTablePoints], 3);
  EXPECT_EQ(d.points[2].space, 1);
}

// A memory budget that leaves no room for strings and paths: the records stay, their
// owned data is let go and counted; a budget that cuts the tables counts them dropped.
TEST(DxfStructure, FurtherKindsWithinTheBudget) {
  const std::string text =
      "0 TEXT 8 a-layer-longer-than-small-strings 1 " + std::string(400, 'x') +
      " 0 LEADER 10 0 20 0 10 1 20 1 0 HATCH 10 0 20 0 0 SOLID 10 0 20 0 0 INSERT 2 b";
  CDxf probe;
  Load(probe, text);
  ASSERT_EQ(probe.textCount, 1);
  EXPECT_EQ(probe.texts[0].text.size(), 400u);
  EXPECT_EQ(probe.LoadInfo().droppedCurveData, 0);
  const std::int64_t tables =
      sizeof(CText) + sizeof(CLeader) + sizeof(CHatch) + sizeof(CSolid) + sizeof(CInsert);
  CDxf::SetTableBudgetForTesting(tables + 8);
  CDxf d;
  Load(d, text);
  CDxf::SetTableBudgetForTesting(tables / 2);
  CDxf cut;
  Load(cut, text);
  CDxf::SetTableBudgetForTesting(-1);
  ASSERT_EQ(d.textCount, 1);
  EXPECT_TRUE(d.texts[0].text.empty());
  EXPECT_EQ(d.texts[0].layer, "0");
  EXPECT_TRUE(d.leaders[0].vx.empty());
  EXPECT_GE(d.LoadInfo().droppedCurveData, 2);
  EXPECT_EQ(d.LoadInfo().DroppedTotal(), 0);
  EXPECT_GT(cut.LoadInfo().DroppedTotal(), 0);
  EXPECT_EQ(cut.LoadInfo().pass1Texts, 1);
  EXPECT_EQ(cut.LoadInfo().droppedTexts + cut.textCount, 1);
}

}  // namespace

namespace {

std::int32_t BlockNamed(const CDxf& d, const char* name) {
  for (std::size_t i = 0; i < d.blocks.size(); ++i)
    if (d.blocks[i].name == name) return static_cast<std::int32_t>(i);
  return -1;
}

// The fixtures, written by a real DXF writer.
TEST(DxfStructure, CadFixtures) {
  CDxf d;
  d.Read(std::string(SKEMLIN_TEST_DATA) + "/cad-blocks.dxf");
  ASSERT_EQ(d.opened, 1);
  const std::int32_t bolt = BlockNamed(d, "BOLT"), flange = BlockNamed(d, "FLANGE"),
                     assembly = BlockNamed(d, "ASSEMBLY");
  ASSERT_GE(bolt, 0);
  EXPECT_EQ(d.blocks[bolt].baseX, 10.0);
  EXPECT_EQ(d.blocks[bolt].end[kTableLines] - d.blocks[bolt].first[kTableLines], 2);
  EXPECT_EQ(d.blocks[flange].end[kTableInserts] - d.blocks[flange].first[kTableInserts], 4);
  // Three deep: the assembly's references are flanges, the flanges' are bolts.
  for (std::int32_t i = d.blocks[assembly].first[kTableInserts];
       i < d.blocks[assembly].end[kTableInserts]; ++i)
    EXPECT_EQ(d.inserts[i].blockIndex, flange);
  for (std::int32_t i = d.blocks[flange].first[kTableInserts];
       i < d.blocks[flange].end[kTableInserts]; ++i) {
    EXPECT_EQ(d.inserts[i].blockIndex, bolt);
    EXPECT_EQ(d.inserts[i].space, 1);
  }
  std::int32_t drawnInserts = 0, missing = 0;
  for (std::int32_t i = 0; i < d.insertCount; ++i) {
    drawnInserts += d.inserts[i].space == 0;
    missing += d.inserts[i].blockIndex < 0;
  }
  EXPECT_EQ(drawnInserts, 6);
  EXPECT_EQ(missing, 1);
  ASSERT_EQ(d.textCount, 4);  // the TAG block's definitions, its reference's attributes
  EXPECT_EQ(d.texts[0].kind, CText::kAttdef);
  EXPECT_EQ(d.texts[0].space, 1);
  EXPECT_TRUE(d.texts[0].Hidden());  // not constant: left to the references' ATTRIBs
  EXPECT_EQ(d.texts[2].kind, CText::kAttrib);
  EXPECT_EQ(d.texts[2].text, "FL-100");
  EXPECT_EQ(d.lines[d.lineCount - 1].space, 2);  // the paper-space line
  EXPECT_EQ(d.lines[d.lineCount - 2].space, 0);
  EXPECT_TRUE(d.LoadInfo().skipped.empty());

  d.Read(std::string(SKEMLIN_TEST_DATA) + "/cad-text.dxf");
  EXPECT_EQ(d.textCount, 13 + 2 + 3 + 9);
  std::vector<std::string> styles;
  for (const CTextStyle& s : d.styles) styles.push_back(s.name);
  EXPECT_EQ(styles, (std::vector<std::string>{"Standard", "TXT", "SIMPLEX", "ARIAL"}));

  d.Read(std::string(SKEMLIN_TEST_DATA) + "/cad-misc.dxf");
  EXPECT_EQ(d.hatchCount, 4);
  EXPECT_EQ(d.leaderCount, 2);
  EXPECT_EQ(d.LoadInfo().skipped, (Skipped{{"MESH", 1}}));
  std::int32_t dimensions = 0;
  for (std::int32_t i = 0; i < d.insertCount; ++i) {
    const CInsert& r = d.inserts[i];
    if (r.kind != CInsert::kDimension) continue;
    ++dimensions;
    ASSERT_GE(r.blockIndex, 0) << r.block;
    EXPECT_EQ(d.blocks[r.blockIndex].name.substr(0, 2), "*D");
  }
  EXPECT_EQ(dimensions, 2);

  // A block that holds itself, and two that hold each other: read as written.
  d.Read(std::string(SKEMLIN_TEST_DATA) + "/cad-recursive.dxf");
  ASSERT_EQ(d.blocks.size(), 3u);
  ASSERT_EQ(d.insertCount, 5);
  EXPECT_EQ(d.inserts[0].blockIndex, 0);  // SELF in SELF
  EXPECT_EQ(d.inserts[1].blockIndex, 2);  // PONG in PING
  EXPECT_EQ(d.inserts[2].blockIndex, 1);  // PING in PONG
  EXPECT_EQ(d.inserts[4].space, 0);
}

}  // namespace
