// A paint bounded at every zoom: files of a few hundred bytes whose reference arrays put
// about a billion curves on one spot, painted at every view the wheel reaches in 200
// steps either way. The work of each paint (the lines it asks the device for) stays under
// the view's bound, the pixels are those of one instance (the retained paint's and the
// fresh paint's alike), and a curve cut to the image draws the pixels of the whole curve.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/DC.h"
#include "framework/NullDC.h"
#include "framework/RasterDC.h"
#include "geometry/curves/Flatten.h"
#include "limits_support.h"
#include "view/blocks/PaintShares.h"
#include "view/emit/Context.h"

namespace limits {
namespace {

// Draws nothing and counts the moves and lines it is asked for, in its off-screen
// devices too.
class CCountingDevice : public CNullDevice {
 public:
  explicit CCountingDevice(std::int64_t* calls) : m_calls(calls) {}
  std::unique_ptr<CDCDevice> CreateCompatible() override {
    return std::make_unique<CCountingDevice>(m_calls);
  }
  void MoveTo(int x, int y) override {
    ++*m_calls;
    CNullDevice::MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    ++*m_calls;
    CNullDevice::LineTo(x, y);
  }

 private:
  std::int64_t* m_calls;
};

// A block "A" of one curve at the origin, arrayed `arrays` (nested references: the
// innermost first, each a reference to the one before with its column and row counts).
std::string HostileFile(const std::string& curve, const std::vector<std::pair<int, int>>& arrays) {
  std::string s = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n0\n20\n0\n" + curve + "0\nENDBLK\n";
  std::string inner = "A";
  for (std::size_t k = 0; k + 1 < arrays.size(); ++k) {
    const std::string name = "B" + std::to_string(k);
    s += "0\nBLOCK\n2\n" + name + "\n10\n0\n20\n0\n0\nINSERT\n2\n" + inner + "\n70\n" +
         std::to_string(arrays[k].first) + "\n71\n" + std::to_string(arrays[k].second) +
         "\n0\nENDBLK\n";
    inner = name;
  }
  s += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\n" + inner + "\n10\n0\n20\n0\n";
  if (!arrays.empty())
    s += "70\n" + std::to_string(arrays.back().first) + "\n71\n" +
         std::to_string(arrays.back().second) + "\n";
  return s + "0\nENDSEC\n0\nEOF\n";
}

const char* const kCircle = "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n";
const char* const kArc = "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n10\n51\n300\n";
const char* const kEllipse =
    "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0.5\n40\n0.4\n41\n0\n42\n6.283185307179586\n";

constexpr int kW = 160, kH = 100;

class ReferenceZoomTest : public LimitsTest {
 protected:
  // The lines and moves one paint of the view as it stands asks for, painted directly
  // (the retained paint would pass the device only what lands in the image).
  std::int64_t PaintCalls(CPipeline& p) {
    std::int64_t calls = 0;
    CCountingDevice target(&calls);
    CDC dc(&target);
    const RetainedPaintMode mode = p.view.GetRetainedPaintMode();
    p.view.SetRetainedPaintMode(RetainedPaintMode::Never);
    p.view.OnDraw(&dc);
    p.view.SetRetainedPaintMode(mode);
    return calls;
  }
  std::vector<std::uint32_t> Pixels(CPipeline& p) {
    CRasterDevice target(kW, kH);
    CDC dc(&target);
    p.view.OnDraw(&dc);
    std::vector<std::uint32_t> px;
    const std::uint32_t* row = target.Pixels();
    for (int y = 0; y < kH; ++y, row += target.Stride()) px.insert(px.end(), row, row + kW);
    return px;
  }
};

// The views: the wheel at a few pointer positions (the image's middle, where the curve
// crosses the image at the fit, a corner), 200 steps in and 200 out, every 50th drawn.
struct View {
  double scale;
  std::int32_t x, y;
};
std::vector<View> WheelViews(CPipeline& p, const std::vector<CPoint>& pointers) {
  std::vector<View> views;
  p.host.paint = false;
  for (const CPoint at : pointers)
    for (const std::int16_t delta : {std::int16_t{120}, std::int16_t{-120}}) {
      p.view.OnLButtonDblClk(0, CPoint(1, 1));  // back to the fit
      p.view.OnLButtonUp(0, CPoint(1, 1));
      for (int i = 1; i <= 200; ++i) {
        p.view.OnMouseWheel(0, delta, at);
        if (i % (kSlowBuild ? 100 : 50) == 0) views.push_back({g_scale, g_offsetX, g_offsetY});
      }
    }
  return views;
}
void SetView(const View& v) {
  g_scale = v.scale;
  g_offsetX = v.x;
  g_offsetY = v.y;
}

TEST_F(ReferenceZoomTest, EveryWheelViewPaintsWithinTheBoundAndDrawsOneInstancesPixels) {
  const std::int64_t bound = view_detail::CPaintShares::BoundFor(kW, kH);
  // Markers, axes and the pen changes of a paint besides the references' curves.
  constexpr std::int64_t kBesides = 4096;
  struct Case {
    const char* what;
    const char* curve;
    std::vector<std::pair<int, int>> arrays;
  } const cases[] = {
      {"900 million circles on one spot", kCircle, {{30000, 30000}}},
      {"nested arrays of circles", kCircle, {{100, 100}, {300, 300}}},
      {"900 million arcs", kArc, {{30000, 30000}}},
      {"900 million ellipses", kEllipse, {{30000, 30000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string hostile = HostileFile(c.curve, c.arrays);
    ASSERT_LT(hostile.size(), 400u);
    const std::string one = HostileFile(c.curve, {});
    CPipeline p(kW, kH);
    ASSERT_EQ(p.Open(Make("hostile.dxf", hostile)), OpenResult::Opened);
    ASSERT_GT(theDrawing.insertCount, 0);
    // The curve's right end at the fit: zooming there keeps it across the image.
    const CPoint edge = CurrentMapping(kH).P(1.0, 0.0);
    std::vector<View> views = WheelViews(p, {CPoint(kW / 2, kH / 2), edge, CPoint(kW - 1, 0)});
    views.push_back({2.687619107462275e-05, kW / 2, kH / 2});  // a hundred steps in, centred
    ASSERT_FALSE(views.empty());

    std::vector<std::vector<std::uint32_t>> hostilePixels;
    for (const View& v : views) {
      SetView(v);
      const std::int64_t calls = PaintCalls(p);
      EXPECT_LE(calls, bound + kBesides) << "scale " << v.scale;
      // The retained paint and the fresh one draw the same frame.
      p.view.SetRetainedPaintMode(RetainedPaintMode::Always);
      hostilePixels.push_back(Pixels(p));
      p.view.SetRetainedPaintMode(RetainedPaintMode::Never);
      EXPECT_TRUE(Pixels(p) == hostilePixels.back()) << "scale " << v.scale;
      p.view.SetRetainedPaintMode(RetainedPaintMode::Auto);
    }
    // One instance of the block, at the same views: the same pixels.
    CPipeline single(kW, kH);
    ASSERT_EQ(single.Open(Make("one.dxf", one)), OpenResult::Opened);
    int lit = 0;
    for (std::size_t k = 0; k < views.size(); ++k) {
      SetView(views[k]);
      const std::vector<std::uint32_t> px = Pixels(single);
      for (const std::uint32_t q : px) lit += q != 0;
      EXPECT_TRUE(px == hostilePixels[k]) << "view " << k << " scale " << views[k].scale;
    }
    EXPECT_GT(lit, 0);
  }
}

// Thousands of ellipses on one spot at the top level (a file of about 0.4 MB): at every
// wheel view each costs what its visible part costs, and they draw one ellipse's pixels.
TEST_F(ReferenceZoomTest, EllipsesAtTheTopLevelCostTheirVisiblePart) {
  constexpr int kEllipses = kSlowBuild ? 1000 : 5000;
  const std::string head = "0\nSECTION\n2\nENTITIES\n", tail = "0\nENDSEC\n0\nEOF\n";
  const std::string many = head + Repeat(kEllipse, kEllipses) + tail;
  CPipeline p(kW, kH);
  ASSERT_EQ(p.Open(Make("ellipses.dxf", many)), OpenResult::Opened);
  ASSERT_EQ(theDrawing.ellipseCount, kEllipses);
  const std::vector<View> views =
      WheelViews(p, {CPoint(kW / 2, kH / 2), CurrentMapping(kH).P(1.0, 0.5)});
  std::vector<std::vector<std::uint32_t>> manyPixels;
  for (const View& v : views) {
    SetView(v);
    // A few chords and the five markers each; the whole cut of one is up to 10,000.
    EXPECT_LE(PaintCalls(p), std::int64_t{kEllipses} * 64) << "scale " << v.scale;
    manyPixels.push_back(Pixels(p));
  }
  // One ellipse (the drawing is the process's: this load replaces the one above).
  CPipeline single(kW, kH);
  ASSERT_EQ(single.Open(Make("one.dxf", head + kEllipse + tail)), OpenResult::Opened);
  for (std::size_t k = 0; k < views.size(); ++k) {
    SetView(views[k]);
    EXPECT_TRUE(Pixels(single) == manyPixels[k]) << "scale " << views[k].scale;
  }
}

// A circle of the block at a view the wheel reaches from its edge: cut to the image it
// draws exactly the pixels of its whole cut, at a small part of the work.
TEST_F(ReferenceZoomTest, ACurveCutToTheImageDrawsThePixelsOfTheWholeCurve) {
  CPipeline p(kW, kH);
  ASSERT_EQ(p.Open(Make("one.dxf", HostileFile(kCircle, {}))), OpenResult::Opened);
  const std::vector<View> views = WheelViews(p, {CurrentMapping(kH).P(1.0, 0.0)});
  int crossing = 0;
  for (const View& v : views) {
    SetView(v);
    view_detail::CPaintContext ctx;
    ctx.map = CurrentMapping(kH);
    ctx.clientW = kW;
    CWorldBox box{};
    if (!ctx.VisibleBox(&box)) continue;
    std::vector<CWorldPoint> all, cut;
    std::vector<std::size_t> ends;
    const CWorldPoint c{0, 0}, u{100, 0}, w{0, 100};  // the circle in hundredths
    FlattenAffineArc(c, u, w, 0, 0, ctx.Tolerance(), all);
    FlattenAffineArcWithin(c, u, w, 0, 0, ctx.Tolerance(), box, cut, ends);
    auto draw = [&](const std::vector<CWorldPoint>& pts, const std::vector<std::size_t>& runs) {
      CRasterDevice target(kW, kH);
      CDC dc(&target);
      CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
      dc.SelectObject(&pen);
      std::size_t from = 0;
      for (const std::size_t end : runs) {
        for (std::size_t k = from; k < end; ++k) {
          const CPoint q = ctx.map.PH(pts[k].x, pts[k].y);
          if (k == from)
            dc.MoveTo(q.x, q.y);
          else
            dc.LineTo(q.x, q.y);
        }
        from = end;
      }
      std::vector<std::uint32_t> px;
      const std::uint32_t* row = target.Pixels();
      for (int y = 0; y < kH; ++y, row += target.Stride()) px.insert(px.end(), row, row + kW);
      return px;
    };
    const std::vector<std::uint32_t> whole = draw(all, {all.size()});
    EXPECT_TRUE(draw(cut, ends) == whole) << "scale " << v.scale;
    if (cut.size() * 10 < all.size()) ++crossing;
  }
  EXPECT_GT(crossing, 0);  // some views are deep enough that the cut pays
}

}  // namespace
}  // namespace limits
