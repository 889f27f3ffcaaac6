// The paint with retained work against the fresh paint: random drawings and random
// event sequences (moves, clicks, pans, wheel steps, bands, double clicks, Esc,
// resizes, marker modes, hidden layers, loads), every frame compared pixel for pixel,
// with 1, 2 and 8 threads. The drawings hold every kind the view draws, bulges and
// control-point splines; As drawn, random colours, linetypes and lineweights too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/RasterDC.h"
#include "framework/ThreadPool.h"
#include "random_drawing.h"
#include "view/ViewRecords.h"
#include "view/scene/ChunkBalance.h"
#include "view/scene/RetainedPaint.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

// A window whose immediate rendering paints the retained way into its own image and
// the fresh way into another, and checks that they are equal.
class CCompareHost : public CViewHost {
 public:
  CCompareHost(CKorvaneView* view, int w, int h) : m_view(view), m_rect(0, 0, w, h) {
    view->SetHost(this);
  }
  ~CCompareHost() override { m_view->SetHost(nullptr); }
  CRect GetClientRect() const override { return m_rect; }
  void Resize(int w, int h) {
    m_rect = CRect(0, 0, w, h);
    m_window.reset();
  }
  void RenderNow() override {
    ++frames;
    const int w = m_rect.Width(), h = m_rect.Height();
    // The window keeps its image from frame to frame, as the widget's does.
    if (!m_window) m_window = std::make_unique<CRasterDevice>(w, h);
    {
      CDC dc(m_window.get());
      m_view->SetRetainedPaintMode(RetainedPaintMode::Always);
      if (m_view->PaintRetained(&dc)) ++retained;
    }
    CRasterDevice fresh(w, h);
    {
      CDC dc(&fresh);
      m_view->SetRetainedPaintMode(RetainedPaintMode::Never);
      m_view->OnDraw(&dc);
      m_view->SetRetainedPaintMode(RetainedPaintMode::Always);
    }
    if (!difference.empty()) return;
    const std::uint32_t *a = m_window->Pixels(), *b = fresh.Pixels();
    for (int y = 0; y < h && difference.empty(); ++y)
      for (int x = 0; x < w; ++x)
        if (a[y * m_window->Stride() + x] != b[y * fresh.Stride() + x]) {
          difference = "frame " + std::to_string(frames) + " pixel " + std::to_string(x) + "," +
                       std::to_string(y) + " " + context;
          break;
        }
  }

  int frames = 0;
  int retained = 0;
  std::string difference;  // the first pixel that differed, with what led to it
  std::string context;

 private:
  CKorvaneView* m_view;
  CRect m_rect;
  std::unique_ptr<CRasterDevice> m_window;
};

CPoint NearSomething(CRandomDrawing& g, int w, int h) {
  const CDxf& d = theDrawing;
  const CViewMapping map = CurrentMapping(h);
  if (d.lineCount > 0 && g.Chance(0.6)) {
    const CLine& l = d.lines[g.Int(0, d.lineCount - 1)];
    const CPoint p = map.P(l.x1, l.y1);
    if (p.x > -100 && p.x < w + 100 && p.y > -100 && p.y < h + 100)
      return CPoint(p.x + g.Int(-12, 12), p.y + g.Int(-12, 12));
  }
  return CPoint(g.Int(-20, w + 20), g.Int(-20, h + 20));
}

constexpr bool kOptions = true;

