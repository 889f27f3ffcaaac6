// What CAD programs write beyond the fixed records: bulges, control-point splines, and
// polylines and splines longer than a record, split into pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawing/Dxf.h"
#include "dxf_test_file.h"

namespace {

// Bulge i bends the segment from vertex i: the first 42 after vertex i's 10 and before
// vertex i+1's 10, also after the last vertex (up to the entity's end), and never one of
// another entity.
TEST(DxfCurves, BulgesBelongToTheVertexBeforeThem) {
  CDxf d;
  LoadText(d,
           "0 LWPOLYLINE 8 slot 90 4 70 1 42 9 "   // before any vertex: nobody's
           "10 0 20 0 42 1 42 5 10 0 20 10 "       // vertex 0: 1 (the second 42 is not)
           "10 -40 20 10 30 0 40 2 41 2 42 -0.5 "  // vertex 2, with widths between
           "10 -40 20 0 42 0.25 "                  // vertex 3: the closing segment
           "0 LWPOLYLINE 8 straight 90 2 70 0 10 0 20 0 10 1 20 1 42 0 "
           "0 LWPOLYLINE 8 next 90 1 70 0 10 5 20 5 "
           "0 LINE 42 7 8 l 10 0 20 0 11 1 21 1");  // a 42 of no polyline
  ASSERT_EQ(d.polylineCount, 3);
  ASSERT_EQ(d.polylineBulges.size(), 3u);
  EXPECT_EQ(d.polylineBulges[0], (CBulges{1, 0, -0.5, 0.25}));
  EXPECT_TRUE(d.polylineBulges[1].empty());  // all zero: straight
  EXPECT_TRUE(d.polylineBulges[2].empty());
  EXPECT_EQ(d.lineCount, 1);

  // A drawing without bends has no bulge table at all.
  LoadText(d, "0 LWPOLYLINE 8 a 90 2 70 0 10 0 20 0 10 1 20 1");
  EXPECT_TRUE(d.polylineBulges.empty());
}

// Watching stops at the first code-0 pair: where a seek runs on into the next entity,
// that entity's bulges are not taken, although its vertices are (as the seeks always
// did). Vertices past the count are not read, and neither are their bulges.
TEST(DxfCurves, BulgesStopAtTheEntitysEnd) {
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();  // the classic reading
  LoadText(d,
           "0 LWPOLYLINE 8 a 90 3 70 0 10 0 20 0 42 1 10 1 20 0 42 2 "
           "0 CIRCLE 8 c 10 5 20 5 40 1 42 3 "  // the third vertex's seek passes here
           "10 2 20 2 42 4 0 LWPOLYLINE 8 b 90 1 70 0 10 7 20 7 42 5 10 8 20 8 42 6");
  ASSERT_EQ(d.polylineCount, 2);
  EXPECT_EQ(d.circleCount, 0);           // swallowed by the seek, as before
  EXPECT_EQ(d.polylines[0].vx[2], 5.0);  // the circle's centre, as before
  EXPECT_EQ(d.polylineBulges[0], (CBulges{1, 2, 0}));
  EXPECT_EQ(d.polylineBulges[1], (CBulges{5}));  // not the 6 of a vertex it does not read
}

// The spline's control definition: flags, degree, knots, weights and control points,
// taken where the seeks pass over them and after the last seek.
TEST(DxfCurves, SplineControlDefinition) {
  CDxf d;
  LoadText(d,
           "0 SPLINE 8 s 100 AcDbSpline 70 12 71 2 72 6 73 3 74 0 42 1e-10 "
           "40 0 40 0 40 0 40 1 40 1 40 1 41 1 41 0.5 41 1 "
           "10 0 20 0 30 0 10 1 20 1 30 0 10 2 20 0 30 0 "
           "0 SPLINE 8 f 70 8 71 3 74 2 10 9 20 9 11 0 21 0 11 4 21 4 "
           "0 SPLINE 8 n 74 0 0 LINE 10 0 20 0 11 1 21 1");
  ASSERT_EQ(d.splineCount, 3);
  ASSERT_EQ(d.splineControls.size(), 3u);
  const CSplineControl& c = d.splineControls[0];
  EXPECT_EQ(c.flags, 12);
  EXPECT_EQ(c.degree, 2);
  EXPECT_EQ(c.knots, (std::vector<double>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(c.weights, (std::vector<double>{1, 0.5, 1}));
  EXPECT_EQ(c.ctrlX, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(c.ctrlY, (std::vector<double>{0, 1, 0}));
  // Fit points and control points: both kept (the fit points are what is drawn).
  EXPECT_EQ(d.splines[1].fitCount, 2);
  EXPECT_EQ(d.splineControls[1].ctrlX, (std::vector<double>{9}));
  EXPECT_TRUE(d.splineControls[2].ctrlX.empty());
  EXPECT_EQ(d.lineCount, 1);  // the LINE's 10/20 are no control points of the spline
}

// Counts that lie: the control definition grows from the pairs that are there, a 20
// without its 10 is nobody's y, and a spline without 74 watches no further than its end
// (its seek still runs on, as before).
TEST(DxfCurves, ControlCountsThatLie) {
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();  // the classic reading
  LoadText(d,
           "0 SPLINE 8 s 72 2000000000 73 2000000000 74 0 20 5 10 1 20 2 20 3 10 4 "
           "0 SPLINE 8 t 10 1 20 1 0 CIRCLE 40 1");
  ASSERT_EQ(d.splineCount, 2);
  EXPECT_EQ(d.circleCount, 0);  // swallowed by the second spline's 74 seek
  const CSplineControl& c = d.splineControls[0];
  EXPECT_EQ(c.ctrlX, (std::vector<double>{1, 4}));
  EXPECT_EQ(c.ctrlY, (std::vector<double>{2, 0}));
  EXPECT_EQ(d.splineControls[1].ctrlX, (std::vector<double>{1}));
  EXPECT_TRUE(c.knots.empty());
}

std::string LongPolyline(int n, int flags, bool bulges) {
  std::string t = "0 LWPOLYLINE 8 cam 90 " + std::to_string(n) + " 70 " + std::to_string(flags);
  for (int i = 0; i < n; ++i) {
    t += " 10 " + std::to_string(i) + " 20 " + std::to_string(i % 7);
    if (bulges) t += " 42 " + std::to_string(i + 1);
  }
  return t + " ";
}

// Splitting: pieces of at most 1024 vertices, each starting at the last vertex of the one
// before, same layer, flags 0, each with its own bulges; a closed outline's last piece
// ends at vertex 0 again, in a two-vertex piece of its own when it does not fit.
TEST(DxfCurves, LongPolylinesAreSplit) {
  struct Case {
    int n, flags;
    std::vector<int> counts;
  } cases[] = {
      {1024, 1, {1024}},  // fits: one record, closed as the file says
      {1025, 0, {1024, 2}},
      {2047, 0, {1024, 1024}},
      {2047, 1, {1024, 1024, 2}},  // vertex 0 does not fit the second piece
      {3000, 1, {1024, 1024, 955}},
      {1500, 3, {1024, 477}},  // flags 3 is not closed for LWPOLYLINE
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CDxf d;
    d.kinds = CDxfKinds::FixedFive();  // the classic reading
    LoadText(d, LongPolyline(c.n, c.flags, true) + "0 CIRCLE 8 after 40 1");
    ASSERT_EQ(d.polylineCount, static_cast<int>(c.counts.size()));
    EXPECT_EQ(d.LoadInfo().pass1Polylines, static_cast<int>(c.counts.size()));
    EXPECT_EQ(d.LoadInfo().DroppedTotal(), 0);
    ASSERT_EQ(d.polylineBulges.size(), c.counts.size());
    int start = 0;
    for (std::size_t p = 0; p < c.counts.size(); ++p) {
      const CPolyLine& r = d.polylines[p];
      ASSERT_EQ(r.vertexCount, c.counts[p]);
      EXPECT_EQ(r.layer, "cam");
      EXPECT_EQ(r.flags, c.counts.size() == 1 ? c.flags : 0);
      const CBulges& b = d.polylineBulges[p];
      ASSERT_EQ(b.size(), static_cast<std::size_t>(r.vertexCount));
      for (int k = 0; k < r.vertexCount; ++k) {
        const int v = (start + k) % c.n;
        ASSERT_EQ(r.vx[k], v) << p << " " << k;
        ASSERT_EQ(r.vy[k], v % 7);
        // A piece of a split outline has no closing segment; its last slot bends nothing.
        const bool last = k == r.vertexCount - 1 && c.counts.size() > 1;
        ASSERT_EQ(b[k], last ? 0.0 : v + 1.0) << p << " " << k;
      }
      start += r.vertexCount - 1;
    }
    ASSERT_EQ(d.circleCount, 1);
    EXPECT_EQ(d.circles[0].layer, "after");
  }
}

TEST(DxfCurves, LongSplinesAreSplitAtFitPoints) {
  std::string t = "0 SPLINE 8 s 74 300";
  for (int i = 0; i < 300; ++i) t += " 11 " + std::to_string(i) + " 21 " + std::to_string(-i);
  CDxf d;
  LoadText(d, t + " 0 SPLINE 8 u 74 2 11 0 21 0 11 1 21 1");
  ASSERT_EQ(d.splineCount, 4);  // 128 + 128 + 46, then the short one
  EXPECT_EQ(d.LoadInfo().pass1Splines, 4);
  const int counts[] = {128, 128, 46, 2};
  int start = 0;
  for (int p = 0; p < 3; ++p) {
    ASSERT_EQ(d.splines[p].fitCount, counts[p]);
    EXPECT_EQ(d.splines[p].layer, "s");
    for (int k = 0; k < counts[p]; ++k) ASSERT_EQ(d.splines[p].fitY[k], -(start + k));
    start += counts[p] - 1;
  }
  EXPECT_EQ(start, 299);
  EXPECT_EQ(d.splines[3].layer, "u");
}

// Where the seeks find a polyline's count or vertices outside it (a malformed entity),
// the first record takes its vertices as always, but vertices past its capacity that are
// not the entity's own make no piece: nothing is left out for want of room, the count
// is reported as one that says more than the entity holds, and the pairs after it are
// read as before.
TEST(DxfCurves, UnforeseenPiecesAreNotMadeAndTheCountIsReported) {
  // The first polyline has no 90 of its own: its seek takes the 2000 of a HATCH.
  std::string t = "0 LWPOLYLINE 8 a 0 HATCH 90 2000 70 0";
  for (int i = 0; i < 2000; ++i) t += " 10 " + std::to_string(i) + " 20 0";
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();  // the classic reading
  LoadText(d, t + " 0 CIRCLE 8 c 40 1");
  EXPECT_EQ(d.LoadInfo().pass1Polylines, 1);
  ASSERT_EQ(d.polylineCount, 1);
  EXPECT_EQ(d.polylines[0].vertexCount, 1024);
  EXPECT_EQ(d.LoadInfo().droppedPolylines, 0);
  EXPECT_EQ(d.LoadInfo().countsOverstated, 1);
  EXPECT_EQ(d.circleCount, 1);
}

// A count that says more than the entity holds sizes the table from what it holds, so a
// small file never asks for a huge table; past the end of the input no piece follows.
TEST(DxfCurves, LyingCountsInSmallFiles) {
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();  // the classic reading
  LoadText(d, "0 LWPOLYLINE 8 a 90 2000000000 70 1 10 1 20 2 10 3 20 4");
  EXPECT_EQ(d.LoadInfo().pass1Polylines, 1);
  ASSERT_EQ(d.polylineCount, 1);
  EXPECT_EQ(d.polylines[0].vertexCount, 1024);  // as before: the last pair repeats
  EXPECT_EQ(d.LoadInfo().DroppedTotal(), 0);
  LoadText(d, "0 SPLINE 8 a 74 2000000000 11 1 21 2 42 1e300");
  EXPECT_EQ(d.splineCount, 1);
  EXPECT_EQ(d.splines[0].fitCount, 128);
  // Bulges of 1e300 and of infinity are kept as given; the paint decides.
  LoadText(d, "0 LWPOLYLINE 8 a 90 2 70 0 10 0 20 0 42 1e300 10 1 20 1 42 1e999");
  ASSERT_EQ(d.polylineBulges.size(), 1u);
  EXPECT_EQ(d.polylineBulges[0][0], 1e300);
  EXPECT_EQ(d.polylineBulges[0][1], HUGE_VAL);
}

// The budget cuts the side data as it cuts the tables: a bend that finds no room is left
// out (the record stays, straight) and counted.
TEST(DxfCurves, SideDataWithinTheBudget) {
  CDxf::SetTableBudgetForTesting(2 * sizeof(CPolyLine) + 40);
  CDxf d;
  LoadText(d,
           "0 LWPOLYLINE 8 a 90 2 70 0 10 0 20 0 42 1 10 1 20 1 "
           "0 LWPOLYLINE 8 b 90 4 70 0 10 0 20 0 42 1 10 1 20 1 10 2 20 2 10 3 20 3");
  CDxf::SetTableBudgetForTesting(-1);
  ASSERT_EQ(d.polylineCount, 2);
  ASSERT_EQ(d.polylineBulges.size(), 2u);
  EXPECT_EQ(d.polylineBulges[0], (CBulges{1, 0}));  // 16 bytes fit
  EXPECT_TRUE(d.polylineBulges[1].empty());         // 32 more do not
  EXPECT_EQ(d.LoadInfo().droppedCurveData, 1);
  EXPECT_EQ(d.LoadInfo().DroppedTotal(), 0);
}

}  // namespace
