// The further kinds (ELLIPSE, POINT, old-style POLYLINE), read bounded, the choice of
// kinds, the skipped kinds and the header's units.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <utility>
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

TEST(DxfKinds, EllipseAndPoint) {
  CDxf d;
  Load(d,
       "0 ELLIPSE 8 e 10 1 20 2 30 0 11 3 21 4 31 0 210 0 220 0 230 1 40 0.5 41 0.25 42 1.5 "
       "8 second 10 9 "  // a code again: the first counts
       "0 ELLIPSE 8 whole 10 0 20 0 11 1 21 0 40 0 "
       "0 POINT 8 p 10 5 20 6 30 7 0 POINT");
  ASSERT_EQ(d.ellipseCount, 2);
  const CEllipse& e = d.ellipses[0];
  EXPECT_EQ(e.layer, "e");
  EXPECT_EQ(e.cx, 1.0);
  EXPECT_EQ(e.cy, 2.0);
  EXPECT_EQ(e.majorX, 3.0);
  EXPECT_EQ(e.majorY, 4.0);
  EXPECT_EQ(e.ratio, 0.5);
  EXPECT_EQ(e.startParam, 0.25);
  EXPECT_EQ(e.endParam, 1.5);
  // Without 41/42 an ellipse is whole; a ratio of 0 is kept as given.
  EXPECT_EQ(d.ellipses[1].ratio, 0.0);
  EXPECT_EQ(d.ellipses[1].startParam, 0.0);
  EXPECT_EQ(d.ellipses[1].endParam, 2 * M_PI);
  ASSERT_EQ(d.pointCount, 2);
  EXPECT_EQ(d.points[0].layer, "p");
  EXPECT_EQ(d.points[0].x, 5.0);
  EXPECT_EQ(d.points[0].y, 6.0);
  EXPECT_EQ(d.points[1].layer, "0");
}

// A further kind reads only its own pairs: an ellipse or point missing a code never
// takes it from the next entity, and never swallows an entity start.
TEST(DxfKinds, FurtherKindsNeverSwallowAnEntity) {
  CDxf d;
  Load(d, "0 ELLIPSE 8 e 0 LINE 8 l 10 1 20 2 11 3 21 4 0 POINT 0 CIRCLE 8 c 10 0 20 0 40 2");
  ASSERT_EQ(d.ellipseCount, 1);
  EXPECT_EQ(d.ellipses[0].cx, 0.0);
  EXPECT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.pointCount, 1);
  EXPECT_EQ(d.circleCount, 1);
}

TEST(DxfKinds, OldStylePolylines) {
  CDxf d;
  Load(d,
       "0 POLYLINE 8 p 66 1 10 0 20 0 30 0 70 1 "
       "0 VERTEX 8 p 10 0 20 0 42 0.5 0 VERTEX 8 p 10 4 20 0 0 VERTEX 8 p 10 4 20 3 42 -1 "
       "0 SEQEND "
       // spline-fit: the frame points (VERTEX 70 16) are not on the curve
       "0 POLYLINE 8 f 70 4 0 VERTEX 10 9 20 9 70 16 0 VERTEX 10 1 20 1 70 8 "
       "0 VERTEX 10 2 20 2 70 8 0 SEQEND "
       "0 VERTEX 10 7 20 7 "                      // outside a polyline: passed over
       "0 POLYLINE 8 q 70 0 0 VERTEX 10 5 20 5 "  // no SEQEND: ends at the LINE
       "0 LINE 8 l 10 0 20 0 11 1 21 1 "
       "0 POLYLINE 8 three 70 8 0 VERTEX 10 1 20 1 30 1 70 32 0 SEQEND "
       "0 POLYLINE 8 mesh 70 16 0 VERTEX 10 1 20 1 0 SEQEND "
       "0 POLYLINE 8 face 70 64 0 VERTEX 10 1 20 1 0 SEQEND");
  ASSERT_EQ(d.polyline2dCount, 4);
  const CPolyline2D& p = d.polylines2d[0];
  EXPECT_EQ(p.layer, "p");
  EXPECT_EQ(p.flags, 1);
  ASSERT_EQ(p.vertexCount, 3);
  EXPECT_EQ(p.vx[1], 4.0);
  EXPECT_EQ(p.vy[2], 3.0);
  ASSERT_EQ(d.polyline2dBulges.size(), 4u);
  EXPECT_EQ(d.polyline2dBulges[0], (CBulges{0.5, 0, -1}));
  EXPECT_EQ(d.polylines2d[1].vertexCount, 2);
  EXPECT_EQ(d.polylines2d[1].vx[0], 1.0);
  EXPECT_EQ(d.polylines2d[2].layer, "q");
  EXPECT_EQ(d.polylines2d[2].vertexCount, 1);
  EXPECT_EQ(d.lineCount, 1);
  // The 3-D one in plan view; the mesh of one vertex and no M x N has no faces, nor the
  // polyface whose vertex is no position.
  EXPECT_EQ(d.polylines2d[3].layer, "three");
  EXPECT_EQ(d.polylines2d[3].flags, 8);
  EXPECT_EQ(d.polylines2d[3].vx[0], 1.0);
  EXPECT_EQ(d.LoadInfo().pass1Polylines2d, 4);
  EXPECT_EQ(d.solidCount, 0);
  EXPECT_EQ(d.LoadInfo().skipped, (Skipped{{"POLYLINE (mesh, bad size)", 1}}));
}