// As drawn: layer and linetype tables, and every record a random colour, linetype
// (a third or so dashed, some BYBLOCK, some missing), scale and lineweight.
void Stylise(CRandomDrawing& g) {
  CDxf& d = theDrawing;
  const double scales[] = {0.5, 1.0, 3.0};
  d.ltScale = scales[g.Int(0, 2)];
  d.lwDefault = g.Chance(0.5) ? 25 : 70;
  d.linetypes.clear();
  const std::pair<const char*, std::vector<double>> types[] = {{"DASHED", {2.0, -1.0}},
                                                               {"HIDDEN", {1.0, -1.0}},
                                                               {"DOT", {0.0, -0.5}},
                                                               {"CENTER", {5.0, -1.0, 1.0, -1.0}}};
  for (const auto& [name, e] : types) {
    CLinetypeEntry t;
    t.name = name;
    t.elements = e;
    d.linetypes.push_back(t);
  }
  d.layerTable.clear();
  const char* layers[] = {"0", "kalem", "pim", "other", "delgi1"};
  const char* lts[] = {"", "DASHED", "HIDDEN", "DOT", "CONTINUOUS"};
  for (const char* name : layers) {
    CLayerEntry l;
    l.name = name;
    l.color = g.Int(1, 255);
    if (g.Chance(0.3)) l.trueColor = g.Int(0, 0xFFFFFF);
    l.linetype = lts[g.Int(0, 4)];
    l.lineweight = static_cast<std::int16_t>(g.Chance(0.5) ? -3 : g.Int(0, 211));
    d.layerTable.push_back(l);
  }
  const char* own[] = {"",       "",    "",       "BYLAYER",    "BYBLOCK", "DASHED",
                       "HIDDEN", "DOT", "CENTER", "CONTINUOUS", "MISSING"};
  const std::int16_t weights[] = {-1, -2, -3, 0, 13, 50, 200};
  const float ltScales[] = {1.0f, 1.0f, 0.1f, 10.0f};
  view_detail::ForEachRecordOf(d, [&](auto& r) {
    CEntityStyle& s = r.entityStyle;
    const int c = g.Int(0, 9);
    s.color = c < 4 ? 256 : c < 6 ? 0 : g.Int(1, 255);
    s.trueColor = g.Chance(0.1) ? g.Int(0, 0xFFFFFF) : -1;
    s.linetype = own[g.Int(0, 10)];
    s.linetypeScale = ltScales[g.Int(0, 3)];
    s.lineweight = weights[g.Int(0, 6)];
    if constexpr (std::is_base_of_v<CPolyLine, std::decay_t<decltype(r)>>)
      if (g.Chance(0.3)) {
        if (g.Chance(0.5))
          r.flags |= 128;
        else
          r.entityStyle.patternRunsOn = true;
      }
  });
}

