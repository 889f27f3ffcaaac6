// The As drawn style: the palette, what the file's tables make of an entity's pen, the
// paint of the fixtures in pixels (colours through nested and mirrored references, the
// highlight, layer states in both styles, dashes), and bad tables that still draw
// something defined.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "framework/RasterDC.h"
#include "tests/drawing/dxf_test_file.h"
#include "view/style/Aci.h"
#include "view/style/DrawnStyle.h"
#include "view/style/LayerStates.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

std::uint32_t Px(COLORREF c) { return CRasterDevice::ToRgb(c); }

TEST(AciPalette, StandardColours) {
  struct Case {
    int index;
    COLORREF rgb;
  } cases[] = {
      {1, RGB(255, 0, 0)},
      {2, RGB(255, 255, 0)},
      {3, RGB(0, 255, 0)},
      {4, RGB(0, 255, 255)},
      {5, RGB(0, 0, 255)},
      {6, RGB(255, 0, 255)},
      {7, RGB(255, 255, 255)},
      {8, RGB(128, 128, 128)},
      {9, RGB(192, 192, 192)},
      {10, RGB(255, 0, 0)},
      {11, RGB(255, 170, 170)},
      {12, RGB(189, 0, 0)},
      {40, RGB(255, 191, 0)},
      {90, RGB(0, 255, 0)},
      {170, RGB(0, 0, 255)},
      {250, RGB(51, 51, 51)},
      {255, RGB(255, 255, 255)},
      // No indexed colour: white.
      {0, RGB(255, 255, 255)},
      {256, RGB(255, 255, 255)},
      {9999, RGB(255, 255, 255)},
      {-1, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(style::AciColor(c.index), c.rgb) << c.index;
}

TEST(DrawnStyle, PensFromTheTables) {
  CDxf d;
  d.ltScale = 2.0;
  d.lwDefault = 30;
  CLayerEntry red;
  red.name = "Red";
  red.color = 1;
  red.linetype = "dashed";
  red.lineweight = 50;
  CLayerEntry orange;
  orange.name = "ORANGE";
  orange.trueColor = 0xFF8000;
  CLayerEntry twice = red;  // a name written twice: the first counts
  twice.name = "RED";
  twice.color = 5;
  d.layerTable = {red, orange, twice};
  CLinetypeEntry dashed;
  dashed.name = "DASHED";
  dashed.elements = {0.5, -0.25};
  d.linetypes = {dashed};
  style::CDrawnStyle s;
  s.Build(d);
  const style::CLinePattern* dash = s.Pattern("Dashed");
  ASSERT_NE(dash, nullptr);
  EXPECT_DOUBLE_EQ(dash->repeat, 0.75);

  auto st = [](int color, int trueColor = -1, std::string lt = "", float scale = 1.0f,
               int lw = -1) {
    CEntityStyle e;
    e.color = color;
    e.trueColor = trueColor;
    e.linetype = std::move(lt);
    e.linetypeScale = scale;
    e.lineweight = static_cast<std::int16_t>(lw);
    return e;
  };
  const style::CEntityPen block{RGB(1, 2, 3), dash, 7.0, 99};
  const std::int32_t highlight = 0x3399FF;  // the highlight's colour as a true colour
  struct Case {
    const char* what;
    CEntityStyle e;
    const char* layer;
    const style::CEntityPen* byBlock;
    style::CEntityPen pen;
  } cases[] = {
      {"BYLAYER takes the layer's colour, linetype and weight, any letter case",
       st(256),
       "red",
       nullptr,
       {RGB(255, 0, 0), dash, 2.0, 50}},
      {"a layer's true colour", st(256), "orange", nullptr, {RGB(255, 128, 0), nullptr, 1.0, 30}},
      {"an unknown layer is white, solid, the default weight",
       st(256),
       "nowhere",
       nullptr,
       {RGB(255, 255, 255), nullptr, 1.0, 30}},
      {"an index of its own", st(3), "red", nullptr, {RGB(0, 255, 0), dash, 2.0, 50}},
      {"420 wins over 62", st(3, 0x123456), "red", nullptr, {RGB(0x12, 0x34, 0x56), dash, 2.0, 50}},
      {"BYBLOCK on the top level: white, solid, the default weight",
       st(0, -1, "BYBLOCK", 1, -2),
       "red",
       nullptr,
       {RGB(255, 255, 255), nullptr, 1.0, 30}},
      {"BYBLOCK in a reference: its colour, pattern and weight",
       st(0, -1, "byblock", 3, -2),
       "red",
       &block,
       {RGB(1, 2, 3), dash, 21.0, 99}},
      {"CONTINUOUS draws solid",
       st(256, -1, "CONTINUOUS"),
       "red",
       nullptr,
       {RGB(255, 0, 0), nullptr, 1.0, 50}},
      {"a missing linetype draws solid",
       st(256, -1, "PHANTOM"),
       "red",
       nullptr,
       {RGB(255, 0, 0), nullptr, 1.0, 50}},
      {"the entity's scale times $LTSCALE",
       st(256, -1, "DASHED", 4),
       "orange",
       nullptr,
       {RGB(255, 128, 0), dash, 8.0, 30}},
      {"a weight of its own; -3 the default",
       st(256, -1, "", 1, 13),
       "red",
       nullptr,
       {RGB(255, 0, 0), dash, 2.0, 13}},
      {"-3", st(256, -1, "", 1, -3), "red", nullptr, {RGB(255, 0, 0), dash, 2.0, 30}},
      {"no file colour is the highlight's",
       st(256, highlight),
       "red",
       nullptr,
       {RGB(0x33, 0x99, 0xFE), dash, 2.0, 50}},
  };
  for (const Case& c : cases) {
    const style::CEntityPen p = s.Pen(c.e, c.layer, c.byBlock);
    EXPECT_EQ(p.color, c.pen.color) << c.what;
    EXPECT_EQ(p.pattern, c.pen.pattern) << c.what;
    EXPECT_DOUBLE_EQ(p.patternScale, c.pen.patternScale) << c.what;
    EXPECT_EQ(p.lineweight, c.pen.lineweight) << c.what;
  }
  // In pixels: solid where one repeat maps under 2 pixels.
  std::vector<double> px;
  style::PatternInPixels({0, dash, 2.0, 0}, 10.0, px);  // 15 pixels a repeat
  EXPECT_EQ(px, (std::vector<double>{10.0, -5.0}));
  style::PatternInPixels({0, dash, 2.0, 0}, 1.0, px);  // 1.5 pixels
  EXPECT_TRUE(px.empty());
  EXPECT_EQ(style::LineweightPixels(13), 1);
  EXPECT_EQ(style::LineweightPixels(50), 2);
  EXPECT_EQ(style::LineweightPixels(200), 8);
  EXPECT_EQ(style::LineweightPixels(0), 1);
}

// Bad tables and values: every one draws something defined.
TEST(DrawnStyle, BadTablesDrawSomethingDefined) {
  std::string many;
  for (int i = 0; i < 10000; ++i) many += i % 2 ? " 49 -1" : " 49 1";
  const std::string text = DxfWords(
      "0 SECTION 2 TABLES"
      " 0 LTYPE 2 ZERO 73 2 40 0 49 0 49 0"        // elements that sum to 0
      " 0 LTYPE 2 NEG 73 1 40 -1 49 -1"            // gaps alone
      " 0 LTYPE 2 NAN 73 2 40 1 49 1e999 49 -0.5"  // no finite dash
      " 0 LTYPE 2 LIES 73 9 40 3 49 1 49 -0.5"     // a count that lies
      " 0 LTYPE 2 MANY 73 10000 40 10000" +
      many +                                 // more elements than are kept
      " 0 LAYER 2 L 62 3 6 ZERO"             //
      " 0 LAYER 2 L 62 5"                    // named twice: the first counts
      " 0 LAYER 2 BIG 62 9999 420 33554431"  // no such colours
      " 0 ENDSEC 0 SECTION 2 ENTITIES"
      " 0 LINE 8 L 62 9999 420 -5 6 NEG 10 0 20 0 11 1 21 0"
      " 0 LINE 8 L 6 NAN 10 0 20 0 11 1 21 0"
      " 0 LINE 8 L 6 LIES 10 0 20 0 11 1 21 0"
      " 0 LINE 8 L 6 MANY 48 nan 370 9999 10 0 20 0 11 1 21 0"
      " 0 LINE 8 BIG 6 MISSING 10 0 20 0 11 1 21 0"
      " 0 ENDSEC 0 EOF");
  CDxf d;
  LoadText(d, text);
  ASSERT_EQ(d.lineCount, 5);
  ASSERT_EQ(d.layerTable.size(), 3u);
  EXPECT_EQ(d.layerTable[2].color, 7);
  EXPECT_EQ(d.layerTable[2].trueColor, -1);
  ASSERT_EQ(d.linetypes.size(), 5u);
  EXPECT_EQ(d.linetypes[4].elements.size(), CLinetypeEntry::kMaxElements);
  EXPECT_GT(d.LoadInfo().recordsCut, 0);
  EXPECT_EQ(d.lines[0].entityStyle.color, 256);
  EXPECT_EQ(d.lines[0].entityStyle.trueColor, -1);
  EXPECT_EQ(d.lines[3].entityStyle.linetypeScale, 1.0f);
  EXPECT_EQ(d.lines[3].entityStyle.lineweight, -3);
  style::CDrawnStyle s;
  s.Build(d);
  const COLORREF green = style::AciColor(3);
  struct Case {
    int line;
    COLORREF color;
    bool dashed;
  } cases[] = {{0, green, false},
               {1, green, false},
               {2, green, true},
               {3, green, true},
               {4, style::AciColor(7), false}};
  for (const Case& c : cases) {
    const CLine& r = d.lines[c.line];
    const style::CEntityPen p = s.Pen(r.entityStyle, r.layer, nullptr);
    EXPECT_EQ(p.color, c.color) << c.line;
    EXPECT_EQ(p.pattern != nullptr, c.dashed) << c.line;
  }
  EXPECT_EQ(s.Pattern("ZERO"), nullptr);
}

// The fixtures painted into a raster at a known view: 10 pixels a unit, the origin at
// pixel (10, h - 50).
class DrawnPaintTest : public ViewTest {
 protected:
  void Load(const char* name) {
    theDrawing.Reset();
    theDrawing.Read(std::string(SKEMLIN_TEST_DATA) + "/style/" + name);
    ASSERT_GT(theDrawing.lineCount, 0);
  }
  CRasterDevice& Paint(PaintStyle style) {
    view.SetPaintStyle(style);
    view.LayerVisibility().ShowAll();
    style::ApplyFileLayerStates(theDrawing, view.LayerVisibility());
    SetView(10.0, 10, 50);
    CTestHost host(&view, m_target.Width(), m_target.Height());
    CDC dc(&m_target);
    view.OnDraw(&dc);
    return m_target;
  }
  // The colour of world point (x, y), or of one of its eight neighbours that is not black.
  std::uint32_t At(double x, double y) const {
    const int px = static_cast<int>(std::lround(10 * x + 10));
    const int py = static_cast<int>(std::lround(kH - (10 * y + 50)));
    for (int r = 0; r <= 1; ++r)
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (std::uint32_t c = m_target.Pixel(px + dx, py + dy); c != 0) return c;
    return 0;
  }
  // The top-level line at height y.
  static CLine& TopLine(double y) {
    for (std::int32_t i = 0; i < theDrawing.lineCount; ++i)
      if (theDrawing.lines[i].space == 0 && theDrawing.lines[i].y1 == y) return theDrawing.lines[i];
    ADD_FAILURE() << "no line at " << y;
    return theDrawing.lines[0];
  }
  static constexpr int kW = 700, kH = 500;
  CKorvaneView view;
  CRasterDevice m_target{kW, kH};
};

TEST_F(DrawnPaintTest, ColoursThroughNestedAndMirroredReferences) {
  Load("colours.dxf");
  view.SetMarkerMode(MarkerMode::None);
  Paint(PaintStyle::Drawn);
  const int indexes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30, 95, 160, 250, 254};
  for (int i = 1; i < 15; ++i)  // the line at y = 0 lies under the axis
    EXPECT_EQ(At(10, 2 * i), Px(style::AciColor(indexes[i]))) << indexes[i];
  EXPECT_EQ(At(10, 32), 0x123456u);  // 420 over 62
  EXPECT_EQ(At(10, 34), 0xFF0000u);  // BYLAYER
  EXPECT_EQ(At(10, 36), 0xFF8000u);  // BYLAYER, the layer's true colour
  EXPECT_EQ(At(10, 38), 0xFFFFFFu);  // BYBLOCK on the top level
  // OUTER at (30, 0), blue, on the red layer: its BYBLOCK line blue; INNER inside it
  // (BYBLOCK) draws its BYBLOCK line blue too, its circle on "0" in the red layer's colour,
  // its arc in yellow.
  EXPECT_EQ(At(33, -2), 0x0000FFu);
  EXPECT_EQ(At(31, 0.5), 0u);  // (the inner line lies under the axis; nothing above it)
  EXPECT_EQ(At(33, 5), 0xFF0000u);
  EXPECT_EQ(At(33, 6), 0xFFFF00u);
  // Mirrored at (50, 0), magenta, on layer "0": the lines magenta, the circle white.
  EXPECT_EQ(At(47, -2), 0xFF00FFu);
  EXPECT_EQ(At(47, 5), 0xFFFFFFu);
  // INNER at (30, 20) on the orange layer, BYLAYER: BYBLOCK takes the orange.
  EXPECT_EQ(At(33, 20), 0xFF8000u);
  EXPECT_EQ(At(33, 25), 0xFF8000u);

  // The workshop colours are the classic ones: every layer here is green.
  Paint(PaintStyle::Workshop);
  EXPECT_EQ(At(10, 2), 0x00FA00u);
  EXPECT_EQ(At(33, -2), 0x00FA00u);
}

TEST_F(DrawnPaintTest, HoverAndSelectionTakeTheHighlightColour) {
  Load("colours.dxf");
  view.SetMarkerMode(MarkerMode::None);
  TopLine(12).hover = 1;                                     // the white line
  TopLine(4).selected = 1;                                   // the green one
  for (std::int32_t i = 0; i < theDrawing.insertCount; ++i)  // OUTER at (30, 0), blue
    if (theDrawing.inserts[i].space == 0 && theDrawing.inserts[i].x == 30 &&
        theDrawing.inserts[i].y == 0)
      theDrawing.inserts[i].hover = 1;
  Paint(PaintStyle::Drawn);
  const std::uint32_t h = Px(style::kHighlight);
  EXPECT_EQ(At(10, 12), h);
  EXPECT_EQ(At(10, 4), h);
  EXPECT_EQ(At(10, 6), Px(style::AciColor(4)));  // the others keep their colours
  EXPECT_EQ(At(33, -2), h);                      // a hovered reference: everything it draws
  EXPECT_EQ(At(33, 5), h);
  EXPECT_EQ(At(33, 6), h);
  EXPECT_EQ(At(47, -2), 0xFF00FFu);  // the other reference is not hovered
}

TEST_F(DrawnPaintTest, OffAndFrozenLayersInBothStyles) {
  Load("layers.dxf");
  view.SetMarkerMode(MarkerMode::None);
  for (PaintStyle s : {PaintStyle::Drawn, PaintStyle::Workshop}) {
    const std::uint32_t green = s == PaintStyle::Drawn ? 0x00FF00u : 0x00FA00u;
    Paint(s);
    EXPECT_EQ(At(10, 2), 0u);     // the line on the off layer
    EXPECT_EQ(At(10, 4), 0u);     // on the frozen one
    EXPECT_NE(At(10, 6), 0u);     // on the one not plotted: shown on screen
    EXPECT_EQ(At(30, 2), green);  // a reference on the off layer: its visible circle
    EXPECT_EQ(At(30, -3), 0u);    // not its line on "0", which takes the off layer
    EXPECT_EQ(At(40, 2), 0u);     // a reference on the frozen layer: nothing
    EXPECT_EQ(At(40, -3), 0u);
    EXPECT_EQ(At(50, 2), green);  // on a shown layer: all of it
    EXPECT_EQ(At(50, -3), green);
  }
  // Checking the layers shows them.
  view.LayerVisibility().ShowAll();
  SetView(10.0, 10, 50);
  CTestHost host(&view, kW, kH);
  CDC dc(&m_target);
  view.OnDraw(&dc);
  EXPECT_NE(At(10, 2), 0u);
  EXPECT_NE(At(40, -3), 0u);
}

// Picking follows the layer states: a reference on an off layer is picked by its entities
// on visible layers only, one on a frozen layer not at all.
TEST_F(DrawnPaintTest, PickingFollowsTheLayerStates) {
  Load("layers.dxf");
  Paint(PaintStyle::Drawn);
  auto reference = [](double x) -> CInsert& {
    for (std::int32_t i = 0; i < theDrawing.insertCount; ++i)
      if (theDrawing.inserts[i].space == 0 && theDrawing.inserts[i].x == x)
        return theDrawing.inserts[i];
    ADD_FAILURE() << "no reference at " << x;
    return theDrawing.inserts[0];
  };
  auto pixel = [](double x, double y) {
    return CPoint(static_cast<int>(10 * x + 10), static_cast<int>(kH - (10 * y + 50)));
  };
  struct Case {
    double refX, x, y;
    bool hovered;
  } cases[] = {
      {30, 30, 2, true},                       // off: its circle on a shown layer
      {30, 32, -3, false},                     // off: its line on "0" takes the off layer
      {40, 40, 2, false},                      // frozen: nothing
      {40, 42, -3, false}, {50, 50, 2, true},  // shown: all of it
      {50, 52, -3, true},
  };
  CTestHost host(&view, kW, kH);
  for (const Case& c : cases) {
    view.HoverTest(pixel(c.x, c.y));
    EXPECT_EQ(reference(c.refX).hover == 1, c.hovered) << c.x << "," << c.y;
  }
}

TEST_F(DrawnPaintTest, FiveKindsAloneDrawEveryLayer) {
  std::string error;
  ASSERT_TRUE(CDxfKinds::Parse("LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE", &theDrawing.kinds, &error));
  Load("layers.dxf");
  view.SetMarkerMode(MarkerMode::None);
  Paint(PaintStyle::Workshop);
  EXPECT_NE(At(10, 2), 0u);
  EXPECT_NE(At(10, 4), 0u);
  theDrawing.kinds = CDxfKinds::All();
}

// The share of a row's pixels that are set between two columns.
double Ink(const CRasterDevice& d, int row, int x0, int x1) {
  int n = 0;
  for (int x = x0; x < x1; ++x) n += d.Pixel(x, row) != 0;
  return static_cast<double>(n) / (x1 - x0);
}

// A dashed polyline starts its pattern again at each vertex (a move there), unless 70 bit
// 128 lets it run on.
TEST_F(DrawnPaintTest, DashedPolylinesStartAgainAtEachVertexUnlessTheyRunOn) {
  for (int runsOn = 0; runsOn < 3; ++runsOn) {
    MakeTables(0, 1, 0, 0, 0);
    SetPolyline(0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    CLinetypeEntry dashed;
    dashed.name = "DASHED";
    dashed.elements = {1.0, -0.5};
    theDrawing.linetypes = {dashed};
    theDrawing.polylines[0].entityStyle.linetype = "DASHED";
    if (runsOn == 1) theDrawing.polylines[0].flags |= 128;
    if (runsOn == 2) theDrawing.polylines[0].entityStyle.patternRunsOn = true;
    view.SetPaintStyle(PaintStyle::Drawn);
    view.SetMarkerMode(MarkerMode::None);
    SetView(5.0, 10, 10);
    const std::vector<std::string> calls = PaintCalls(view, 200, 200);
    const auto moves = std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
      return c.starts_with("MoveTo");
    });
    // The outline's first move and one at each corner it reaches before the last segment
    // (each segment then starts the pattern); then the axes'.
    EXPECT_EQ(moves, runsOn == 0 ? 1 + 3 + 1 : 1 + 1) << runsOn;
  }
}

