// The points of polylines and splines in pools beside their tables: each record gets
// what pass 1 foresaw for it, within the memory budget together with the records.
#include <gtest/gtest.h>

#include <string>

#include "drawing/Dxf.h"
#include "dxf_test_file.h"

namespace {

class DxfPointPools : public ::testing::Test {
 protected:
  void TearDown() override { CDxf::SetTableBudgetForTesting(-1); }
};

// A count before the layer's 8: the classic seeks pass it and take the next entity's
// count, which wants more points than pass 1 foresaw. The record keeps its share (from
// the points the seeks find), the rest is cut and counted, and nothing after it is
// touched.
TEST_F(DxfPointPools, ACountFoundElsewhereKeepsToItsShare) {
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();
  LoadText(d,
           "0 LWPOLYLINE 90 2 8 a 70 0 10 1 20 1 10 2 20 2 "
           "0 LWPOLYLINE 8 b 90 5 70 0 10 3 20 3 10 4 20 4 10 5 20 5 10 6 20 6 10 7 20 7 "
           "0 SPLINE 8 s 74 2 11 8 21 9 11 10 21 11");
  ASSERT_EQ(d.polylineCount, 1);  // b was read as a's points
  EXPECT_EQ(d.polylines[0].layer, "a");
  ASSERT_EQ(d.polylines[0].vertexCount, 2);
  EXPECT_EQ(d.polylines[0].vx[0], 3.0);
  EXPECT_EQ(d.polylines[0].vy[1], 4.0);
  EXPECT_EQ(d.LoadInfo().recordsCut, 1);
  ASSERT_EQ(d.splineCount, 1);
  ASSERT_EQ(d.splines[0].fitCount, 2);
  EXPECT_EQ(d.splines[0].fitX[1], 10.0);
  EXPECT_EQ(d.splines[0].fitY[1], 11.0);
}

// The budget holds the records and their points: exactly enough for the first two
// polylines keeps two, a byte less keeps one, and the rest are counted as left out.
TEST_F(DxfPointPools, TheBudgetHoldsRecordsWithTheirPoints) {
  const std::string text =
      "0 LWPOLYLINE 8 a 90 2 70 0 10 0 20 0 10 1 20 1 "
      "0 LWPOLYLINE 8 b 90 5 70 0 10 0 20 0 10 1 20 1 10 2 20 2 10 3 20 3 10 4 20 4 "
      "0 LWPOLYLINE 8 c 90 3 70 0 10 0 20 0 10 1 20 1 10 2 20 2";
  const std::int64_t point = 2 * sizeof(double);
  const std::int64_t two = 2 * sizeof(CPolyLine) + 7 * point;
  struct Case {
    std::int64_t budget;
    int kept;
  };
  for (const Case& c :
       {Case{two, 2}, Case{two - 1, 1}, Case{two + sizeof(CPolyLine) + 3 * point, 3},
        Case{sizeof(CPolyLine) + 2 * point - 1, 0}}) {
    for (const CDxfKinds& kinds : {CDxfKinds::All(), CDxfKinds::FixedFive()}) {
      CDxf::SetTableBudgetForTesting(c.budget);
      CDxf d;
      d.kinds = kinds;
      LoadText(d, text);
      ASSERT_EQ(d.polylineCount, c.kept) << c.budget;
      EXPECT_EQ(d.LoadInfo().droppedPolylines, 3 - c.kept);
      if (c.kept >= 2) {
        ASSERT_EQ(d.polylines[1].vertexCount, 5);
        EXPECT_EQ(d.polylines[1].vx[4], 4.0);
      }
    }
  }
}

// Records made beside the entity's own: an MLINE of 1100 vertices makes two pieces per
// element and two caps, all at the MLINE's offset, each with the share pass 1 gave it in
// the order pass 2 takes them; a HELIX (read by seeks even with the structure) and a 3-D
// polyline keep every point. Nothing is cut, on one thread and on several.
TEST_F(DxfPointPools, MLinesHelicesAnd3dPolylinesKeepEveryPoint) {
  std::string text = "0 SECTION 2 ENTITIES 0 MLINE 8 m 2 TWO 40 1 70 1 71 0 72 1100 73 2";
  for (int i = 0; i < 1100; ++i)
    text += " 11 " + std::to_string(i) + " 21 0 12 1 22 0 13 0 23 1 74 1 41 0.5 74 1 41 -0.5";
  text +=
      " 0 HELIX 8 h 100 AcDbSpline 70 0 71 3 74 2 11 1 21 2 11 3 21 4 100 AcDbHelix 10 0 20 0"
      " 11 9 21 9 40 1 0 POLYLINE 8 p 70 8 0 VERTEX 10 5 20 6 30 7 0 VERTEX 10 8 20 9 30 1"
      " 0 SEQEND 0 ENDSEC 0 SECTION 2 OBJECTS 0 MLINESTYLE 5 A1 2 TWO 70 272 71 2 49 0.5"
      " 49 -0.5 0 ENDSEC 0 EOF";
  for (const int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    CDxf::SetReadThreadsForTesting(threads);
    CDxf::SetReadChunkBytesForTesting(threads > 1 ? 4096 : 0);
    CDxf d;
    LoadText(d, text);
    CDxf::SetReadThreadsForTesting(0);
    CDxf::SetReadChunkBytesForTesting(0);
    EXPECT_EQ(d.LoadInfo().recordsCut, 0);
    ASSERT_EQ(d.polyline2dCount, 7);
    struct Want {
      int count;
      double lastX, lastY;
    };
    const Want want[] = {{1024, 1023, 0.5}, {77, 1099, 0.5}, {1024, 1023, -0.5}, {77, 1099, -0.5},
                         {2, 0, 0.5},       {2, 1099, 0.5},  {2, 8, 9}};
    for (int i = 0; i < 7; ++i) {
      const CPolyline2D& r = d.polylines2d[i];
      ASSERT_EQ(r.vertexCount, want[i].count) << i;
      EXPECT_EQ(r.vx[r.vertexCount - 1], want[i].lastX) << i;
      EXPECT_EQ(r.vy[r.vertexCount - 1], want[i].lastY) << i;
    }
    EXPECT_EQ(d.polylines2d[4].vy[0], -0.5);  // a cap runs from the lower element to the upper
    ASSERT_EQ(d.splineCount, 1);
    ASSERT_EQ(d.splines[0].fitCount, 2);
    EXPECT_EQ(d.splines[0].fitX[1], 3.0);
    EXPECT_EQ(d.splines[0].fitY[1], 4.0);
  }
}

}  // namespace