// Density::Covering: so many markers that they cover many blocks of the window, but not
// all; Density::Chunked: over 8,192 entities, so the scene is built in chunks cut by
// their cost (and the markers cover nearly everything).
// Density::Fills: hatches, solids, texts and leaders that fill, at the top level and
// through references.
enum class Density { Normal, Covering, Chunked, Fills };
void RunSequence(std::uint32_t seed, int steps, Density density = Density::Normal,
                 bool drawn = false) {
  CRandomDrawing g(seed);
  const double extent = 100.0;
  auto load = [&] {
    if (density == Density::Covering)
      g.Fill(g.Int(3000, 6000), g.Int(0, 600), g.Int(0, 400), g.Int(300, 900), g.Int(0, 60),
             extent);
    else if (density == Density::Chunked)
      g.Fill(g.Int(7000, 12000), g.Int(0, 900), g.Int(0, 400), g.Int(300, 900), g.Int(0, 200),
             extent);
    else
      g.Fill(g.Int(200, 2500), g.Int(0, 300), g.Int(0, 200), g.Int(0, 200), g.Int(0, 60), extent,
             density != Density::Fills);
    if (density == Density::Fills) g.AddFills(extent);
    if (drawn) Stylise(g);
    theDrawing.fitted = 0;
  };
  load();
  CKorvaneView view;
  if (drawn) {
    view.SetPaintStyle(PaintStyle::Drawn);
    view.SetLineweights(g.Chance(0.5));
  }
  view.SetPickIndexMinRecords(g.Chance(0.5) ? 0 : 1 << 30);
  // So many markers would hide every line: markers on hovered and selected entities.
  if (density == Density::Chunked) view.SetMarkerMode(MarkerMode::Selected);
  int w = g.Int(300, 1100), h = g.Int(200, 700);
  CCompareHost host(&view, w, h);
  host.RenderNow();
  for (int step = 0; step < steps && host.difference.empty(); ++step) {
    const int what = g.Int(0, 99);
    host.context = "seed " + std::to_string(seed) + " step " + std::to_string(step) + " event " +
                   std::to_string(what);
    const CPoint p = NearSomething(g, w, h);
    if (what < 45) {
      view.OnMouseMove(0, p);
    } else if (what < 55) {
      view.OnLButtonDown(0, p);
      view.OnMouseMove(0, CPoint(p.x + g.Int(-3, 3), p.y + g.Int(-3, 3)));
      view.OnLButtonUp(0, p);
    } else if (what < 60) {
      view.OnMouseWheel(0, static_cast<std::int16_t>(g.Chance(0.5) ? 120 : -120), p);
    } else if (what < 68) {
      view.OnRButtonDown(0, p);
      for (int k = g.Int(1, 4); k > 0; --k) view.OnMouseMove(0, NearSomething(g, w, h));
      if (g.Chance(0.8)) view.OnRButtonUp(0, NearSomething(g, w, h));
    } else if (what < 71) {
      view.OnLButtonDblClk(0, p);
      view.OnLButtonUp(0, p);
    } else if (what < 76) {
      MSG esc{};
      esc.message = WM_KEYDOWN;
      esc.wParam = VK_ESCAPE;
      view.PreTranslateMessage(&esc);
    } else if (what < 79) {
      w = g.Int(1, 1100);
      h = g.Int(1, 700);
      host.Resize(w, h);
      host.RenderNow();
    } else if (what < 83 && kOptions) {
      const MarkerMode modes[] = {MarkerMode::All, MarkerMode::Selected, MarkerMode::None};
      view.SetMarkerMode(modes[g.Int(0, 2)]);
      host.RenderNow();
    } else if (what < 86 && kOptions) {
      const char* layers[] = {"0", "kalem", "pim", "other"};
      view.LayerVisibility().SetHidden(layers[g.Int(0, 3)], g.Chance(0.5));
      host.RenderNow();
    } else if (what < 88) {
      load();
      host.RenderNow();
    } else if (what < 90 && drawn) {
      view.SetLineweights(!view.GetLineweights());
      host.RenderNow();
    } else if (what < 92) {
      // Extreme views: the far ends of the scale and offsets at the 32-bit limits.
      g_scale = g.Chance(0.5) ? g.Scale() : (g.Chance(0.5) ? 1e-300 : 1e300);
      if (g.Chance(0.3)) g_offsetX = g.Offset(w);
      if (g.Chance(0.3)) g_offsetY = g.Offset(h);
      host.RenderNow();
    } else if (what < 94) {
      // Shift with the left button: a click flips, a drag selects by window or crossing.
      view.ToggleSelectionAt(p);
      host.RenderNow();
    } else if (what < 96) {
      view.SelectInWindow(p, CPoint(p.x + (what == 94 ? 60 : -60), p.y + 40));
      host.RenderNow();
    } else if (what < 97) {
      view.OnMButtonDown(p);  // the middle button's pan
      view.OnMouseMove(0x0010, CPoint(p.x + 7, p.y - 5));
      view.OnMButtonUp(p);
    } else {
      host.RenderNow();  // nothing changed
    }
  }
  EXPECT_EQ(host.difference, "");
  EXPECT_GT(host.retained, host.frames / 2);
}

class RetainedPaintTest : public ViewTest {
 protected:
  void TearDown() override {
    CThreadPool::Instance().SetThreads(m_threads);
    ViewTest::TearDown();
  }
  int m_threads = CThreadPool::Instance().Threads();
};

TEST_F(RetainedPaintTest, EveryFrameEqualsTheFreshPaintWithOneTwoAndEightThreads) {
  for (const int threads : {1, 2, 8}) {
    CThreadPool::Instance().SetThreads(threads);
    for (std::uint32_t seed = 1; seed <= 4; ++seed) RunSequence(seed * 100 + threads, 120);
  }
}