TEST_F(DrawnPaintTest, DashesAlongLinesAndSolidFarOut) {
  Load("linetypes.dxf");
  view.SetMarkerMode(MarkerMode::None);
  view.SetPaintStyle(PaintStyle::Drawn);
  CTestHost host(&view, kW, kH);
  // DASHED (0.5 on, 0.25 off) on the line at y = 24: 50 pixels a unit, 37.5 a repeat.
  SetView(2.0, 10, -1100);
  const int row = kH - (24 * 50 - 1100);
  {
    CDC dc(&m_target);
    view.OnDraw(&dc);
  }
  EXPECT_NEAR(Ink(m_target, row, 10, 1010 < kW ? 1010 : kW), 2.0 / 3.0, 0.03);
  // Far out, a repeat under 2 pixels: solid.
  SetView(100.0, 10, 50);
  {
    CDC dc(&m_target);
    view.OnDraw(&dc);
  }
  const int far = kH - (24 + 50);
  EXPECT_DOUBLE_EQ(Ink(m_target, far, 11, 29), 1.0);
  // The workshop style draws it solid at the near view.
  view.SetPaintStyle(PaintStyle::Workshop);
  SetView(2.0, 10, -1100);
  {
    CDC dc(&m_target);
    view.OnDraw(&dc);
  }
  EXPECT_DOUBLE_EQ(Ink(m_target, row, 10, kW), 1.0);
}

}  // namespace

