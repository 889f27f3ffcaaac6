// The paint, call by call: palette, per-kind mapping, markers, axes, band, order, and
// what every path out of it releases.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "view_test_support.h"

using namespace viewtest;
using Calls = std::vector<std::string>;

namespace {

// The calls of one phase of the paint: entities before the marker brush, markers
// between it and the gray pen, axes and band after.
Calls Phase(const Calls& calls, int phase) {
  auto brush = std::find(calls.begin(), calls.end(), "SelectBrush marker");
  auto gray = std::find(brush, calls.end(), "SelectPen gray");
  if (phase == 0) return Calls(calls.begin(), brush);
  if (phase == 1) return brush == calls.end() ? Calls() : Calls(brush + 2, gray);
  return Calls(gray, calls.end());
}

int CountPrefix(const Calls& calls, const std::string& prefix) {
  return static_cast<int>(std::count_if(
      calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

class PaintTest : public ViewTest {
 protected:
  CKorvaneView view;
};

TEST_F(PaintTest, WholePaintInItsOrder) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 0, 0, 10, 2, "pim");
  theDrawing.fitted = 0;  // the first paint after a load: 5.0, offsets (0, 30)
  view.m_bBanding = 1;
  g_bandStart = CPoint(10, 20);
  g_bandEnd = CPoint(110, 70);
  const Calls expected = {
      "SelectPen 3",        "MoveTo 0 70",           "LineTo 200 30",  // the line
      "SelectBrush marker", "SelectPen 2",                             // markers
      "Ellipse -4 66 4 74", "Ellipse 196 26 204 34",                   //
      "SelectPen gray",     "MoveTo 2000 70",        "LineTo 0 70",    // axes
      "LineTo 0 -1930",                                                //
      "MoveTo 10 20",       "LineTo 110 20",         "LineTo 110 70",  // band
      "LineTo 10 70",       "LineTo 10 20",                            //
      "BitBlt 0 0 200 100"};
  EXPECT_EQ(PaintCalls(view, 200, 100), expected);
  view.m_bBanding = 2;  // only the value 1 draws the band
  EXPECT_EQ(CountPrefix(PaintCalls(view, 200, 100), "MoveTo 10 20"), 0);
}

TEST_F(PaintTest, EmptyDrawingPaintsOnlyTheAxes) {
  SetView(100.0, 50, 40);
  EXPECT_EQ(PaintCalls(view, 400, 300),
            (Calls{"SelectBrush marker", "SelectPen 2", "SelectPen gray", "MoveTo 150 260",
                   "LineTo 50 260", "LineTo 50 160", "BitBlt 0 0 400 300"}));
  SetView(3.0, 50, 40);
  EXPECT_EQ(Phase(PaintCalls(view, 400, 300), 2),
            (Calls{"SelectPen gray", "MoveTo 3383 260", "LineTo 50 260", "LineTo 50 -3073",
                   "BitBlt 0 0 400 300"}));
}

TEST_F(PaintTest, HundredthsKeepTheirFractionOnlyBelowAHundredthAPixel) {
  // Every value the paint truncates to whole hundredths sits at 500.75 hundredths in x.
  // While g_scale >= 1 that is 500 hundredths; below 1 the fraction stays, so 500.75 /
  // 0.999 = 501.25 lands in column 501 where 500 / 0.999 = 500.5 would give 500. Circles
  // were never truncated: their calls move with the scale alone.
  MakeTables(1, 1, 1, 1, 1);
  SetLine(0, 5.0075, 0, 6.0075, 0);
  SetPolyline(0, {{5.0075, 0}, {6.0075, 0}}, 0);
  SetArc(0, 5.0075, 0, 1, 0, 90);
  SetCircle(0, 5.0075, 0, 1);
  SetSpline(0, {{5.0075, 0}, {6.0075, 0}});
  struct Case {
    double scale;
    Calls entities;  // without the pens and the spline's curve
    Calls firstMarkers;
  } cases[] = {
      {1.0,
       {"MoveTo 500 100", "LineTo 600 100", "MoveTo 500 100", "LineTo 600 100",
        "Arc 400 200 600 0 600 100 500 0", "Arc 400 200 600 0 400 200 400 200"},
       {"Ellipse 496 96 504 104", "Ellipse 596 96 604 104", "Ellipse 496 96 504 104"}},
      {0.999,
       {"MoveTo 501 100", "LineTo 601 100", "MoveTo 501 100", "LineTo 601 100",
        "Arc 401 200 601 0 601 100 501 0", "Arc 401 200 601 0 401 200 401 200"},
       {"Ellipse 497 96 505 104", "Ellipse 597 96 605 104", "Ellipse 497 96 505 104"}},
  };
  for (const Case& c : cases) {
    SetView(c.scale, 0, 0);
    const Calls calls = PaintCalls(view, 800, 100);
    Calls entities;
    for (const std::string& call : Phase(calls, 0))
      if (call.rfind("SelectPen", 0) != 0 && entities.size() < 6) entities.push_back(call);
    EXPECT_EQ(entities, c.entities) << c.scale;
    const Calls markers = Phase(calls, 1);
    EXPECT_EQ(Calls(markers.begin(), markers.begin() + 3), c.firstMarkers) << c.scale;
    // The spline's fit point markers (after the line's 2, the polyline's 2, the arc's 2
    // and the circle's 5) follow the same rule; its curve points are whole hundredths.
    EXPECT_EQ(markers[11], c.firstMarkers[0]) << c.scale;
  }

  // The example of a line end and a circle centre at x = 0.0199 and g_scale 0.5: the
  // line end no longer drops to trunc(1.99) = 1 first, so both land in column 3.
  MakeTables(1, 0, 0, 1, 0);
  SetLine(0, 0.0199, 0, 1, 0);
  SetCircle(0, 0.0199, 0, 0);
  SetView(0.5, 0, 0);
  const Calls calls = PaintCalls(view, 400, 100);
  EXPECT_EQ(calls[1], "MoveTo 3 100");                   // 1.99 / 0.5 = 3.98
  EXPECT_EQ(Phase(calls, 1)[2], "Ellipse -1 96 7 104");  // 1.99 / 0.5 = 3.98: column 3
  SetView(1.0, 0, 0);
  EXPECT_EQ(PaintCalls(view, 400, 100)[1], "MoveTo 1 100");  // trunc(1.99) = 1 at 1.0
}

TEST_F(PaintTest, ArcCallAndItsMarkers) {
  MakeTables(0, 0, 1, 0, 0);
  SetArc(0, 0, 0, 10, 0, 90);
  SetView(100.0, 200, 200);
  const Calls calls = PaintCalls(view, 400, 400);
  EXPECT_EQ(Phase(calls, 0), (Calls{"SelectPen 1", "Arc 190 210 210 190 210 200 200 190"}));
  EXPECT_EQ(Phase(calls, 1), (Calls{"Ellipse 206 196 214 204", "Ellipse 196 186 204 194"}));
}

TEST_F(PaintTest, ArcWithCoincidingEndsIsAWholeCircle) {
  MakeTables(0, 0, 2, 0, 0);
  SetArc(0, 0, 0, 10, 0, 360);
  SetArc(1, 0, 0, 10, 30, 30);
  SetView(100.0, 200, 200);
  const Calls entities = Phase(PaintCalls(view, 400, 400), 0);
  EXPECT_EQ(entities[1], "Arc 190 210 210 190 210 200 210 200");
  EXPECT_EQ(entities[3], "Arc 190 210 210 190 208 196 208 196");
}

TEST_F(PaintTest, CircleCallAndItsFiveMarkers) {
  MakeTables(0, 0, 0, 1, 0);
  SetCircle(0, 1, 2, 0.5);
  SetView(1.0, 10, 20);
  const Calls calls = PaintCalls(view, 800, 600);
  EXPECT_EQ(Phase(calls, 0), (Calls{"SelectPen 1", "Arc 60 430 160 330 60 430 60 430"}));
  EXPECT_EQ(Phase(calls, 1),
            (Calls{"Ellipse 106 376 114 384", "Ellipse 56 376 64 384", "Ellipse 106 326 114 334",
                   "Ellipse 156 376 164 384", "Ellipse 106 426 114 434"}));
}

TEST_F(PaintTest, PenByLayerAndWhiteForHoverOrSelection) {
  struct Case {
    const char* layer;
    BYTE hover, selected;
    Calls pens;
  } cases[] = {
      {"kalem", 0, 0, {"SelectPen 2"}},
      {"Kalem", 0, 0, {"SelectPen 1"}},
      {"KALEM", 0, 0, {"SelectPen 1"}},
      {"kalem ", 0, 0, {"SelectPen 1"}},
      {"0", 0, 0, {"SelectPen 1"}},
      {"delgi1", 0, 0, {"SelectPen 4"}},
      {"delgi2", 0, 0, {"SelectPen 5"}},
      {"delgi3", 0, 0, {"SelectPen 6"}},
      {"freze1", 0, 0, {"SelectPen 7"}},
      {"freze2", 0, 0, {"SelectPen 8"}},
      {"pim", 0, 0, {"SelectPen 3"}},
      {"pim", 1, 0, {"SelectPen 3", "SelectPen white"}},
      {"pim", 0, 1, {"SelectPen 3", "SelectPen white"}},
      {"pim", 1, 1, {"SelectPen 3", "SelectPen white"}},
      {"pim", 2, 0, {"SelectPen 3"}},
      {"pim", 0, 2, {"SelectPen 3"}},
  };
  for (const Case& c : cases) {
    MakeTables(1, 0, 0, 0, 0);
    SetLine(0, 0, 0, 1, 1, c.layer);
    theDrawing.lines[0].hover = c.hover;
    theDrawing.lines[0].selected = c.selected;
    SetView(100.0, 0, 0);
    Calls pens;
    for (const std::string& call : Phase(PaintCalls(view, 100, 100), 0))
      if (call.rfind("SelectPen", 0) == 0) pens.push_back(call);
    EXPECT_EQ(pens, c.pens) << c.layer << " " << int(c.hover) << int(c.selected);
  }
}

TEST_F(PaintTest, EveryKindSelectsItsOwnPen) {
  MakeTables(1, 1, 1, 1, 1);
  SetLine(0, 0, 0, 1, 1, "kalem");
  SetPolyline(0, {{0, 0}, {1, 0}}, 0, "pim");
  SetArc(0, 0, 0, 1, 0, 90, "delgi1");
  SetCircle(0, 0, 0, 1, "delgi2");
  SetSpline(0, {{0, 0}, {1, 1}}, "freze2");
  theDrawing.splines[0].selected = 1;
  SetView(100.0, 0, 0);
  Calls pens;
  for (const std::string& call : PaintCalls(view, 100, 100))
    if (call.rfind("Select", 0) == 0) pens.push_back(call);
  EXPECT_EQ(pens,
            (Calls{"SelectPen 2", "SelectPen 3", "SelectPen 4", "SelectPen 5", "SelectPen 8",
                   "SelectPen white", "SelectBrush marker", "SelectPen 2", "SelectPen gray"}));
}

TEST_F(PaintTest, OnlyFlagsOneClosesAPolyline) {
  for (int flags : {1, 0, 129, 2, -1}) {
    MakeTables(0, 1, 0, 0, 0);
    SetPolyline(0, {{0, 0}, {1, 0}, {1, 1}}, flags);
    SetView(10.0, 0, 0);
    const Calls calls = PaintCalls(view, 100, 100);
    const Calls expected =
        flags == 1
            ? Calls{"SelectPen 1", "MoveTo 0 100", "LineTo 10 100", "LineTo 10 90", "LineTo 0 100"}
            : Calls{"SelectPen 1", "MoveTo 0 100", "LineTo 10 100", "LineTo 10 90"};
    EXPECT_EQ(Phase(calls, 0), expected) << flags;
    EXPECT_EQ(Phase(calls, 1).size(), 3u) << flags;  // a closed outline gets no extra marker
  }
}

TEST_F(PaintTest, PolylineOfOneVertexOrNone) {
  MakeTables(0, 2, 0, 0, 0);
  SetPolyline(0, {{1, 1}}, 0);
  theDrawing.polylines[1].vertexCount = 0;  // no vertex: the pen only, nothing to draw
  theDrawing.polylines[1].flags = 1;
  SetView(10.0, 0, 0);
  const Calls calls = PaintCalls(view, 100, 100);
  EXPECT_EQ(Phase(calls, 0), (Calls{"SelectPen 1", "MoveTo 10 90", "SelectPen 1"}));
  EXPECT_EQ(Phase(calls, 1), (Calls{"Ellipse 6 86 14 94"}));
}

TEST_F(PaintTest, SplineCurveStartsFromTheFloatCopyMarkerFromTheDouble) {
  MakeTables(0, 0, 0, 0, 1);
  SetSpline(0, {{0.029999999, 0}, {5, 0}});
  SetView(1.0, 0, 0);
  const Calls calls = PaintCalls(view, 800, 100);
  const Calls entities = Phase(calls, 0);
  ASSERT_GE(entities.size(), 3u);
  EXPECT_EQ(entities[1], "MoveTo 3 100");                // 2.9999999f is 3.0
  EXPECT_EQ(Phase(calls, 1)[0], "Ellipse -2 96 6 104");  // trunc(2.9999999) = 2
  EXPECT_EQ(entities.back(), "LineTo 500 100");
}

TEST_F(PaintTest, SplineSamplesFinerOnlyWhereAStepWouldSpanMoreThanEightPixels) {
  // The curve's points as the classic interpolation yields them, and as the paint takes
  // them for a scale; the paint maps each through the view.
  const std::vector<std::pair<double, double>> fit = {{0, 0}, {3, 2}, {7, -1}, {10, 4}};
  auto points = [&](double scale, bool classic) {
    float xs[4], ys[4];
    for (int k = 0; k < 4; ++k) {
      xs[k] = static_cast<float>(fit[k].first * 100.0);
      ys[k] = static_cast<float>(fit[k].second * 100.0);
    }
    CSplineCurve curve(xs, ys, 4);
    curve.ComputeTangents();
    std::vector<SplinePoint> out(CKorvaneView::kSplineBufferPoints);
    std::int32_t n = 0;
    if (classic)
      curve.GeneratePoints(out.data(), &n, CKorvaneView::kSplineBufferPoints);
    else
      curve.GeneratePointsForScale(out.data(), &n, CKorvaneView::kSplineBufferPoints, scale);
    out.resize(n);
    return out;
  };
  for (double scale : {100.0, 25.0, 10.0, 1.0, 0.999, 0.01}) {
    MakeTables(0, 0, 0, 0, 1);
    SetSpline(0, fit);
    SetView(scale, 5, 500);
    const Calls entities = Phase(PaintCalls(view, 1000, 1000), 0);
    const std::vector<SplinePoint> pts = points(scale, false);
    ASSERT_EQ(entities.size(), pts.size() + 1) << scale;  // the pen, then one call a point
    const CViewMapping map = CurrentMapping(1000);
    for (std::size_t k = 0; k < pts.size(); ++k) {
      const std::string want = std::string(k == 0 ? "MoveTo " : "LineTo ") +
                               std::to_string(map.X(pts[k].x)) + " " +
                               std::to_string(map.Y(pts[k].y));
      ASSERT_EQ(entities[k + 1], want) << scale << " point " << k;
    }
    const std::vector<SplinePoint> classic = points(scale, true);
    if (scale >= 25.0) {
      // At a hundredth a pixel and coarser, exactly the classic curve.
      ASSERT_EQ(pts.size(), classic.size());
      for (std::size_t k = 0; k < pts.size(); ++k) {
        EXPECT_EQ(pts[k].x, classic[k].x);
        EXPECT_EQ(pts[k].y, classic[k].y);
      }
    } else {
      EXPECT_GT(pts.size(), classic.size()) << scale;  // finer than the classic curve
    }
  }
}

TEST_F(PaintTest, SplineOfFewerThanTwoFitPointsDrawsOnlyItsMarkers) {
  MakeTables(0, 0, 0, 0, 2);
  SetSpline(0, {{1, 1}});
  SetSpline(1, {});
  SetView(10.0, 0, 0);
  const Calls calls = PaintCalls(view, 100, 100);
  EXPECT_EQ(Phase(calls, 0), (Calls{"SelectPen 1", "SelectPen 1"}));
  EXPECT_EQ(Phase(calls, 1), (Calls{"Ellipse 6 86 14 94"}));
}

TEST_F(PaintTest, SplineRunStopsAtTheEndOfTheBuffer) {
  // About one point per drawing unit: 200,000 units would need far more than 65,535.
  MakeTables(0, 0, 0, 0, 2);
  SetSpline(0, {{0, 0}, {200000, 0}});
  SetSpline(1, {{0, 0}, {3, 0}});  // the next spline starts its own run from 0
  SetView(100000.0, 0, 0);
  const Calls entities = Phase(PaintCalls(view, 100, 100), 0);
  const auto second = std::find(entities.begin() + 1, entities.end(), "SelectPen 1");
  ASSERT_NE(second, entities.end());
  EXPECT_EQ(CountPrefix(Calls(entities.begin(), second), "LineTo"),
            CKorvaneView::kSplineBufferPoints - 1);
  EXPECT_EQ(CountPrefix(Calls(second, entities.end()), "MoveTo"), 1);
}

TEST_F(PaintTest, TheCopyIsTheOnlyCallOnTheTarget) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 0, 0, 10, 2);
  SetView(5.0, 0, 30);
  std::vector<CDCRecord> records;
  PaintCalls(view, 200, 100, &records);
  int onTarget = 0;
  for (const CDCRecord& r : records) {
    if (r.offScreen) continue;
    ++onTarget;
    if (r.op == DCOp::CreateCompatible || r.op == DCOp::CreateBitmap) continue;
    EXPECT_EQ(r.op, DCOp::BitBlt);
    EXPECT_EQ(r.args[4], 0);  // from the image's top left corner
    EXPECT_EQ(r.args[5], 0);
    EXPECT_EQ(static_cast<std::uint32_t>(r.args[6]), SRCCOPY);
    EXPECT_GT(r.args[7], 0);  // from the off-screen device
  }
  EXPECT_EQ(onTarget, 3);  // the off-screen device and image made from it, and the copy
  EXPECT_EQ(records.back().op, DCOp::Delete);
}

