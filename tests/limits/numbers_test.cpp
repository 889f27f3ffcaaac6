// Numbers at and past the edges of the double and 32-bit ranges, through the whole
// pipeline: the load, the fit, the raster paint, picking and navigation. Nothing may be
// undefined (the sanitizer build turns any undefined conversion into a failure), the
// scale stays positive and finite, and nothing hangs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "limits_support.h"

namespace limits {
namespace {

const double kInf = std::numeric_limits<double>::infinity();
const std::string k10kNines(10000, '9');
const std::string k10kDigits = "12345." + std::string(9995, '6');   // 10,000 characters
const std::string kTinyLong = "0." + std::string(9997, '0') + "1";  // 1e-9998

// Runs the events a user could make on whatever the load gave: moves and clicks over
// the window and far outside it, wheel steps both ways, bands, a pan, Esc, a double
// click. The scale is checked after every event. The events change the view state and
// the hover and selected flags; a paint depends on nothing else, so the picture is
// drawn once after each group of them, at the zoom they reached.
void Navigate(CPipeline& p) {
  const CPoint points[] = {{160, 100}, {-1, 5000}, {2147483647, -2147483647 - 1}};
  auto sound = [] { return CPipeline::ScaleSound(); };
  for (const CPoint& pt : points) {
    p.host.paint = false;
    p.view.OnMouseMove(0, pt);
    p.view.OnLButtonDown(0, pt);
    p.view.OnMouseMove(0, CPoint(pt.x / 2, pt.y / 2));
    p.view.OnLButtonUp(0, pt);
    for (int i = 0; i < 40; ++i) p.view.OnMouseWheel(0, 120, pt);
    ASSERT_TRUE(sound()) << g_scale;
    p.host.paint = true;
    p.host.RenderNow();
    p.host.paint = false;
    for (int i = 0; i < 80; ++i) p.view.OnMouseWheel(0, -120, pt);
    ASSERT_TRUE(sound()) << g_scale;
    p.view.OnRButtonDown(0, pt);
    p.view.OnMouseMove(0, CPoint(pt.x / 2 + 1, pt.y / 2 + 1));
    p.host.paint = true;
    p.view.OnRButtonUp(0, pt);
    ASSERT_TRUE(sound()) << g_scale;
  }
  MSG esc;
  esc.message = WM_KEYDOWN;
  esc.wParam = VK_ESCAPE;
  p.view.PreTranslateMessage(&esc);
  p.view.OnLButtonDblClk(0, CPoint(3, 3));
  p.view.OnLButtonUp(0, CPoint(3, 3));
  EXPECT_TRUE(sound()) << g_scale;
}

using NumbersTest = LimitsTest;

// The classic reading of the five kinds (their seeks run on across entities) while in scope.
struct ClassicReading {
  ClassicReading() { theDrawing.kinds = CDxfKinds::FixedFive(); }
  ~ClassicReading() { theDrawing.kinds = CDxfKinds::All(); }
  ClassicReading(const ClassicReading&) = delete;
  ClassicReading& operator=(const ClassicReading&) = delete;
};

// What the reader makes of each edge: beyond the double range the infinity atof gives,
// below it zero, no "nan"/"inf" words (they read as 0), integer counts saturated to
// 32 bits and then cut to the record's capacity.
TEST_F(NumbersTest, EdgesReadAsTheDecimalRulesSay) {
  const std::string text =
      "0 LINE 8 a 10 1e999 20 -1e999 11 1e-400 21 " + k10kNines +  // 1e10000
      " 0 LINE 8 b 10 " + k10kDigits + " 20 " + kTinyLong + " 11 -" + k10kNines + " 21 4.9e-324" +
      " 0 CIRCLE 8 c 10 nan 20 inf 40 -infinity" +
      " 0 ARC 8 d 10 NaN 20 INF 40 0x1p3 50 +.5 51 -." +
      " 0 SPLINE 8 e 74 -2147483649 0 SPLINE 8 f 74 99999999999999999999 11 1 21 2" +
      " 0 LWPOLYLINE 8 g 90 2147483648 70 -2147483649 10 1 20 2\n";
  const ClassicReading classic;
  CPipeline p;
  ASSERT_EQ(p.Open(Make("edges.dxf", text)), OpenResult::Opened);
  const CDxf& d = theDrawing;
  ASSERT_EQ(d.lineCount, 2);
  EXPECT_EQ(d.lines[0].x1, kInf);
  EXPECT_EQ(d.lines[0].y1, -kInf);
  EXPECT_EQ(d.lines[0].x2, 0.0);
  EXPECT_EQ(d.lines[0].y2, kInf);
  EXPECT_DOUBLE_EQ(d.lines[1].x1, 12345.0 + 2.0 / 3.0);
  EXPECT_EQ(d.lines[1].y1, 0.0);
  EXPECT_EQ(d.lines[1].x2, -kInf);
  EXPECT_EQ(d.lines[1].y2, 4.9e-324);  // the smallest subnormal still reads
  ASSERT_EQ(d.circleCount, 1);
  EXPECT_EQ(d.circles[0].cx, 0.0);
  EXPECT_EQ(d.circles[0].cy, 0.0);
  EXPECT_EQ(d.circles[0].radius, -0.0);
  ASSERT_EQ(d.arcCount, 1);
  EXPECT_EQ(d.arcs[0].cx, 0.0);
  EXPECT_EQ(d.arcs[0].radius, 0.0);  // no hexadecimal: "0x1p3" is the 0 before the x
  EXPECT_EQ(d.arcs[0].startAngle, 0.5);
  EXPECT_EQ(d.arcs[0].endAngle, 0.0);
  ASSERT_EQ(d.splineCount, 2);
  EXPECT_EQ(d.splines[0].fitCount, 0);
  EXPECT_EQ(d.splines[1].fitCount, CSpline::kMaxFitPoints);
  // The second spline's seeks for 128 and more fit points ran to the end of the input,
  // over the polyline, which is therefore not read.
  EXPECT_EQ(d.polylineCount, 0);
  EXPECT_EQ(d.LoadInfo().pass1Polylines, 1);

  p.host.RenderNow();
  EXPECT_TRUE(CPipeline::ScaleSound()) << g_scale;
  Navigate(p);
}

TEST_F(NumbersTest, PolylineAskingForTwoBillionVerticesStopsAtTheEnd) {
  const ClassicReading classic;
  CPipeline p;
  const std::string text = "0 LWPOLYLINE 8 g 90 2147483648 70 -2147483649 10 1 20 2 10 3 20 5\n";
  const ChildEnd end = RunWithWatchdog(60, [&] {
    ASSERT_EQ(p.Open(Make("many.dxf", text)), OpenResult::Opened);
    ASSERT_EQ(theDrawing.polylineCount, 1);
    const CPolyLine& r = theDrawing.polylines[0];
    EXPECT_EQ(r.vertexCount, CPolyLine::kMaxVertices);
    EXPECT_EQ(r.flags, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.vx[1], 3.0);
    EXPECT_EQ(r.vy[1], 5.0);
    EXPECT_EQ(r.vx[2], 0.0);  // vertices the file does not give are 0.0
    p.host.RenderNow();
    Navigate(p);
  });
  EXPECT_TRUE(end.Ok()) << Describe(end);
}

// Every kind with coordinates whose hundredths overflow, are infinite or are the
// largest finite values, in one drawing each: the pipeline survives all of them.
TEST_F(NumbersTest, EveryKindWithExtremeCoordinatesGoesThroughThePipeline) {
  const std::vector<std::string> values = {"1e999", "-1e999",     "1.7976931348623157e308",
                                           "1e306", "4.9e-324",   k10kNines,
                                           "nan",   "2147483648", "-21474836.49"};
  for (const std::string& a : values) {
    for (const std::string& b : {std::string("0"), a}) {
      const std::string text = "0 LINE 8 kalem 10 " + a + " 20 " + b + " 11 " + b + " 21 " + a +
                               " 0 ARC 8 pim 10 " + a + " 20 " + b + " 40 " + a + " 50 " + b +
                               " 51 " + a + " 0 CIRCLE 8 delgi1 10 " + b + " 20 " + a + " 40 " + a +
                               " 0 SPLINE 8 freze2 74 3 11 " + a + " 21 " + b + " 11 0 21 0 11 " +
                               b + " 21 " + a + " 0 LWPOLYLINE 8 freze1 90 3 70 1 10 " + a +
                               " 20 " + a + " 10 " + b + " 20 0 10 1 20 " + b + "\n";
      SCOPED_TRACE(a + " / " + b.substr(0, 20));
      const ChildEnd end = RunWithWatchdog(60, [&] {
        CPipeline p(160, 100);
        ASSERT_EQ(p.Open(Make("extreme.dxf", text)), OpenResult::Opened);
        ASSERT_EQ(theDrawing.lineCount + theDrawing.arcCount + theDrawing.circleCount +
                      theDrawing.splineCount + theDrawing.polylineCount,
                  5);
        p.host.RenderNow();
        ASSERT_TRUE(CPipeline::ScaleSound()) << g_scale;
        Navigate(p);
      });
      EXPECT_TRUE(end.Ok()) << Describe(end);
    }
  }
}

// The further kinds and the fields beside the five (bulges, control points, knots,
// weights, an ellipse's ratio and parameters) at the same edges: the curves they make are
// bounded whatever the zoom, and the pipeline survives all of them.
TEST_F(NumbersTest, FurtherKindsAndCurveFieldsWithExtremeValuesGoThroughThePipeline) {
  const std::vector<std::string> values = {"1e999", "-1e999",     "1.7976931348623157e308",
                                           "1e306", "4.9e-324",   k10kNines,
                                           "nan",   "2147483648", "-21474836.49"};
  for (const std::string& a : values) {
    for (const std::string& b : {std::string("0"), a}) {
      const std::string text =
          "0 ELLIPSE 8 kalem 10 " + a + " 20 " + b + " 11 " + a + " 21 " + b + " 40 " + a + " 41 " +
          b + " 42 " + a + " 0 POINT 8 pim 10 " + a + " 20 " + b +
          " 0 LWPOLYLINE 8 freze1 90 3 70 1 10 0 20 0 42 " + a + " 10 " + b + " 20 0 42 " + b +
          " 10 1 20 1 42 " + a + " 0 POLYLINE 8 delgi2 70 1 0 VERTEX 10 " + a + " 20 " + b +
          " 42 " + a + " 0 VERTEX 10 0 20 0 42 " + b + " 0 VERTEX 10 1 20 " + a +
          " 0 SEQEND 0 SPLINE 8 freze2 70 4 71 3 72 8 73 4 74 0 40 0 40 0 40 0 40 0 40 " + a +
          " 40 " + a + " 40 " + a + " 40 " + a + " 41 " + b + " 41 1 41 " + a + " 41 1 10 " + a +
          " 20 " + b + " 10 0 20 0 10 " + b + " 20 " + a + " 10 1 20 1\n";
      SCOPED_TRACE(a.substr(0, 20) + " / " + b.substr(0, 20));
      const ChildEnd end = RunWithWatchdog(60, [&] {
        CPipeline p(160, 100);
        ASSERT_EQ(p.Open(Make("further.dxf", text)), OpenResult::Opened);
        ASSERT_EQ(theDrawing.ellipseCount, 1);
        ASSERT_EQ(theDrawing.pointCount, 1);
        ASSERT_EQ(theDrawing.polylineCount, 1);
        ASSERT_EQ(theDrawing.polyline2dCount, 1);
        ASSERT_EQ(theDrawing.splineCount, 1);
        p.host.RenderNow();
        ASSERT_TRUE(CPipeline::ScaleSound()) << g_scale;
        Navigate(p);
      });
      EXPECT_TRUE(end.Ok()) << Describe(end);
    }
  }
}

// Drawings from a hundredth to the largest size the hundredths of the mapping hold
// (32 bits: +-21,474,836.47 units) fit: the whole box lands in the window, so the user
// sees the drawing rather than an empty screen.
TEST_F(NumbersTest, DrawingsUpToTheMappingsRangeFitIntoTheWindow) {
  for (const double e : {0.5, 1e3, 2.1e7}) {
    SCOPED_TRACE(e);
    CPipeline p(320, 200);
    char text[256];
    std::snprintf(text, sizeof text, "0 LINE 8 kalem 10 %.17g 20 %.17g 11 %.17g 21 %.17g\n", -e,
                  -e / 2, e, e / 2);
    ASSERT_EQ(p.Open(Make("far.dxf", text)), OpenResult::Opened);
    p.host.RenderNow();
    ASSERT_TRUE(CPipeline::ScaleSound());
    const CViewMapping map = CurrentMapping(200);
    const CLine& l = theDrawing.lines[0];
    for (const CPoint pt : {map.P(l.x1, l.y1), map.P(l.x2, l.y2)}) {
      EXPECT_GE(pt.x, 0);
      EXPECT_LE(pt.x, 320);
      EXPECT_GE(pt.y, 0);
      EXPECT_LE(pt.y, 200);
    }
    EXPECT_GT(p.host.LitPixels(), 300);  // the line across the window, and its markers
  }
}

}  // namespace
}  // namespace limits