// An old-style polyline longer than a record is split like a lightweight one; closed
// means bit 1 of its flags.
TEST(DxfKinds, LongOldStylePolylineIsSplit) {
  std::string t = "0 POLYLINE 8 p 70 129";
  for (int i = 0; i < 1500; ++i)
    t += " 0 VERTEX 10 " + std::to_string(i) + " 20 0" + (i == 1023 ? " 42 1" : "");
  CDxf d;
  Load(d, t + " 0 SEQEND");
  ASSERT_EQ(d.polyline2dCount, 2);
  EXPECT_EQ(d.LoadInfo().pass1Polylines2d, 2);
  EXPECT_EQ(d.polylines2d[0].flags, 0);
  EXPECT_EQ(d.polylines2d[0].vertexCount, 1024);
  ASSERT_EQ(d.polylines2d[1].vertexCount, 478);  // back to vertex 0
  EXPECT_EQ(d.polylines2d[1].vx[0], 1023.0);
  EXPECT_EQ(d.polylines2d[1].vx[477], 0.0);
  ASSERT_EQ(d.polyline2dBulges.size(), 2u);
  EXPECT_TRUE(d.polyline2dBulges[0].empty());  // vertex 1023 ends the first piece
  EXPECT_EQ(d.polyline2dBulges[1][0], 1.0);    // and bends the second piece's first segment
}

// Seen from below (extrusion -Z), a polyline's x and bulges and an ellipse's parameters
// run the other way: stored as seen from above.
TEST(DxfKinds, MirroredExtrusion) {
  CDxf d;
  Load(d,
       "0 POLYLINE 8 m 210 0 220 0 230 -1 70 0 0 VERTEX 10 400 20 0 42 0.5 "
       "0 VERTEX 10 420 20 0 0 SEQEND "
       "0 ELLIPSE 10 0 20 0 11 2 21 0 40 0.5 41 0 42 1.5 210 0 220 0 230 -1");
  ASSERT_EQ(d.polyline2dCount, 1);
  EXPECT_EQ(d.polylines2d[0].vx[0], -400.0);
  EXPECT_EQ(d.polylines2d[0].vx[1], -420.0);
  EXPECT_EQ(d.polyline2dBulges[0], (CBulges{-0.5, 0}));
  ASSERT_EQ(d.ellipseCount, 1);
  EXPECT_DOUBLE_EQ(d.ellipses[0].startParam, 2 * M_PI - 1.5);
  EXPECT_DOUBLE_EQ(d.ellipses[0].endParam, 2 * M_PI);
}

