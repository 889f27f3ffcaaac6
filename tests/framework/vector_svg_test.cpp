// The SVG device: what each drawing call becomes, the off-screen copy the paint makes,
// clipping of what lies far off the page, and files that cannot be written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>

#include "framework/RecordingDC.h"
#include "framework/vector/SvgDevice.h"
#include "vector_test_support.h"

using namespace vectortest;

namespace {

constexpr COLORREF kGreen = RGB(0, 250, 0);
constexpr COLORREF kRed = RGB(250, 0, 0);
constexpr COLORREF kYellow = RGB(250, 250, 0);

// A polyline, an upper half arc, a whole circle and a marker disc.
void DrawScene(CDC& dc) {
  CPen green(PS_SOLID, 0, kGreen), red(PS_SOLID, 0, kRed), yellow(PS_SOLID, 0, kYellow);
  CBrush marker(kYellow);
  dc.SelectObject(&green);
  dc.MoveTo(10, 10);
  dc.LineTo(50, 10);
  dc.LineTo(50, 40);
  dc.SelectObject(&red);
  dc.Arc(20, 20, 41, 41, 41, 30, 20, 30);  // from the right, over the top, to the left
  dc.Arc(60, 20, 71, 31, 60, 20, 60, 20);  // the same ray twice: all of it
  dc.SelectObject(&marker);
  dc.SelectObject(&yellow);
  dc.Ellipse(46, 6, 54, 14);
}

class VectorSvg : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/skemlin-svg-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Writes the device's page and reads it back, failing the test on any XML fault.
  std::vector<XmlElement> Write(const CSvgDevice& dev, std::string* text = nullptr) {
    const std::string path = dir + "/page.svg";
    std::string error;
    EXPECT_TRUE(dev.WriteFile(path, &error)) << error;
    const std::string svg = ReadAll(path);
    if (text) *text = svg;
    std::vector<XmlElement> els;
    std::string why;
    EXPECT_TRUE(ParseXml(svg, &els, &why)) << why << "\n" << svg;
    return els;
  }
  // Every shape under the group that sets the pens (the page's ground left out).
  static std::vector<XmlElement> Shapes(const std::vector<XmlElement>& els) {
    std::vector<XmlElement> r;
    for (const XmlElement& e : els)
      if (e.depth >= 2 && (e.name == "path" || e.name == "circle" || e.name == "ellipse"))
        r.push_back(e);
    return r;
  }

  std::string dir;
};