// Scenes that let go of their calls right after every new view, and scenes that keep
// them through runs of new views: every frame is still the fresh paint's.
TEST_F(RetainedPaintTest, FramesEqualTheFreshPaintWhetherScenesKeepTheirCallsOrNot) {
  for (const std::size_t keep : {std::size_t{0}, SIZE_MAX}) {
    view_detail::CRetainedPaint::SetKeepCallsBytesForTesting(keep);
    for (const int threads : {1, 8}) {
      CThreadPool::Instance().SetThreads(threads);
      for (std::uint32_t seed = 1; seed <= 2; ++seed) RunSequence(seed * 500 + threads, 120);
    }
  }
  view_detail::CRetainedPaint::ResetKeepCallsBytesForTesting();
}

// As drawn: per-entity colours through references, dashes cut along the runs, wide
// strokes, hover and selection in the highlight colour.
TEST_F(RetainedPaintTest, AsDrawnWithDashesAndLineweightsEveryFrameEqualsTheFreshPaint) {
  for (const int threads : {1, 2, 8}) {
    CThreadPool::Instance().SetThreads(threads);
    for (std::uint32_t seed = 1; seed <= 3; ++seed)
      RunSequence(seed * 700 + threads, 100, Density::Normal, true);
    RunSequence(7000 + threads, 20, Density::Chunked, true);
  }
}

// Where the markers cover whole blocks of a tile, the calls under them are left out.
TEST_F(RetainedPaintTest, FramesOfDrawingsDenseWithMarkersEqualTheFreshPaint) {
  for (const int threads : {1, 2, 8}) {
    CThreadPool::Instance().SetThreads(threads);
    for (std::uint32_t seed = 1; seed <= 2; ++seed)
      RunSequence(seed * 1000 + threads, 30, Density::Covering);
    RunSequence(3000 + threads, 20, Density::Chunked);
  }
}

// Fills (solid, toned and patterned hatches, solids, glyphs, arrowheads) come back from
// the scene with the fresh paint's pixels, recoloured by hover and selection.
TEST_F(RetainedPaintTest, FramesOfDrawingsFullOfFillsEqualTheFreshPaint) {
  for (const int threads : {1, 8}) {
    CThreadPool::Instance().SetThreads(threads);
    for (std::uint32_t seed = 1; seed <= 3; ++seed)
      RunSequence(seed * 7000 + threads, 60, Density::Fills);
  }
}

// The chunks' bounds always cover every entity once, in order, each chunk with one at
// least; after a build they share its cost evenly.
TEST(ChunkBalanceTest, BoundsCoverEveryEntityAndFollowTheCost) {
  view_detail::CChunkBalance balance;
  auto valid = [](const std::vector<std::int64_t>& e, std::int64_t n) {
    if (e.front() != 0 || e.back() != n) return false;
    for (std::size_t k = 1; k < e.size(); ++k)
      if (e[k] <= e[k - 1]) return false;
    return true;
  };
  for (const std::int64_t n : {1, 2, 7, 1000, 100000}) {
    for (const std::int64_t chunks : {1, 3, 45}) {
      std::vector<std::int64_t> e = balance.Cut(n, chunks);
      ASSERT_TRUE(valid(e, n)) << n << " " << chunks;
      ASSERT_EQ(e.size(), static_cast<std::size_t>(std::min(n, chunks)) + 1);
      // The last tenth of the entities costs 100 times as much as the rest.
      for (std::size_t k = 0; k + 1 < e.size(); ++k) {
        double cost = 0;
        for (std::int64_t i = e[k]; i < e[k + 1]; ++i) cost += i >= n - n / 10 ? 100 : 1;
        balance.Took(static_cast<std::int64_t>(k), cost);
      }
      e = balance.Cut(n, chunks);
      ASSERT_TRUE(valid(e, n)) << n << " " << chunks;
      if (n == 100000 && chunks == 45) {
        // Cost 90,000 + 1,000,000: most chunks go to the last tenth.
        std::int64_t inLast = 0;
        for (std::size_t k = 0; k + 1 < e.size(); ++k) inLast += e[k] >= n - n / 10;
        EXPECT_GE(inLast, 38);
      }
    }
  }
}

}  // namespace
