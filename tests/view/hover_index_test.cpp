// The pick index narrows hover and selection to the records near the pointer; the flags
// are always those of the full scan, at any scale and offset and with the records at
// the limits of the mapping.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "random_drawing.h"
#include "view/HoverIndex.h"
#include "view/Picker.h"
#include "view/ViewRecords.h"
#include "view/blocks/ReferencePlan.h"
#include "view_test_support.h"

using namespace viewtest;
using view_detail::CHoverIndex;
using view_detail::CPicker;

namespace {

// Every record's flag of the full scan, in the view's order.
std::vector<int> FullScan(const CViewMapping& map, CPoint point) {
  const CPicker picker(map, point);
  std::vector<int> hits;
  view_detail::ForEachRecord([&](auto& r) { hits.push_back(picker.Hit(r) ? 1 : 0); });
  return hits;
}

std::vector<int> Flags(bool selected) {
  std::vector<int> f;
  view_detail::ForEachRecord([&](auto& r) { f.push_back(selected ? r.selected : r.hover); });
  return f;
}

// A pointer near a random record's pick point (its line start, polyline vertex, ...),
// anywhere in or around the window, or far out.
CPoint Pointer(CRandomDrawing& g, const CViewMapping& map, int w, int h) {
  const CDxf& d = theDrawing;
  const int r = g.Int(0, 99);
  if (r < 5) return CPoint(g.Int(-2147483647, 2147483647), g.Int(-2147483647, 2147483647));
  if (r < 35) return CPoint(g.Int(-30, w + 30), g.Int(-30, h + 30));
  CPoint p;
  const int kind = g.Int(0, 5);
  if (kind == 0 && d.lineCount > 0) {
    const CLine& l = d.lines[g.Int(0, d.lineCount - 1)];
    p = g.Chance(0.5) ? map.P(l.x1, l.y1) : map.P(l.x2, l.y2);
  } else if (kind == 1 && d.polylineCount > 0) {
    const CPolyLine& pl = d.polylines[g.Int(0, d.polylineCount - 1)];
    if (pl.vertexCount > 0) {
      const int j = g.Int(0, pl.vertexCount - 1);
      p = map.P(pl.vx[j], pl.vy[j]);
    }
  } else if (kind == 3 && d.ellipseCount > 0) {
    const auto grips = view_detail::EllipseGrips(d.ellipses[g.Int(0, d.ellipseCount - 1)]);
    const int k = g.Int(0, 4);
    p = map.PH(grips.x[k], grips.y[k]);
  } else if (kind == 4 && !d.splineControls.empty()) {
    const CSplineControl& c =
        d.splineControls[g.Int(0, static_cast<int>(d.splineControls.size()) - 1)];
    if (!c.ctrlX.empty()) {
      const int j = g.Int(0, static_cast<int>(c.ctrlX.size()) - 1);
      p = map.P(c.ctrlX[j], c.ctrlY[j]);
    }
  } else if (kind == 5 && d.pointCount > 0) {
    const CPointEntity& e = d.points[g.Int(0, d.pointCount - 1)];
    p = map.P(e.x, e.y);
  } else if (kind == 2 && d.insertCount > 0 && g.Chance(0.6)) {
    // A pick point of a reference: its own, or one of an entity it draws.
    const view_detail::CReferencePlan& plan = view_detail::ReferencePlanOf(d);
    const view_detail::CReferenceInfo& info = plan.Reference(g.Int(0, d.insertCount - 1));
    if (info.pickEnd > info.pickBegin) {
      const CWorldPoint q =
          plan.Picks()[info.pickBegin +
                       g.Int(0, static_cast<int>(info.pickEnd - info.pickBegin) - 1)];
      p = map.P(q.x, q.y);
    }
  } else if (d.circleCount > 0) {
    const CCircle& c = d.circles[g.Int(0, d.circleCount - 1)];
    p = CPoint(map.X(100.0 * c.cx - 100.0 * c.radius), map.Y(100.0 * c.cy));
  }
  return CPoint(SatAdd(p.x, g.Int(-11, 11)), SatAdd(p.y, g.Int(-11, 11)));
}

class HoverIndexTest : public ViewTest {};

// Whenever the index narrows a query, every record the full scan finds is among its
// candidates; and it narrows most ordinary queries.
TEST_F(HoverIndexTest, CandidatesHoldEveryRecordTheFullScanFinds) {
  std::int64_t narrowed = 0, queries = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    CRandomDrawing g(seed);
    const double extent = g.Chance(0.5) ? 100.0 : g.Uniform(0.01, 1e6);
    g.Fill(g.Int(0, 300), g.Int(0, 80), g.Int(0, 80), g.Int(0, 80), g.Int(0, 40), extent);
    CHoverIndex index;
    index.Build(theDrawing);
    ASSERT_TRUE(index.IsCurrent(theDrawing));
    ASSERT_TRUE(index.Usable());
    std::vector<std::uint32_t> ids;
    for (int q = 0; q < 400; ++q) {
      // Mostly a view that shows the drawing, sometimes anything.
      const int h = g.Int(1, 900);
      CViewMapping map{g.Scale(), static_cast<double>(g.Offset(400)),
                       static_cast<double>(g.Offset(400)), h};
      if (g.Chance(0.5)) map.scale = extent * 100.0 / g.Uniform(50, 2000);
      const CPoint pt = Pointer(g, map, 1200, h);
      const std::vector<int> want = FullScan(map, pt);
      ++queries;
      if (!index.Candidates(map, pt, ids)) continue;
      ++narrowed;
      std::vector<int> got(want.size(), 0);
      for (const std::uint32_t id : ids) {
        ASSERT_LT(id, want.size());
        got[id] = 1;
      }
      for (std::size_t i = 0; i < want.size(); ++i)
        ASSERT_TRUE(!want[i] || got[i])
            << "record " << i << " seed " << seed << " scale " << map.scale << " offsets "
            << map.offX << "," << map.offY << " h " << h << " at " << pt.x << "," << pt.y;
    }
  }
  EXPECT_GT(narrowed * 2, queries);  // the index is used, not bypassed
}