// Only the kinds chosen are recognised; the rest is counted as skipped, where entities
// stand (in ENTITIES and BLOCKS, or anywhere outside sections), never the structure.
TEST(DxfKinds, ChosenKindsAndSkipped) {
  const std::string text =
      "0 SECTION 2 TABLES 0 TABLE 2 LAYER 0 LAYER 2 kalem 0 ENDTAB 0 ENDSEC "
      "0 SECTION 2 BLOCKS 0 BLOCK 2 b 0 HATCH 0 ATTDEF 0 ENDBLK 0 ENDSEC "
      "0 SECTION 2 ENTITIES 0 LINE 8 l 10 0 20 0 11 1 21 1 0 ELLIPSE 0 TEXT 0 HATCH "
      "0 LWPOLYLINE 8 w 90 0 70 0 0 POINT 0 3DFACE 0 ENDSEC "
      "0 SECTION 2 OBJECTS 0 DICTIONARY 0 LAYOUT 0 ENDSEC 0 EOF";
  CDxf d;
  Load(d, text);
  EXPECT_TRUE(d.LoadInfo().skipped.empty());
  EXPECT_EQ(d.ellipseCount + d.pointCount + d.lineCount + d.polylineCount, 4);
  EXPECT_EQ(d.hatchCount, 2);
  EXPECT_EQ(d.textCount, 2);   // the TEXT and the ATTDEF
  EXPECT_EQ(d.solidCount, 1);  // the 3DFACE

  CDxfKinds some;
  ASSERT_TRUE(CDxfKinds::Parse("LINE,POINT", &some, nullptr));
  Load(d, text, some);
  EXPECT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.pointCount, 1);
  EXPECT_EQ(d.ellipseCount + d.polylineCount, 0);
  EXPECT_EQ(d.LoadInfo().pass1Ellipses, 0);
  EXPECT_EQ(d.LoadInfo().skipped, (Skipped{{"HATCH", 2},
                                           {"ATTDEF", 1},
                                           {"ELLIPSE", 1},
                                           {"TEXT", 1},
                                           {"LWPOLYLINE", 1},
                                           {"3DFACE", 1}}));
  EXPECT_EQ(d.hatchCount + d.textCount, 0);

  // Outside any section every name counts.
  Load(d, "0 CIRCLE 40 1 0 MTEXT 0 VERTEX 0 SEQEND 0 MTEXT 0 ARC", CDxfKinds::FixedFive());
  EXPECT_EQ(d.LoadInfo().skipped, (Skipped{{"MTEXT", 2}}));

  // Thousands of made-up names keep the list short.
  std::string many;
  for (int i = 0; i < 1000; ++i) many += "0 X" + std::to_string(i) + " ";
  Load(d, many + "0 " + std::string(100, 'Y'));
  ASSERT_EQ(d.LoadInfo().skipped.size(), 257u);
  EXPECT_EQ(d.LoadInfo().skipped.back(), (std::pair<std::string, std::int64_t>{"(other)", 745}));
}

TEST(DxfKinds, HeaderUnits) {
  CDxf d;
  Load(d, "0 SECTION 2 HEADER 9 $ACADVER 1 AC1015 9 $INSUNITS 70 4 9 $INSUNITS 70 6 0 ENDSEC");
  EXPECT_EQ(d.insUnits, 4);
  Load(d, "0 SECTION 2 HEADER 9 $INSUNITS 9 $MEASUREMENT 70 1 0 ENDSEC 0 LINE");
  EXPECT_EQ(d.insUnits, 0);  // a $INSUNITS without its value
  Load(d, "0 LINE 8 a 10 0 20 0 11 1 21 1");
  EXPECT_EQ(d.insUnits, 0);
}

// The fixtures, written by a real DXF writer.
TEST(DxfKinds, CurvesFixture) {
  CDxf d;
  d.Read(std::string(SKEMLIN_TEST_DATA) + "/curves.dxf");
  ASSERT_EQ(d.opened, 1);
  EXPECT_EQ(d.insUnits, 4);
  // The slot: two half circles.
  ASSERT_EQ(d.polylineCount, 5);  // slot, open path, CAM path in three pieces
  EXPECT_EQ(d.polylines[0].flags, 1);
  EXPECT_EQ(d.polylineBulges[0], (CBulges{1, 0, 1, 0}));
  EXPECT_EQ(d.polylineBulges[1], (CBulges{0, -0.5, 0, 0.25}));
  EXPECT_EQ(d.polylines[2].vertexCount + d.polylines[3].vertexCount + d.polylines[4].vertexCount,
            3000 + 1 + 2);
  EXPECT_EQ(d.polylines[4].vx[d.polylines[4].vertexCount - 1], d.polylines[2].vx[0]);
  ASSERT_EQ(d.splineCount, 4);
  ASSERT_EQ(d.splineControls.size(), 4u);
  EXPECT_EQ(d.splineControls[0].degree, 3);
  EXPECT_EQ(d.splineControls[0].ctrlX.size(), 6u);
  EXPECT_EQ(d.splineControls[0].knots.size(), 10u);
  EXPECT_EQ(d.splineControls[1].flags & 3, 3);  // closed, periodic
  EXPECT_EQ(d.splineControls[2].flags & 4, 4);  // rational
  EXPECT_EQ(d.splineControls[2].weights.size(), 3u);
  EXPECT_EQ(d.splines[3].fitCount, 4);
  ASSERT_EQ(d.ellipseCount, 4);
  EXPECT_EQ(d.ellipses[1].startParam, 0.5);
  EXPECT_EQ(d.ellipses[3].startParam, 1.5 * M_PI);  // mirrored quarter
  EXPECT_EQ(d.pointCount, 3);
  // The bulged one, the mirrored one, 1500 in two, the 3-D one in plan view.
  ASSERT_EQ(d.polyline2dCount, 5);
  EXPECT_EQ(d.polyline2dBulges[0], (CBulges{0.5, 0, -1, 0}));
  EXPECT_EQ(d.polylines2d[1].vx[0], -400.0);
  EXPECT_EQ(d.polylines2d[3].vertexCount, 1500 - 1023);
  EXPECT_EQ(d.polylines2d[4].flags, 8);
  EXPECT_EQ(d.polylines2d[4].vx[1], 10.0);
  // The polyface's triangle and the 2 x 2 mesh's quad, as faces.
  ASSERT_EQ(d.solidCount, 2);
  EXPECT_EQ(d.solids[0].kind, CSolid::kMeshFace);
  EXPECT_EQ(d.solids[1].kind, CSolid::kMeshFace);
  EXPECT_TRUE(d.LoadInfo().skipped.empty());
  EXPECT_EQ(d.textCount, 1);
  EXPECT_EQ(d.hatchCount, 1);
}

