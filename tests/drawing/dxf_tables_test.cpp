// The tables: one per kind per load, within the memory budget, never overrun when the
// file changes between the passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "drawing/Dxf.h"
#include "dxf_test_file.h"

namespace {

// Restores the default budget and removes the hook after each test.
class DxfTables : public ::testing::Test {
 protected:
  void TearDown() override {
    CDxf::SetTableBudgetForTesting(-1);
    CDxf::SetBetweenPassesHookForTesting(nullptr);
  }
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string kPoly = "0 LWPOLYLINE 8 p 90 2 70 1 10 1 20 2 10 3 20 4\n";
const std::string kLine = "0 LINE 8 l 10 1 20 2 11 3 21 4\n";

TEST_F(DxfTables, DefaultBudgetIsHalfOfMemoryAtMost) {
  const std::int64_t phys = std::int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE);
  EXPECT_GT(CDxf::TableBudget(), 0);
  EXPECT_LE(CDxf::TableBudget(), phys / 2);
  CDxf::SetTableBudgetForTesting(12345);
  EXPECT_EQ(CDxf::TableBudget(), 12345);
}

// Tables are made in the order lines, arcs, circles, polylines, splines; a table that
// does not fit gets as many records as fit, and the entities left out are counted.
TEST_F(DxfTables, BudgetCutsTables) {
  CDxf::SetTableBudgetForTesting(4 * sizeof(CLine) + 2 * sizeof(CPolyLine) + 100);
  CDxf d;
  LoadText(d, Repeat(kLine, 3) + Repeat(kPoly, 5) + "0 SPLINE 8 s 74 0\n" + kLine);
  const DxfLoadInfo& info = d.LoadInfo();
  EXPECT_EQ(info.pass1Lines, 4);
  EXPECT_EQ(info.pass1Polylines, 5);
  EXPECT_EQ(d.lineCount, 4);
  EXPECT_EQ(d.polylineCount, 2);
  EXPECT_EQ(info.droppedPolylines, 3);
  EXPECT_EQ(d.splineCount, 0);
  EXPECT_EQ(info.droppedSplines, 1);
  EXPECT_EQ(info.DroppedTotal(), 4);
  EXPECT_EQ(d.polylines[1].vertexCount, 2);
  EXPECT_EQ(d.polylines[1].vy[1], 4.0);
  EXPECT_EQ(d.lines[3].x2, 3.0);  // the line after the polylines left out

  CDxf::SetTableBudgetForTesting(3 * sizeof(CLine));
  LoadText(d, Repeat(kLine, 4) + kPoly);
  EXPECT_EQ(d.lineCount, 3);
  EXPECT_EQ(d.LoadInfo().droppedLines, 1);
  EXPECT_EQ(d.LoadInfo().droppedPolylines, 1);

  // Nothing fits: empty tables, every entity left out, the file still read.
  CDxf::SetTableBudgetForTesting(0);
  LoadText(d, kLine + kPoly);
  EXPECT_EQ(d.opened, 1);
  EXPECT_EQ(d.lineCount + d.polylineCount, 0);
  EXPECT_EQ(d.LoadInfo().DroppedTotal(), 2);
}

// An entity left out is still read, so the one after it is paired as in the file.
TEST_F(DxfTables, EntityLeftOutStillConsumesItsPairs) {
  CDxf::SetTableBudgetForTesting(sizeof(CLine) + sizeof(CCircle));
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();  // the classic reading
  // The second LINE has no "11": its seek swallows the CIRCLE "c", as it would with room.
  LoadText(
      d, kLine + "0 LINE 8 x 10 5 20 6 21 7 0 CIRCLE 8 c 40 1 0 LINE 11 8 21 9\n0 CIRCLE 8 d 40 2");
  EXPECT_EQ(d.lineCount, 1);
  ASSERT_EQ(d.circleCount, 1);
  EXPECT_EQ(d.circles[0].layer, "d");
}

// Many entity starts in a small file ask for a huge polyline table; it is cut to the
// budget, and the counts stay within it.
TEST_F(DxfTables, HostileCountsStayWithinBudget) {
  const std::int64_t budget = std::int64_t{64} << 20;
  CDxf::SetTableBudgetForTesting(budget);
  CDxf d;
  LoadText(d, Repeat("0 LWPOLYLINE 8 a 90 0 70 0 0 SPLINE 8 b 74 0\n", 200000));
  const DxfLoadInfo& info = d.LoadInfo();
  EXPECT_EQ(info.pass1Polylines, 200000);
  const std::int64_t fit = budget / sizeof(CPolyLine);
  EXPECT_EQ(d.polylineCount, fit);
  EXPECT_EQ(info.droppedPolylines, 200000 - fit);
  // The splines get what the polylines left.
  const std::int64_t splines = (budget - fit * sizeof(CPolyLine)) / sizeof(CSpline);
  EXPECT_EQ(d.splineCount, splines);
  EXPECT_EQ(info.droppedSplines, 200000 - splines);
}

TEST_F(DxfTables, FileGrowingBetweenPassesNeverOverrunsATable) {
  CTempDxf file(kLine + kPoly + "0 SPLINE 8 s 74 1 11 1 21 2\n");
  CDxf::SetBetweenPassesHookForTesting([&file] {
    // Entities before the old ones and after them, of every kind.
    file.Write(Repeat(kLine + kPoly + "0 ARC 8 a 10 0 20 0 40 1 50 0 51 90\n", 50) + kLine + kPoly +
               Repeat("0 SPLINE 8 s 74 1 11 1 21 2\n", 9));
  });
  CDxf d;
  d.Reset();
  d.Read(file.Path());
  EXPECT_EQ(d.opened, 1);
  EXPECT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.polylineCount, 1);
  EXPECT_EQ(d.splineCount, 1);
  EXPECT_EQ(d.arcCount, 0);  // pass 1 found none: an empty table
  EXPECT_EQ(d.LoadInfo().pass1Lines, 1);
  EXPECT_EQ(d.LoadInfo().DroppedTotal(), 0);
}