TEST_F(VectorSvg, EachCallBecomesItsShapeInItsColours) {
  CSvgDevice dev(100, 80);
  CDC dc(&dev);
  DrawScene(dc);
  const std::vector<XmlElement> els = Write(dev);
  ASSERT_FALSE(els.empty());
  EXPECT_EQ(els[0].name, "svg");
  EXPECT_EQ(els[0].attrs.at("width"), "100");
  EXPECT_EQ(els[0].attrs.at("height"), "80");
  EXPECT_EQ(els[0].attrs.at("viewBox"), "0 0 100 80");
  // Black under everything, one-pixel pens.
  ASSERT_GE(els.size(), 3u);
  EXPECT_EQ(els[1].name, "rect");
  EXPECT_EQ(els[1].attrs.at("fill"), "#000000");
  EXPECT_EQ(els[1].attrs.at("width"), "100");
  EXPECT_EQ(els[2].attrs.at("stroke-width"), "1");

  const std::vector<XmlElement> shapes = Shapes(els);
  ASSERT_EQ(shapes.size(), 4u);
  // The polyline through pixel centres, one path.
  EXPECT_EQ(shapes[0].name, "path");
  EXPECT_EQ(shapes[0].attrs.at("d"), "M10.5,10.5 L50.5,10.5 L50.5,40.5");
  EXPECT_EQ(shapes[0].attrs.at("stroke"), "#00fa00");
  EXPECT_EQ(shapes[0].attrs.count("fill"), 0u);
  // The half arc: curves about (30.5, 30.5) of radius 10, over the top only.
  EXPECT_EQ(shapes[1].name, "path");
  EXPECT_EQ(shapes[1].attrs.at("stroke"), "#fa0000");
  const PathData arc = ParsePath(shapes[1].attrs.at("d"));
  EXPECT_EQ(arc.commands.substr(0, 2), "MC");
  EXPECT_EQ(arc.commands.find('L'), std::string::npos);
  ASSERT_GE(arc.numbers.size(), 8u);
  EXPECT_NEAR(arc.numbers[0], 40.49, 0.01);  // starts at the right, on its ray a little up
  EXPECT_NEAR(arc.numbers[arc.numbers.size() - 2], 20.51, 0.01);  // ends at the left
  double top = 1e9;
  for (std::size_t i = 1; i < arc.numbers.size(); i += 2) {
    EXPECT_LE(arc.numbers[i], 30.51);  // never below the centre
    top = std::min(top, arc.numbers[i]);
  }
  EXPECT_LT(top, 21.0);  // the control points rise to the top (20.5) and a little over
  // The whole circle and the marker disc.
  EXPECT_EQ(shapes[2].name, "circle");
  EXPECT_EQ(shapes[2].attrs.at("cx"), "65.5");
  EXPECT_EQ(shapes[2].attrs.at("cy"), "25.5");
  EXPECT_EQ(shapes[2].attrs.at("r"), "5");
  EXPECT_EQ(shapes[2].attrs.at("stroke"), "#fa0000");
  EXPECT_EQ(shapes[2].attrs.count("fill"), 0u);
  EXPECT_EQ(shapes[3].name, "circle");
  EXPECT_EQ(shapes[3].attrs.at("cx"), "50");
  EXPECT_EQ(shapes[3].attrs.at("cy"), "10");
  EXPECT_EQ(shapes[3].attrs.at("r"), "3.5");
  EXPECT_EQ(shapes[3].attrs.at("fill"), "#fafa00");
  EXPECT_EQ(shapes[3].attrs.at("stroke"), "#fafa00");
}

TEST_F(VectorSvg, ThePaintsOffScreenCopyGivesTheSameFileAsDrawingStraightOnThePage) {
  CSvgDevice direct(100, 80);
  {
    CDC dc(&direct);
    DrawScene(dc);
  }
  std::string expected;
  Write(direct, &expected);

  CSvgDevice page(100, 80);
  CDC target(&page);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&target));
  // Nothing selected yet: an off-screen device without an image draws nothing.
  mem.MoveTo(0, 0);
  mem.LineTo(90, 70);
  CBitmap image;
  ASSERT_TRUE(image.CreateCompatibleBitmap(&target, 100, 80));
  CBitmap* old = mem.SelectObject(&image);
  DrawScene(mem);
  EXPECT_TRUE(target.BitBlt(0, 0, 100, 80, &mem, 0, 0, SRCCOPY));
  // What is drawn into the image after the copy stays off the page.
  mem.MoveTo(1, 1);
  mem.LineTo(99, 79);
  mem.SelectObject(old);
  std::string text;
  Write(page, &text);
  EXPECT_EQ(text, expected);

  // Only SRCCOPY copies, and only from a vector device.
  EXPECT_FALSE(target.BitBlt(0, 0, 10, 10, &mem, 0, 0, 0x00EE0086));
  CRecordingDevice rec;
  CDC foreign(&rec);
  EXPECT_FALSE(target.BitBlt(0, 0, 10, 10, &foreign, 0, 0, SRCCOPY));
  EXPECT_TRUE(target.BitBlt(0, 0, 0, 10, &mem, 0, 0, SRCCOPY));  // nothing to copy
  Write(page, &text);
  EXPECT_EQ(text, expected);
  // The image keeps the refused sizes of the raster device.
  CBitmap tooBig;
  EXPECT_FALSE(tooBig.CreateCompatibleBitmap(&target, 40000, 10));
}

