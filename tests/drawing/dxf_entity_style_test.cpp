// What every kind reads of how it is drawn (62, 420, 6, 48, 370), with every kind and with
// the five alone: taken from the entity's own pairs only, the same on every piece of a
// long polyline, and the LAYER and LTYPE tables and the header's scales.
#include <gtest/gtest.h>

#include <string>

#include "drawing/Dxf.h"
#include "dxf_test_file.h"

namespace {

const char kStyle[] = " 62 3 420 1193046 6 DASHED 48 2.5 370 50";

struct Expect {
  std::int32_t color = 3, trueColor = 0x123456;
  const char* linetype = "DASHED";
  float scale = 2.5f;
  std::int16_t weight = 50;
};

void ExpectStyle(const CEntityStyle& s, const std::string& what, Expect e = {}) {
  EXPECT_EQ(s.color, e.color) << what;
  EXPECT_EQ(s.trueColor, e.trueColor) << what;
  EXPECT_EQ(s.linetype, e.linetype) << what;
  EXPECT_EQ(s.linetypeScale, e.scale) << what;
  EXPECT_EQ(s.lineweight, e.weight) << what;
}

TEST(DxfEntityStyle, EveryKindReadsItsOwn) {
  std::string pts;
  for (int i = 0; i < 1500; ++i) pts += " 10 " + std::to_string(i) + " 20 0";
  const std::string s = kStyle;
  const std::string text = DxfWords(
      "0 SECTION 2 ENTITIES"
      " 0 LINE 8 A" +
      s +
      " 10 0 20 0 11 1 21 1"
      " 0 ARC 8 A 10 0 20 0 40 1 50 0 51 90" +
      s +  // after the last seek
      " 0 CIRCLE 8 A" + s +
      " 10 0 20 0 40 1"
      " 0 LWPOLYLINE 8 A" +
      s + " 90 1500 70 0" + pts +  // two pieces
      " 0 SPLINE 8 A" + s +
      " 74 2 11 0 21 0 11 1 21 1"
      " 0 ELLIPSE 8 A" +
      s +
      " 10 0 20 0 11 1 21 0 40 0.5"
      " 0 POINT 8 A" +
      s +
      " 10 0 20 0"
      " 0 TEXT 8 A" +
      s +
      " 10 0 20 0 40 1 1 T"
      " 0 SOLID 8 A" +
      s +
      " 10 0 20 0 11 1 21 0 12 0 22 1 13 1 23 1"
      " 0 ENDSEC 0 EOF");
  for (bool allKinds : {true, false}) {
    CDxf d;
    if (!allKinds) {
      std::string error;
      ASSERT_TRUE(CDxfKinds::Parse("LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE", &d.kinds, &error));
    }
    LoadText(d, text);
    const std::string k = allKinds ? " (all kinds)" : " (five kinds)";
    ASSERT_EQ(d.lineCount, 1);
    ASSERT_EQ(d.polylineCount, 2);
    ExpectStyle(d.lines[0].entityStyle, "line" + k);
    ExpectStyle(d.arcs[0].entityStyle, "arc" + k);
    ExpectStyle(d.circles[0].entityStyle, "circle" + k);
    ExpectStyle(d.polylines[0].entityStyle, "polyline" + k);
    ExpectStyle(d.polylines[1].entityStyle, "polyline's second piece" + k);
    ExpectStyle(d.splines[0].entityStyle, "spline" + k);
    if (!allKinds) continue;
    ExpectStyle(d.ellipses[0].entityStyle, "ellipse");
    ExpectStyle(d.points[0].entityStyle, "point");
    ExpectStyle(d.texts[0].entityStyle, "text");
    ExpectStyle(d.solids[0].entityStyle, "solid");
  }
}

// 70 bit 128 of a polyline: kept beside the flags in every reading (the reading with the
// structure keeps only bit 1 in the flags).
TEST(DxfEntityStyle, PolylinePatternRunsOnAcrossVertices) {
  const std::string text = DxfWords(
      "0 SECTION 2 ENTITIES"
      " 0 LWPOLYLINE 8 A 90 2 70 129 10 0 20 0 10 1 20 0"
      " 0 LWPOLYLINE 8 A 90 2 70 1 10 0 20 0 10 1 20 0"
      " 0 POLYLINE 8 A 66 1 70 128 0 VERTEX 8 A 10 0 20 0 0 VERTEX 8 A 10 1 20 0 0 SEQEND"
      " 0 ENDSEC 0 EOF");
  for (bool allKinds : {true, false}) {
    CDxf d;
    if (!allKinds) {
      std::string error;
      ASSERT_TRUE(CDxfKinds::Parse("LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE", &d.kinds, &error));
    }
    LoadText(d, text);
    ASSERT_EQ(d.polylineCount, 2);
    EXPECT_TRUE(d.polylines[0].entityStyle.patternRunsOn) << allKinds;
    EXPECT_FALSE(d.polylines[1].entityStyle.patternRunsOn) << allKinds;
    if (allKinds) {
      ASSERT_EQ(d.polyline2dCount, 1);
      EXPECT_TRUE(d.polylines2d[0].entityStyle.patternRunsOn);
    }
  }
}

TEST(DxfEntityStyle, ASeekThatRunsOnTakesNothingOfTheNextEntity) {
  // The first line has no 21: its seek runs into the second line, whose style is its own.
  CDxf d;
  LoadText(d, DxfWords("0 SECTION 2 ENTITIES"
                       " 0 LINE 8 A 10 0 20 0 11 1"
                       " 0 LINE 8 B 62 5 6 HIDDEN 10 0 20 0 11 1 21 1"
                       " 0 LINE 8 C 10 0 20 0 11 1 21 1 62 2"
                       " 0 ENDSEC 0 EOF"));
  ASSERT_GE(d.lineCount, 2);
  EXPECT_EQ(d.lines[0].entityStyle.color, 256);
  EXPECT_EQ(d.lines[0].entityStyle.linetype, "");
  const CLine& last = d.lines[d.lineCount - 1];
  EXPECT_EQ(last.entityStyle.color, 2);  // after its last seek, before the next "0"
}

TEST(DxfEntityStyle, TablesAndHeader) {
  CDxf d;
  LoadText(d, DxfWords("0 SECTION 2 HEADER 9 $LTSCALE 40 4 9 $LWDEFAULT 370 35 0 ENDSEC"
                       " 0 SECTION 2 TABLES 0 TABLE 2 LAYER"
                       " 0 LAYER 2 Off 70 0 62 -3 6 CENTER 370 18 290 0"
                       " 0 LAYER 2 Ice 70 1 62 2 420 255"
                       " 0 ENDTAB 0 TABLE 2 LTYPE"
                       " 0 LTYPE 2 CENTER 70 0 3 Center 72 65 73 4 40 2"
                       " 49 1.25 74 0 49 -0.25 74 0 49 0.25 74 0 49 -0.25 74 0"
                       " 0 ENDTAB 0 ENDSEC 0 SECTION 2 ENTITIES 0 LINE 8 Off 10 0 20 0 11 1 21 1"
                       " 0 ENDSEC 0 EOF"));
  EXPECT_EQ(d.ltScale, 4.0);
  EXPECT_EQ(d.lwDefault, 35);
  ASSERT_EQ(d.layerTable.size(), 2u);
  const CLayerEntry& off = d.layerTable[0];
  EXPECT_EQ(off.name, "Off");
  EXPECT_TRUE(off.off && !off.frozen && !off.plotted);
  EXPECT_EQ(off.color, 3);
  EXPECT_EQ(off.linetype, "CENTER");
  EXPECT_EQ(off.lineweight, 18);
  const CLayerEntry& ice = d.layerTable[1];
  EXPECT_TRUE(ice.frozen && !ice.off && ice.plotted);
  EXPECT_EQ(ice.trueColor, 255);
  ASSERT_EQ(d.linetypes.size(), 1u);
  EXPECT_EQ(d.linetypes[0].elements, (std::vector<double>{1.25, -0.25, 0.25, -0.25}));
  // The five kinds alone read no tables (they read no structure).
  CDxf five;
  std::string error;
  ASSERT_TRUE(CDxfKinds::Parse("LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE", &five.kinds, &error));
  LoadText(five, DxfWords("0 SECTION 2 TABLES 0 LAYER 2 X 62 -1 0 ENDSEC 0 EOF"));
  EXPECT_TRUE(five.layerTable.empty());
}

}  // namespace
