// The paint's options: which markers show, and layers left out of the paint, the hover
// and the selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/ViewRecords.h"
#include "view_test_support.h"

using namespace viewtest;
using Calls = std::vector<std::string>;

namespace {

// The marker disc around a centre, as the trace prints it.
std::string Disc(int x, int y) {
  return "Ellipse " + std::to_string(x - 4) + " " + std::to_string(y - 4) + " " +
         std::to_string(x + 4) + " " + std::to_string(y + 4);
}

// The paint split at the marker brush: entities before it, marker discs after it.
struct Split {
  Calls entities, markers, rest;
};
Split SplitPaint(const Calls& calls) {
  Split s;
  int phase = 0;
  for (const std::string& c : calls) {
    if (c == "SelectBrush marker") {
      phase = 1;
      continue;
    }
    if (phase == 1 && c == "SelectPen gray") phase = 2;
    if (phase == 1 && c == "SelectPen 2") continue;
    (phase == 0 ? s.entities : phase == 1 ? s.markers : s.rest).push_back(c);
  }
  return s;
}

class PaintOptionsTest : public ViewTest {
 protected:
  CKorvaneView view;
};

TEST_F(PaintOptionsTest, MarkersOnAllOnTheChosenOrOnNoEntities) {
  // g_scale 10: ten pixels a drawing unit, rows from the bottom of a 100-pixel window.
  MakeTables(1, 0, 1, 1, 1, 0, 0, 1);
  SetLine(0, 0, 0, 1, 0, "pim");
  theDrawing.lines[0].hover = 1;
  SetArc(0, 3, 3, 1, 0, 90);  // neither flag
  SetCircle(0, 5, 5, 1);
  theDrawing.circles[0].selected = 1;
  SetSpline(0, {{1, 1}, {2, 2}});
  theDrawing.splines[0].hover = 2;  // only the value 1 counts
  SetPoint(0, 7, 7);
  theDrawing.points[0].selected = 1;
  SetView(10.0, 0, 0);

  const Calls line = {Disc(0, 100), Disc(10, 100)};
  const Calls arc = {Disc(40, 70), Disc(30, 60)};
  const Calls circle = {Disc(50, 50), Disc(40, 50), Disc(50, 40), Disc(60, 50), Disc(50, 60)};
  const Calls spline = {Disc(10, 90), Disc(20, 80)};
  const Calls point = {Disc(70, 30)};
  auto join = [](std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  struct Case {
    MarkerMode mode;
    Calls markers;
  } cases[] = {
      {MarkerMode::All, join({line, arc, circle, spline, point})},
      {MarkerMode::Selected, join({line, circle, point})},
      {MarkerMode::None, {}},
  };
  const Split all = SplitPaint(PaintCalls(view, 100, 100));
  for (const Case& c : cases) {
    view.SetMarkerMode(c.mode);
    const Split got = SplitPaint(PaintCalls(view, 100, 100));
    EXPECT_EQ(got.markers, c.markers) << MarkerModeName(c.mode);
    // The entities' pens and calls, and what follows the markers, stay as they are.
    EXPECT_EQ(got.entities, all.entities) << MarkerModeName(c.mode);
    EXPECT_EQ(got.rest, all.rest) << MarkerModeName(c.mode);
  }
  // Picking still uses every defining point, whatever is drawn.
  view.SetMarkerMode(MarkerMode::None);
  CTestHost host(&view, 100, 100);
  view.HoverTest(CPoint(40, 70));
  EXPECT_EQ(theDrawing.arcs[0].hover, 1);
}

TEST_F(PaintOptionsTest, MarkerModeNamesReadBack) {
  for (MarkerMode m : {MarkerMode::All, MarkerMode::Selected, MarkerMode::None}) {
    MarkerMode back = MarkerMode::All;
    EXPECT_TRUE(ParseMarkerMode(MarkerModeName(m), &back));
    EXPECT_EQ(back, m);
  }
  MarkerMode untouched = MarkerMode::None;
  for (const char* bad : {"", "All", "hovered", "all ", "none\n"})
    EXPECT_FALSE(ParseMarkerMode(bad, &untouched)) << bad;
  EXPECT_EQ(untouched, MarkerMode::None);
}

// One entity of every kind on layer "pim" at (1, 1), and a "kalem" line elsewhere.
void EveryKindOnPimAndAKalemLine() {
  MakeTables(2, 1, 1, 1, 1, 1, 1, 1);
  SetLine(0, 1, 1, 2, 1, "pim");
  SetLine(1, 5, 5, 6, 5, "kalem");
  SetPolyline(0, {{1, 1}, {2, 2}}, 0, "pim");
  SetArc(0, 0, 1, 1, 0, 90, "pim");
  SetCircle(0, 1, 1, 0.5, "pim");
  SetSpline(0, {{1, 1}, {2, 3}}, "pim");
  SetEllipse(0, 1, 1, 0.5, 0, 0.5, 0, 0, "pim");
  SetPolyline2D(0, {{1, 1}, {2, 0}}, 1, "pim");
  SetPoint(0, 1, 1, "pim");
}

TEST_F(PaintOptionsTest, AHiddenLayerIsNeitherDrawnNorHoveredNorSelected) {
  // The paint with "pim" hidden is the paint of the drawing without its pim entities.
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 5, 5, 6, 5, "kalem");
  SetView(10.0, 0, 0);
  const Calls onlyKalem = PaintCalls(view, 100, 100);

  EveryKindOnPimAndAKalemLine();
  SetView(10.0, 0, 0);
  const Calls everything = PaintCalls(view, 100, 100);
  view.LayerVisibility().SetHidden("pim", true);
  EXPECT_EQ(PaintCalls(view, 100, 100), onlyKalem);

  // The pointer on all the pim entities' points finds none of them; a flag set before
  // the layer was hidden is cleared by the next hover test.
  CTestHost host(&view, 100, 100);
  theDrawing.ellipses[0].hover = 1;
  view.OnMouseMove(0, CPoint(10, 90));
  view.OnLButtonDown(0, CPoint(10, 90));
  view.OnLButtonUp(0, CPoint(10, 90));
  int flagged = 0;
  view_detail::ForEachRecord([&](const auto& r) { flagged += r.hover + r.selected; });
  EXPECT_EQ(flagged, 0);
  // The kalem line is still found.
  view.OnMouseMove(0, CPoint(50, 50));
  EXPECT_EQ(theDrawing.lines[1].hover, 1);

  // Names compare byte for byte; shown again, everything is as before.
  view.LayerVisibility().ShowAll();
  view.LayerVisibility().SetHidden("PIM", true);
  theDrawing.lines[1].hover = 0;
  EXPECT_EQ(PaintCalls(view, 100, 100), everything);
  view.LayerVisibility().SetHidden("PIM", false);
  EXPECT_FALSE(view.LayerVisibility().AnyHidden());
  CTestHost again(&view, 100, 100);  // the paints above attached windows of their own
  view.OnMouseMove(0, CPoint(10, 90));
  int hovered = 0;
  view_detail::ForEachRecord([&](const auto& r) { hovered += r.hover; });
  EXPECT_EQ(hovered, 8);  // every pim entity offers a point at (1, 1)
}

}  // namespace