TEST_F(VectorSvg, ArcsTurnCounterClockwiseOnScreenFromTheFirstRayToTheSecond) {
  // A circle of radius 19.5 about (20, 20); rays right, up, left and down from the centre.
  const struct {
    int x3, y3, x4, y4;
    const char* commands;           // quarter-turn pieces
    double endX, endY, midX, midY;  // the end, and the point halfway along
  } cases[] = {
      {40, 20, 20, 0, "MC", 20, 0.5, 33.789, 6.211},     // right to up: a quarter
      {40, 20, 20, 40, "MCCC", 20, 39.5, 6.211, 6.211},  // right to down: three quarters
      {20, 0, 20, 40, "MCC", 20, 39.5, 0.5, 20},         // up to down: over the left
      {20, 40, 20, 0, "MCC", 20, 0.5, 39.5, 20},         // down to up: over the right
      {40, 20, 0, 20, "MCC", 0.5, 20, 20, 0.5},          // opposite rays: a half, over the top
      {20, 20, 20, 0, "MC", 20, 0.5, 33.789, 6.211},     // the centre: the ray to the right
  };
  for (const auto& c : cases) {
    CSvgDevice page(100, 80);
    CDC dc(&page);
    dc.Arc(0, 0, 40, 40, c.x3, c.y3, c.x4, c.y4);
    const std::vector<XmlElement> shapes = Shapes(Write(page));
    ASSERT_EQ(shapes.size(), 1u);
    const PathData d = ParsePath(shapes[0].attrs.at("d"));
    EXPECT_EQ(d.commands, c.commands) << c.x3 << "," << c.y3 << " " << c.x4 << "," << c.y4;
    const std::size_t n = d.numbers.size();
    ASSERT_GE(n, 8u);
    EXPECT_NEAR(d.numbers[n - 2], c.endX, 0.01);
    EXPECT_NEAR(d.numbers[n - 1], c.endY, 0.01);
    // The on-curve points: the start, then every third point; the middle one of them
    // (or, for one piece, the curve at its half computed from its four points).
    std::vector<std::pair<double, double>> on{{d.numbers[0], d.numbers[1]}};
    for (std::size_t i = 6; i + 1 < n; i += 6) on.emplace_back(d.numbers[i], d.numbers[i + 1]);
    double mx, my;
    if (on.size() % 2 == 1) {
      mx = on[on.size() / 2].first;
      my = on[on.size() / 2].second;
    } else {  // one piece or three: the middle piece's half
      const std::size_t k = (on.size() / 2 - 1) * 6;
      mx = (d.numbers[k] + 3 * d.numbers[k + 2] + 3 * d.numbers[k + 4] + d.numbers[k + 6]) / 8;
      my = (d.numbers[k + 1] + 3 * d.numbers[k + 3] + 3 * d.numbers[k + 5] + d.numbers[k + 7]) / 8;
    }
    EXPECT_NEAR(mx, c.midX, 0.01) << c.x3 << "," << c.y3 << " " << c.x4 << "," << c.y4;
    EXPECT_NEAR(my, c.midY, 0.01) << c.x3 << "," << c.y3 << " " << c.x4 << "," << c.y4;
  }
}

TEST_F(VectorSvg, APartCopiedIsMovedAndClippedToItsRectangleOverBlack) {
  CSvgDevice page(100, 80);
  CDC target(&page);
  CPen red(PS_SOLID, 0, kRed);
  target.SelectObject(&red);
  target.MoveTo(0, 50);
  target.LineTo(99, 50);  // under the copy: the copy's black covers it there

  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&target));
  CBitmap image;
  ASSERT_TRUE(image.CreateCompatibleBitmap(&target, 60, 60));
  mem.SelectObject(&image);
  CPen green(PS_SOLID, 0, kGreen);
  mem.SelectObject(&green);
  mem.MoveTo(0, 5);
  mem.LineTo(59, 5);
  EXPECT_TRUE(target.BitBlt(30, 40, 20, 30, &mem, 0, 0, SRCCOPY));

  const std::vector<XmlElement> els = Write(page);
  const std::vector<XmlElement> clips = Named(els, "clipPath");
  ASSERT_EQ(clips.size(), 1u);
  const std::vector<XmlElement> rects = Named(els, "rect");
  ASSERT_EQ(rects.size(), 2u);  // the page's ground and the clip's rectangle
  EXPECT_EQ(rects[1].attrs.at("x"), "30");
  EXPECT_EQ(rects[1].attrs.at("y"), "40");
  EXPECT_EQ(rects[1].attrs.at("width"), "20");
  EXPECT_EQ(rects[1].attrs.at("height"), "30");
  const std::vector<XmlElement> paths = Named(els, "path");
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0].attrs.at("d"), "M0.5,50.5 L99.5,50.5");
  EXPECT_EQ(paths[1].attrs.at("fill"), "#000000");  // the copy's ground
  EXPECT_EQ(paths[1].attrs.at("d"), "M30,40 L50,40 L50,70 L30,70 Z");
  // The image's line moved by (30, 40) and cut at the copy's right, with the pen's margin.
  EXPECT_EQ(paths[2].attrs.at("d"), "M30.5,45.5 L52,45.5");
  EXPECT_EQ(paths[2].attrs.at("stroke"), "#00fa00");
  EXPECT_EQ(paths[1].depth, 2);  // the black is cut to the rectangle itself
  EXPECT_EQ(paths[2].depth, 3);  // the copy's calls inside the clipped group
}

