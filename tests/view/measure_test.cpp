// The measure tool's logic: pixels to drawing units, snapping, the measurement.
#include "view/Measure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/DefiningPoints.h"
#include "view_test_support.h"

using namespace viewtest;

// Follows a measurement from pointer to result. A client pixel becomes a drawing point through a
// CViewMapping, the snap may replace it with a defining point of theDrawing, Measure compares two
// such points, and CMeasureTool counts the clicks. The snap tests first size the tables with
// MakeTables and then fill the records, because SnapToDefiningPoint reads them from theDrawing.
class MeasureTest : public ViewTest {};

// The mapping turns y round: client y grows downwards, drawing y upwards. Pixel 450 in a client
// 600 high is therefore 150 above the bottom, and 100 above the origin once the offset of 50 is
// taken off.
TEST_F(MeasureTest, ClientPixelsAndDrawingUnitsMapBothWays) {
  const CViewMapping map{10.0, 100.0, 50.0, 600};  // 0.1 unit per pixel
  const CDrawingPoint p = ClientToDrawing(map, CPoint(200, 450));
  EXPECT_DOUBLE_EQ(p.x, 10.0);  // (200 - 100) * 10 / 100
  EXPECT_DOUBLE_EQ(p.y, 10.0);  // (600 - 450 - 50) * 10 / 100
  EXPECT_EQ(DrawingToClient(map, p), CPoint(200, 450));
  // The origin sits at the offsets.
  EXPECT_EQ(DrawingToClient(map, CDrawingPoint{0, 0}), CPoint(100, 550));
}

TEST_F(MeasureTest, ClicksSnapToTheNearestDefiningPointWithinTenPixels) {
  MakeTables(1, 0, 1, 1, 0);
  SetLine(0, 0, 0, 100, 50);
  SetArc(0, 200, 0, 10, 0, 90);  // ends (210, 0), (200, 10); centre (200, 0)
  SetCircle(0, 50, 25, 10, "pim");
  // With this mapping a drawing point (x, y) lands on pixel (x + 10, 490 - y). In the last case
  // the arc's centre is at (210, 490), 2 px from the pointer, and its end at (220, 490), 8 px
  // away; both are in reach and the nearer one wins.
  const CViewMapping map{100.0, 10.0, 10.0, 500};  // one unit per pixel
  const CLayerVisibility all;
  struct Case {
    CPoint pointer;
    bool snapped;
    // The expected point, or the pointer's own drawing position when nothing snaps: pixel (17,
    // 482) gives 17 - 10 = 7 and 490 - 482 = 8.
    double x, y;
  } cases[] = {
      {CPoint(13, 487), true, 0.0, 0.0},     // 3, 3 px from the line's start
      {CPoint(18, 490), true, 0.0, 0.0},     // 8 px away: within
      {CPoint(16, 482), true, 0.0, 0.0},     // 6, 8: exactly 10 px, closed
      {CPoint(17, 482), false, 7.0, 8.0},    // 7, 8: beyond 10 px
      {CPoint(60, 465), true, 50.0, 25.0},   // the circle's centre
      {CPoint(71, 465), true, 60.0, 25.0},   // its right quadrant, nearer than the centre
      {CPoint(212, 490), true, 200.0, 0.0},  // the arc's centre
  };
  for (const Case& c : cases) {
    const CSnap s = SnapToDefiningPoint(theDrawing, all, map, c.pointer);
    EXPECT_EQ(s.snapped, c.snapped) << c.pointer.x << "," << c.pointer.y;
    EXPECT_DOUBLE_EQ(s.at.x, c.x) << c.pointer.x << "," << c.pointer.y;
    EXPECT_DOUBLE_EQ(s.at.y, c.y) << c.pointer.x << "," << c.pointer.y;
  }
  // A hidden layer offers no point: the pointer stays where it is.
  CLayerVisibility hidden;
  hidden.SetHidden("pim", true);
  // The pointer is exactly on the hidden centre, so the coordinates come out the same with or
  // without a snap; only the flag tells the two apart.
  const CSnap s = SnapToDefiningPoint(theDrawing, hidden, map, CPoint(60, 465));
  EXPECT_FALSE(s.snapped);
  EXPECT_DOUBLE_EQ(s.at.x, 50.0);
}