TEST_F(PaintTest, ReleasesEverythingOnEveryPathOut) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 0, 0, 10, 2);
  theDrawing.fitted = 0;
  CTestHost host(&view, 200, 100);
  auto paint = [&](CallLog& log) {
    CLogDevice target(&log, true);
    CDC dc(&target);
    view.OnDraw(&dc);
  };

  // The off-screen context cannot be made: the target stays untouched, the fit is done.
  CallLog noContext;
  noContext.failCompatible = true;
  paint(noContext);
  EXPECT_EQ(noContext.targetCalls + noContext.offScreenCalls, 0);
  EXPECT_EQ(theDrawing.fitted, 1);
  EXPECT_EQ(g_scale, 5.0);

  // The image cannot be made: the context made for it is deleted again.
  CallLog noImage;
  noImage.failBitmap = true;
  paint(noImage);
  EXPECT_EQ(noImage.targetCalls + noImage.offScreenCalls, 0);
  EXPECT_EQ(noImage.liveDevices, 0);

  // A normal paint releases its image and its context; every pen is solid and thin.
  CallLog normal;
  paint(normal);
  EXPECT_EQ(normal.targetCalls, 1);
  EXPECT_GT(normal.offScreenCalls, 0);
  EXPECT_EQ(normal.liveDevices, 0);
  EXPECT_EQ(normal.liveBitmaps, 0);
  EXPECT_EQ(normal.pensNotSolidOrThin, 0);

  // A window of no size makes no image: the same release path.
  host.Resize(0, 50);
  CallLog empty;
  paint(empty);
  EXPECT_EQ(empty.targetCalls, 0);
  EXPECT_EQ(empty.liveDevices, 0);

  // No target at all is the same as a context that cannot be made.
  view.OnDraw(nullptr);
}

TEST_F(PaintTest, ExtremeCoordinatesSaturate) {
  MakeTables(2, 0, 1, 1, 1);
  SetLine(0, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(), 5);
  SetLine(1, 1e12, 1e12, -1e12, -1e12);
  SetArc(0, 1e200, 0, 1e300, 0, 90);
  SetCircle(0, -1e300, 1e300, 1e300);
  SetSpline(0, {{1e300, 1e300}, {-1e300, 0}, {std::numeric_limits<double>::infinity(), 0}});
  SetView(1e-300, 2147483647, -2147483647 - 1);
  const Calls calls = PaintCalls(view, 100, 100);
  EXPECT_EQ(calls[1], "MoveTo 2147483647 2147483647");
  EXPECT_EQ(calls[2], "LineTo 2147483647 -2147483547");  // NaN maps through 0
  EXPECT_EQ(calls.back(), "BitBlt 0 0 100 100");
}

}  // namespace