// The five tables are the same whichever further kinds are read: for every shared real
// drawing and every fixture, in every pairing. With INSERT the five kinds read their own
// pairs, which in these well-formed files gives the same records; only a spline with
// control points and knots is marked as drawn from them. Read without INSERT, every
// record is drawn (space 0), and the further kinds are the same records as with it
// (references and attributes aside, which come with INSERT).
TEST(DxfKinds, FurtherKindsLeaveTheFiveTablesAlone) {
  std::vector<std::string> files = {std::string(SKEMLIN_TEST_DATA) + "/curves.dxf",
                                    std::string(SKEMLIN_TEST_DATA) + "/polylines-R12.dxf",
                                    std::string(SKEMLIN_SAMPLES) + "/plate.dxf"};
  for (const char* f : {"cad-blocks.dxf", "cad-text.dxf", "cad-misc.dxf", "cad-recursive.dxf"})
    files.push_back(std::string(SKEMLIN_TEST_DATA) + "/" + f);
  for (const char* f : {"plate-R12-full.dxf", "campath-R12-ents.dxf", "plate-R2000-full.dxf",
                        "campath-R2000-full.dxf", "plate-R2018-annotated.dxf"}) {
    const std::string path = std::string(SKEMLIN_SHARED_DXF) + "/" + f;
    if (access(path.c_str(), R_OK) == 0) files.push_back(path);
  }
  for (const std::string& path : files) {
    for (DxfPairing p : {DxfPairing::Tokens, DxfPairing::Lines, DxfPairing::Auto}) {
      SCOPED_TRACE(path + " pairing " + std::to_string(static_cast<int>(p)));
      CDxf all, five, flat;
      five.kinds = CDxfKinds::FixedFive();
      flat.kinds =
          CDxfKinds(CDxfKinds::All().Bits() & ~static_cast<std::uint32_t>(DxfKind::Insert));
      all.Read(path, p);
      ASSERT_EQ(all.opened, 1);
      five.Read(path, p);
      flat.Read(path, p);
      ExpectSameFiveTables(all, five, false);
      ExpectSameFiveTables(five, flat);
      for (std::size_t i = 0; i < all.splineControls.size(); ++i) {
        const CSplineControl& c = all.splineControls[i];
        EXPECT_EQ(c.overFit, !c.ctrlX.empty() && !c.knots.empty() && all.splines[i].fitCount > 0)
            << "spline " << i;
      }
      EXPECT_EQ(five.ellipseCount + five.pointCount + five.polyline2dCount + five.insertCount +
                    five.textCount + five.hatchCount + five.solidCount + five.leaderCount,
                0);
      for (const CDxf* d : {&five, &flat}) {
        ExpectAllDrawn(*d);
        EXPECT_TRUE(d->blocks.empty());
      }
      ExpectSameRecords(all.hatches, all.hatchCount, flat.hatches, flat.hatchCount, "hatch", false);
      ExpectSameRecords(all.solids, all.solidCount, flat.solids, flat.solidCount, "solid", false);
      ExpectSameRecords(all.leaders, all.leaderCount, flat.leaders, flat.leaderCount, "leader",
                        false);
      std::vector<const CText*> texts;
      for (std::int32_t i = 0; i < all.textCount; ++i)
        if (all.texts[i].kind != CText::kAttrib) texts.push_back(&all.texts[i]);
      ASSERT_EQ(texts.size(), static_cast<std::size_t>(flat.textCount));
      for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(SameRecord(*texts[i], flat.texts[i])) << "text " << i;
    }
  }
}

}  // namespace