// The snap passes far points over before mapping them; it must pick exactly what a
// plain scan over every defining point picks.
TEST_F(MeasureTest, QuickRejectionPicksWhatThePlainScanPicks) {
  MakeTables(60, 0, 40, 40, 0);
  // A fixed seed and unsigned arithmetic, which wraps by definition, make the sequence repeatable.
  unsigned seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) % 20000) / 100.0;  // 0 .. 200
  };
  for (int i = 0; i < 60; ++i) SetLine(i, next(), next(), next(), next());
  for (int i = 0; i < 40; ++i) SetArc(i, next(), next(), next() / 10, next() * 1.8, next() * 1.8);
  for (int i = 0; i < 40; ++i) SetCircle(i, next(), next(), next() / 10);
  const CLayerVisibility all;
  // The first mapping shows 200 units on 800 pixels, so nearly the whole drawing is in view. The
  // second shows only 24 units across, which leaves many points far outside for the quick
  // rejection to drop.
  for (const CViewMapping& map :
       {CViewMapping{25.0, 3.0, -7.0, 800}, CViewMapping{3.0, -900.0, -400.0, 600}}) {
    for (int py = 0; py < 800; py += 13) {
      for (int px = 0; px < 800; px += 11) {
        const CPoint pointer(px, py);
        // The plain scan: every defining point mapped, the nearest within the radius.
        double bestD2 = kSnapRadius * kSnapRadius;
        bool found = false;
        CDrawingPoint at = ClientToDrawing(map, pointer);
        auto offer = [&](double x, double y) {
          // Distances are taken to the whole pixel a point is drawn on, so equal distances are
          // common and the tie rule below matters.
          const CPoint s = map.P(x, y);
          const double dx = double(s.x) - px, dy = double(s.y) - py;
          const double d2 = dx * dx + dy * dy;
          // Among equally near points the first one offered stays. The second condition admits a
          // point at exactly the radius, d2 = 100, but only while nothing has been found.
          if (d2 < bestD2 || (!found && d2 == bestD2)) {
            bestD2 = d2;
            found = true;
            at = {x, y};
          }
        };
        view_detail::ForEachEntity(theDrawing,
                                   [&](view_detail::EntityKind, std::int32_t i, const auto& r) {
                                     view_detail::ForEachDefiningPoint(theDrawing, i, r, offer);
                                   });
        const CSnap s = SnapToDefiningPoint(theDrawing, all, map, pointer);
        ASSERT_EQ(s.snapped, found) << px << "," << py;
        ASSERT_EQ(s.at.x, at.x) << px << "," << py;
        ASSERT_EQ(s.at.y, at.y) << px << "," << py;
      }
    }
  }
}

TEST_F(MeasureTest, SnapIgnoresPointsThatAreNotNumbers) {
  MakeTables(1, 0, 0, 0, 0);
  // The other end maps to (50, 50), about 70 px from the pointer. If the NaN were turned into
  // pixel 0, this end would lie right under the pointer and snap.
  SetLine(0, std::nan(""), 0, 50, 50);
  const CViewMapping map{100.0, 0.0, 0.0, 100};
  const CSnap s = SnapToDefiningPoint(theDrawing, CLayerVisibility(), map, CPoint(0, 100));
  EXPECT_FALSE(s.snapped);
}

TEST_F(MeasureTest, DistanceDeltasAndAngle) {
  struct Case {
    CDrawingPoint a, b;
    double distance, dx, dy, angle;
  } cases[] = {
      {{0, 0}, {3, 4}, 5.0, 3.0, 4.0, 53.130102354155979},
      {{0, 0}, {-1, 0}, 1.0, -1.0, 0.0, 180.0},
      {{0, 0}, {0, -2}, 2.0, 0.0, -2.0, 270.0},
      {{5, 5}, {5, 5}, 0.0, 0.0, 0.0, 0.0},
  };
  // Angles run counter-clockwise from 0 up to 360, so straight down is 270 and not -90. Two equal
  // points have no direction and give 0.
  for (const Case& c : cases) {
    const CMeasurement m = Measure(c.a, c.b);
    EXPECT_DOUBLE_EQ(m.distance, c.distance);
    EXPECT_DOUBLE_EQ(m.dx, c.dx);
    EXPECT_DOUBLE_EQ(m.dy, c.dy);
    EXPECT_NEAR(m.angle, c.angle, 1e-12);
  }
  // The second argument selects both the unit's name and the number of decimals for lengths: 4
  // gives mm with three, 1 gives in with four. The angle keeps two decimals in both.
  EXPECT_EQ(MeasurementText(Measure({0, 0}, {3, 4}), 4),
            "Distance 5.000 mm   dx 3.000   dy 4.000   angle 53.13\u00b0");
  EXPECT_EQ(MeasurementText(Measure({0, 0}, {1, 0}), 1),
            "Distance 1.0000 in   dx 1.0000   dy 0.0000   angle 0.00\u00b0");
}

// Click returns how many points are held after it. The third click drops both old points and
// becomes point 0, and Stop empties the tool as well as switching it off.
TEST_F(MeasureTest, TwoClicksMakeAMeasurementAndAThirdStartsAgain) {
  CMeasureTool tool;
  EXPECT_EQ(tool.Click({1, 1}), 0);  // not active: ignored
  tool.Start();
  EXPECT_EQ(tool.Click({1, 1}), 1);
  EXPECT_EQ(tool.Click({2, 3}), 2);
  EXPECT_DOUBLE_EQ(tool.Point(1).y, 3.0);
  EXPECT_EQ(tool.Click({7, 7}), 1);
  EXPECT_DOUBLE_EQ(tool.Point(0).x, 7.0);
  tool.Stop();
  EXPECT_FALSE(tool.IsActive());
  EXPECT_EQ(tool.PointCount(), 0);
}