TEST_F(VectorSvg, CopiesOfCopiesAndACopyOntoItselfShowWhatWasThereAtTheCopy) {
  CSvgDevice page(100, 80);
  CDC target(&page);
  CPen green(PS_SOLID, 0, kGreen), red(PS_SOLID, 0, kRed);
  CDC a, b;
  ASSERT_TRUE(a.CreateCompatibleDC(&target));
  ASSERT_TRUE(b.CreateCompatibleDC(&target));
  CBitmap imageA, imageB;
  ASSERT_TRUE(imageA.CreateCompatibleBitmap(&target, 50, 50));
  ASSERT_TRUE(imageB.CreateCompatibleBitmap(&target, 100, 80));
  a.SelectObject(&imageA);
  b.SelectObject(&imageB);
  a.SelectObject(&green);
  a.MoveTo(0, 0);
  a.LineTo(10, 0);
  EXPECT_TRUE(b.BitBlt(5, 6, 50, 50, &a, 0, 0, SRCCOPY));  // A into B at (5, 6)
  a.SelectObject(&red);
  a.MoveTo(0, 1);
  a.LineTo(10, 1);                                                 // after the copy: not in B
  EXPECT_TRUE(target.BitBlt(20, 30, 100, 80, &b, 0, 0, SRCCOPY));  // B onto the page
  imageA.DeleteObject();  // the copies keep what they copied
  imageB.DeleteObject();
  // The page onto itself, 10 lower: the copy holds one line, not a growing chain.
  EXPECT_TRUE(target.BitBlt(0, 10, 100, 70, &target, 0, 0, SRCCOPY));

  const std::vector<XmlElement> paths = Named(Write(page), "path");
  std::vector<std::string> d;
  for (const XmlElement& p : paths)
    d.push_back(p.attrs.at("d") + " " + p.attrs.at(p.attrs.count("stroke") ? "stroke" : "fill"));
  EXPECT_EQ(d, (std::vector<std::string>{"M25.5,36.5 L35.5,36.5 #00fa00",
                                         "M0,10 L100,10 L100,80 L0,80 Z #000000",
                                         "M25.5,46.5 L35.5,46.5 #00fa00"}));
}