// Sequences of moves, clicks and view changes: after each, every hover and selected flag
// equals the full scan's, with the index and with the scan alone.
TEST_F(HoverIndexTest, FlagsEqualTheFullScanOverRandomSequences) {
  for (std::uint32_t seed = 20; seed < 32; ++seed) {
    CRandomDrawing g(seed);
    const double extent = g.Chance(0.5) ? 50.0 : g.Uniform(0.001, 1e5);
    g.Fill(g.Int(50, 400), g.Int(0, 60), g.Int(0, 60), g.Int(0, 60), g.Int(0, 30), extent);
    CKorvaneView view;
    view.SetPickIndexMinRecords(0);
    const int w = g.Int(50, 900), h = g.Int(50, 700);
    CTestHost host(&view, w, h);
    view.ZoomExtents();
    std::vector<int> selected = Flags(true);
    for (int step = 0; step < 150; ++step) {
      const int what = g.Int(0, 99);
      if (what < 10) {
        g_scale = g.Scale();
      } else if (what < 20) {
        g_offsetX = g.Offset(w);
        g_offsetY = g.Offset(h);
      } else if (what < 25) {
        view.ZoomExtents();
      }
      const CViewMapping map = CurrentMapping(h);
      const CPoint pt = Pointer(g, map, w, h);
      const std::vector<int> hits = FullScan(map, pt);
      if (g.Chance(0.15)) {
        view.SelectionTest(pt);
        for (std::size_t i = 0; i < hits.size(); ++i) selected[i] |= hits[i];
        ASSERT_EQ(Flags(true), selected) << "seed " << seed << " step " << step;
      } else if (g.Chance(0.03)) {
        view.ClearSelection();
        std::fill(selected.begin(), selected.end(), 0);
      } else {
        view.HoverTest(pt);
        ASSERT_EQ(Flags(false), hits) << "seed " << seed << " step " << step << " scale " << g_scale
                                      << " at " << pt.x << "," << pt.y;
      }
    }
    // A new load of other records: the index follows, and the old hover list is gone.
    g.Fill(g.Int(1, 50), 0, g.Int(0, 5), 0, 0, extent);
    const CPoint pt = Pointer(g, CurrentMapping(h), w, h);
    view.HoverTest(pt);
    EXPECT_EQ(Flags(false), FullScan(CurrentMapping(h), pt));
  }
}

// Records far out and not finite: the mapping saturates them onto the window's edges,
// where the index still finds them.
TEST_F(HoverIndexTest, SaturatedPickPointsAreStillFound) {
  MakeTables(4, 0, 0, 1, 0);
  SetLine(0, 1e15, 1e15, 1e15, 1e15);  // hundredths beyond 32 bits: INT_MAX
  SetLine(1, std::numeric_limits<double>::quiet_NaN(), 0, 5, 5);  // NaN hundredths are 0
  SetLine(2, 3, 3, 4, 4);
  SetLine(3, -0.0099, 0.0099, 0.005, -0.005);  // hundredths that truncate to 0
  SetCircle(0, 2.1e7, 0, 1e5);                 // a quadrant point beyond 32 bits
  CKorvaneView view;
  view.SetPickIndexMinRecords(0);
  CTestHost host(&view, 400, 300);
  for (const double scale : {1.0, 1e7, 1e-300, 1e-150, 0.3, 1e300, 100.0}) {
    for (const CPoint off : {CPoint(0, 0), CPoint(-2147483647, 5), CPoint(10, 2147483600)}) {
      SetView(scale, off.x, off.y);
      const CViewMapping map = CurrentMapping(300);
      for (const CPoint pt :
           {CPoint(map.X(2147483647.0), map.Y(2147483647.0)), CPoint(off.x, 300 - off.y),
            CPoint(300, 300 - off.y), CPoint(map.X(300.0), map.Y(300.0))}) {
        view.HoverTest(pt);
        EXPECT_EQ(Flags(false), FullScan(map, pt)) << scale << " " << pt.x << "," << pt.y;
      }
    }
  }
}

}  // namespace