namespace {

// The shared layer-state cases: which of their entities a paint draws, in both styles,
// with every kind read (the file's states apply) and with the five kinds alone (they do
// not). Found in the paint's calls, since their lines lie on the axis.
class LayerCasesTest : public ViewTest {};

// Whether the calls hold a run from pixel a to pixel b.
bool HasSegment(const std::vector<std::string>& calls, CPoint a, CPoint b) {
  const std::string from = "MoveTo " + std::to_string(a.x) + " " + std::to_string(a.y);
  const std::string to = "LineTo " + std::to_string(b.x) + " " + std::to_string(b.y);
  for (std::size_t i = 0; i + 1 < calls.size(); ++i)
    if (calls[i].ends_with(from) && calls[i + 1].ends_with(to)) return true;
  return false;
}
// Whether any line call ends, or any arc is centred, inside the box of pixels.
bool DrawsIn(const std::vector<std::string>& calls, int x0, int y0, int x1, int y1) {
  for (const std::string& c : calls) {
    int x = 0, y = 0, ax = 0, ay = 0;
    if (std::sscanf(c.c_str(), "Arc %d %d %d %d", &x, &y, &ax, &ay) == 4) {
      x = (x + ax) / 2;
      y = (y + ay) / 2;
    } else if (std::sscanf(c.c_str(), "LineTo %d %d", &x, &y) != 2) {
      continue;
    }
    if (x >= x0 && x <= x1 && y >= y0 && y <= y1) return true;
  }
  return false;
}

TEST_F(LayerCasesTest, OffAndFrozenLayersThroughReferences) {
  struct Case {
    const char* file;
    bool lowLine;   // the line at y = 0 (on the off or frozen layer, or through a reference)
    bool highLine;  // the line at y = 5 or 8 on layer "0"
    bool circle;    // the block's circle on "0" at (5, 5)
  } cases[] = {
      {"layer_off_line.dxf", false, true, false},
      {"layer_frozen_line.dxf", false, true, false},
      {"block_entity_on_off_layer.dxf", false, true, true},
      {"block_entity_on_frozen_layer.dxf", false, true, true},
      // A reference on an off layer still draws its entity on a visible layer.
      {"insert_on_off_layer_contents_on_visible_layer.dxf", true, true, false},
  };
  constexpr int kW = 400, kH = 300;
  for (bool allKinds : {true, false}) {
    for (PaintStyle style : {PaintStyle::Workshop, PaintStyle::Drawn}) {
      for (const Case& c : cases) {
        std::string error;
        theDrawing.kinds = CDxfKinds::All();
        if (!allKinds) {
          ASSERT_TRUE(
              CDxfKinds::Parse("LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE", &theDrawing.kinds, &error))
              << error;
        }
        theDrawing.Reset();
        theDrawing.Read(std::string(SKEMLIN_TEST_DATA) + "/cases/" + c.file);
        CKorvaneView view;
        view.SetMarkerMode(MarkerMode::None);
        view.SetPaintStyle(style);
        style::ApplyFileLayerStates(theDrawing, view.LayerVisibility());
        SetView(10.0, 100, 100);  // 10 pixels a unit, the origin at (100, 200)
        const std::vector<std::string> calls = PaintCalls(view, kW, kH);
        const std::string what = std::string(c.file) + (allKinds ? " all kinds" : " five kinds") +
                                 " " + PaintStyleName(style);
        // With the five kinds alone every entity of the file is drawn where it is written,
        // those of the blocks too, whatever its layer.
        EXPECT_EQ(HasSegment(calls, {100, 200}, {200, 200}), allKinds ? c.lowLine : true) << what;
        const bool high =
            HasSegment(calls, {100, 150}, {200, 150}) || HasSegment(calls, {100, 120}, {200, 120});
        EXPECT_EQ(high, c.highLine) << what;
        EXPECT_EQ(DrawsIn(calls, 135, 135, 165, 165), c.circle) << what;
      }
    }
  }
  theDrawing.kinds = CDxfKinds::All();
}

}  // namespace