TEST_F(DxfTables, FileShrinkingOrVanishingBetweenPasses) {
  CTempDxf file(Repeat(kLine, 10));
  CDxf::SetBetweenPassesHookForTesting([&file] { file.Write(kLine.substr(0, 16)); });
  CDxf d;
  d.Reset();
  d.Read(file.Path());
  EXPECT_EQ(d.opened, 1);
  ASSERT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.lines[0].x1, 1.0);
  EXPECT_EQ(d.lines[0].y1, 0.0);  // "20" was cut off

  CDxf::SetBetweenPassesHookForTesting([&file] { unlink(file.Path().c_str()); });
  file.Write(Repeat(kLine, 10));
  d.Reset();
  d.Read(file.Path());
  EXPECT_EQ(d.opened, 0);
  EXPECT_EQ(d.lineCount, 0);
  EXPECT_NE(d.lines, nullptr);  // the tables of pass 1 stay
}

// Every load replaces the tables; the sanitizer build checks the old ones are released.
TEST_F(DxfTables, RepeatedLoads) {
  CDxf d;
  for (int i = 0; i < 20; ++i) {
    LoadText(d, Repeat(kLine + kPoly, i) + "0 SPLINE 8 " + std::string(100, 's') + " 74 0");
    EXPECT_EQ(d.lineCount, i);
    EXPECT_EQ(d.polylineCount, i);
    EXPECT_EQ(d.splineCount, 1);
  }
}

// The further kinds' tables come after the five, in the same budget, by the same rule;
// an entity that finds its table full is still read, so what follows pairs as before.
TEST_F(DxfTables, FurtherKindsShareTheBudget) {
  CDxf::SetTableBudgetForTesting(3 * sizeof(CLine) + 3 * sizeof(CEllipse) + sizeof(CPointEntity));
  CDxf d;
  LoadText(d, Repeat(kLine, 2) + Repeat("0 ELLIPSE 8 e 10 1 20 2 11 3 21 0 40 0.5\n", 5) +
                  Repeat("0 POINT 8 p 10 1 20 2\n", 2) +
                  "0 POLYLINE 70 0 0 VERTEX 10 1 20 1 0 SEQEND\n" + kLine);
  const DxfLoadInfo& info = d.LoadInfo();
  EXPECT_EQ(info.pass1Lines, 3);
  EXPECT_EQ(d.lineCount, 3);
  EXPECT_EQ(d.lines[2].x2, 3.0);  // the line after the ellipses left out
  EXPECT_EQ(info.pass1Ellipses, 5);
  EXPECT_EQ(d.ellipseCount, 3);
  EXPECT_EQ(info.droppedEllipses, 2);
  EXPECT_EQ(d.ellipses[2].layer, "e");
  EXPECT_EQ(d.pointCount, 1);
  EXPECT_EQ(info.droppedPoints, 1);
  EXPECT_EQ(d.polyline2dCount, 0);
  EXPECT_EQ(info.droppedPolylines2d, 1);
  EXPECT_EQ(info.DroppedTotal(), 4);
}

// A polyline that grew long between the passes: its pieces find the table full after the
// first, and are left out (the sanitizer build checks that nothing is written past it).
TEST_F(DxfTables, PolylineGrowingBetweenPassesKeepsToItsTable) {
  CTempDxf file(kPoly + "0 POLYLINE 70 0 0 VERTEX 10 1 20 1 0 SEQEND\n");
  std::string grown = "0 LWPOLYLINE 8 p 90 3000 70 1";
  for (int i = 0; i < 3000; ++i) grown += " 10 " + std::to_string(i) + " 20 0 42 1";
  grown += "\n0 POLYLINE 70 0";
  for (int i = 0; i < 3000; ++i) grown += " 0 VERTEX 10 " + std::to_string(i) + " 20 0 42 1";
  CDxf::SetBetweenPassesHookForTesting([&] { file.Write(grown + " 0 SEQEND\n"); });
  CDxf d;
  d.Reset();
  d.Read(file.Path());
  ASSERT_EQ(d.polylineCount, 1);
  EXPECT_EQ(d.polylines[0].vertexCount, 1024);
  EXPECT_EQ(d.polylines[0].flags, 0);  // a piece of a split outline
  ASSERT_EQ(d.polylineBulges.size(), 1u);
  EXPECT_EQ(d.polylineBulges[0].size(), 1024u);
  ASSERT_EQ(d.polyline2dCount, 1);
  EXPECT_EQ(d.polylines2d[0].vertexCount, 1024);
  EXPECT_EQ(d.LoadInfo().droppedPolylines, 2);
  EXPECT_EQ(d.LoadInfo().droppedPolylines2d, 2);
}

}  // namespace