TEST_F(VectorSvg, WhatLiesFarOffThePageIsCutToItsVisiblePart) {
  CSvgDevice page(100, 80);
  CDC dc(&page);
  CPen green(PS_SOLID, 0, kGreen);
  CBrush brush(kRed);
  dc.SelectObject(&green);
  dc.SelectObject(&brush);
  dc.MoveTo(-2000000000, 40);
  dc.LineTo(2000000000, 40);
  dc.MoveTo(-2000000000, -2000000000);  // wholly off the page
  dc.LineTo(-1000000000, 2000000000);
  // A circle of radius 1e9 whose top passes through the page at y = 40.5.
  dc.Arc(50 - 1000000000, 40, 51 + 1000000000, 2000000041, 0, 0, 0, 0);
  // A disc far larger than the page covers all of it.
  dc.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
  dc.Ellipse(-2000000000, -2000000000, -1999999990, -1999999990);  // off the page

  const std::vector<XmlElement> shapes = Shapes(Write(page));
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].attrs.at("d"), "M-2,40.5 L102,40.5");
  const PathData arc = ParsePath(shapes[1].attrs.at("d"));
  EXPECT_EQ(arc.commands.substr(0, 2), "MC");
  EXPECT_LE(arc.commands.size(), 4u);
  for (std::size_t i = 0; i + 1 < arc.numbers.size(); i += 2) {
    EXPECT_GE(arc.numbers[i], -3);
    EXPECT_LE(arc.numbers[i], 103);
    EXPECT_NEAR(arc.numbers[i + 1], 40.5, 0.01);  // flat to the eye at this size
  }
  const PathData disc = ParsePath(shapes[2].attrs.at("d"));
  EXPECT_EQ(shapes[2].attrs.at("fill"), "#fa0000");
  EXPECT_EQ(shapes[2].attrs.count("stroke"), 0u);  // its outline is nowhere near
  EXPECT_EQ(disc.commands, "MLLLZ");
  for (double v : disc.numbers) {
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 102);
  }
}

// Only what can show is kept: a flattened curve far larger than the page keeps the few
// lines that cross it (the path going on after the lines beyond an edge), and a shape
// that repeats the one before it (instances arrayed on one spot) is kept once.
TEST_F(VectorSvg, WhatCannotShowIsNotKept) {
  CSvgDevice page(100, 80);
  CDC dc(&page);
  CPen green(PS_SOLID, 0, kGreen), red(PS_SOLID, 0, kRed);
  CBrush brush(kYellow);
  dc.SelectObject(&green);
  // A circle of radius 10^6 through the page's middle, as a million chords.
  const double r = 1e6, cx = 50, cy = 40 + r;
  dc.MoveTo(static_cast<int>(cx), static_cast<int>(cy - r));
  for (int i = 1; i <= 1000000; ++i) {
    const double a = -1.5707963267948966 + 6.283185307179586 * i / 1000000;
    dc.LineTo(static_cast<int>(std::lround(cx + r * std::cos(a))),
              static_cast<int>(std::lround(cy + r * std::sin(a))));
  }
  ASSERT_NE(page.Picture(), nullptr);
  EXPECT_LT(page.Picture()->points.size(), 100u);
  // The same square drawn three times over, a marker three times, then the square once
  // in red.
  dc.SelectObject(&brush);
  for (int k = 0; k < 3; ++k) {
    dc.SelectObject(&green);
    dc.MoveTo(10, 10);
    dc.LineTo(30, 10);
    dc.LineTo(30, 30);
  }
  for (int k = 0; k < 3; ++k) dc.Ellipse(26, 26, 34, 34);
  dc.SelectObject(&red);
  dc.MoveTo(10, 10);
  dc.LineTo(30, 10);
  dc.LineTo(30, 30);
  // A triangle filled three times over, and one wholly left of the page.
  const CPoint tri[] = {{60, 60}, {90, 60}, {75, 75}};
  const CPoint away[] = {{-90, 10}, {-60, 10}, {-75, 70}};
  const int three[] = {3};
  for (int k = 0; k < 3; ++k) dc.PolyPolygon(tri, three, 1);
  dc.PolyPolygon(away, three, 1);
  const std::size_t ringsKept = page.Picture()->rings.size();
  const std::vector<XmlElement> shapes = Shapes(Write(page));
  // The curve's chords across the page, as two paths (it leaves the page on the right
  // and comes back on the left), the square, its marker, the red square, the triangle.
  ASSERT_EQ(shapes.size(), 6u);
  EXPECT_EQ(ringsKept, 1u);
  EXPECT_EQ(shapes[0].attrs.at("d").substr(0, 23), "M50.5,40.5 L56.5,40.5 L");
  EXPECT_EQ(shapes[1].attrs.at("d").substr(0, 20), "M-2,40.5 L0.5,40.5 L");
  EXPECT_EQ(shapes[2].attrs.at("d"), "M10.5,10.5 L30.5,10.5 L30.5,30.5");
  EXPECT_EQ(shapes[3].name, "circle");
  EXPECT_EQ(shapes[4].attrs.at("d"), shapes[2].attrs.at("d"));
  EXPECT_EQ(shapes[4].attrs.at("stroke"), "#fa0000");
}

TEST_F(VectorSvg, AnyCallsGiveAValidFileWithinReach) {
  // Random calls over the whole int range and near the page, with copies between them:
  // the file stays well-formed and every number finite and near the page (whole
  // ellipses that fit within 2^22 pixels of it are left to the page's clip).
  std::mt19937 rng(7);
  const int edges[] = {INT_MIN, INT_MIN + 1, -2000000000, -70000, -5,         0,           1,
                       50,      99,          100,         70000,  2000000000, INT_MAX - 1, INT_MAX};
  auto coord = [&]() {
    return rng() % 2 ? edges[rng() % std::size(edges)] : static_cast<int>(rng() % 300) - 100;
  };
  for (int round = 0; round < 20; ++round) {
    CSvgDevice page(100, 80);
    CDC target(&page);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&target));
    CBitmap image;
    ASSERT_TRUE(image.CreateCompatibleBitmap(&target, 120, 90));
    mem.SelectObject(&image);
    CPen pen(PS_SOLID, 0, kGreen);
    CBrush brush(kRed);
    for (CDC* dc : {&mem, &target}) {
      dc->SelectObject(&pen);
      dc->SelectObject(&brush);
      for (int i = 0; i < 200; ++i) {
        switch (rng() % 5) {
          case 0:
            dc->MoveTo(coord(), coord());
            break;
          case 1:
            dc->LineTo(coord(), coord());
            break;
          case 2:
            dc->Arc(coord(), coord(), coord(), coord(), coord(), coord(), coord(), coord());
            break;
          case 3:
            dc->Ellipse(coord(), coord(), coord(), coord());
            break;
          default:
            target.BitBlt(coord(), coord(), coord(), coord(), &mem, coord(), coord(), SRCCOPY);
        }
      }
    }
    for (const XmlElement& e : Write(page)) {
      for (const auto& [key, value] : e.attrs) {
        if (key != "d" && key != "cx" && key != "cy" && key != "r" && key != "rx" && key != "ry" &&
            key != "x" && key != "y")
          continue;
        for (double v : ParsePath(value).numbers) {
          ASSERT_TRUE(std::isfinite(v)) << value;
          ASSERT_LE(std::abs(v), double(1 << 22) + 4) << value;
        }
      }
    }
  }
}

TEST_F(VectorSvg, ZeroSizesDrawWhatTheRasterDraws) {
  CSvgDevice page(100, 80);
  CDC dc(&page);
  CPen green(PS_SOLID, 0, kGreen);
  dc.SelectObject(&green);
  dc.MoveTo(10, 10);
  dc.LineTo(10, 10);                   // no length: nothing
  dc.Ellipse(30, 30, 30, 30);          // a one-pixel box: its point
  dc.Arc(40, 30, 40, 40, 0, 0, 0, 0);  // one column: its line
  const std::vector<XmlElement> shapes = Shapes(Write(page));
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].attrs.at("d"), "M30.5,30.5 L30.5,30.5");
  EXPECT_EQ(shapes[1].attrs.at("d"), "M40.5,30.5 L40.5,39.5");
  EXPECT_EQ(shapes[1].attrs.at("stroke"), "#00fa00");
}

TEST_F(VectorSvg, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  CSvgDevice page(100, 80);
  CDC dc(&page);
  DrawScene(dc);
  std::string error;
  const std::string missing = dir + "/no/such/folder/page.svg";
  EXPECT_FALSE(page.WriteFile(missing, &error));
  EXPECT_EQ(error, "cannot write " + missing + ": No such file or directory");
  if (std::filesystem::exists("/dev/full")) {
    error.clear();
    EXPECT_FALSE(page.WriteFile("/dev/full", &error));
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));  // a device is never removed
  }
}

}  // namespace
