// The paper paint makes the screen paint's entity calls, in the same order and pens,
// whatever is hovered or selected; a page lays the drawing where its layout says and
// leaves the window's view as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "framework/RecordingDC.h"
#include "framework/vector/VectorDevice.h"
#include "view/KorvaneView.h"
#include "view/PaintTrace.h"
#include "view/paper/PaperJob.h"
#include "view/paper/PaperPaint.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

using PaperPaint = ViewTest;

// The drawing calls as the trace prints them, without the devices they went to.
std::vector<std::string> Calls(const std::vector<CDCRecord>& records, bool offScreenOnly) {
  std::vector<CDCRecord> kept;
  for (const CDCRecord& r : records) {
    if (offScreenOnly && !r.offScreen) continue;
    if (r.op != DCOp::SetPen && r.op != DCOp::MoveTo && r.op != DCOp::LineTo && r.op != DCOp::Arc &&
        r.op != DCOp::SetBrush && r.op != DCOp::Ellipse)
      continue;
    kept.push_back(r);
    kept.back().device = 0;
    kept.back().offScreen = false;
  }
  return FormatPaintRecords(kept);
}

// A block of a line on "pim" and one on "0", referenced on "kalem": the reference changes
// pens inside itself, unless it is drawn white.
const char kBlockOnLayers[] =
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n"
    "0\nLINE\n8\npim\n10\n0\n20\n0\n11\n10\n21\n0\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n10\n"
    "0\nENDBLK\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n8\nkalem\n2\nB\n10\n0\n20\n0\n"
    "0\nINSERT\n8\nkalem\n2\nB\n10\n20\n20\n5\n"
    "0\nENDSEC\n0\nEOF\n";

TEST_F(PaperPaint, MakesTheScreensEntityCallsWhateverIsHovered) {
  const std::string data = SKEMLIN_TEST_DATA;
  const std::string blocks = ::testing::TempDir() + "paper_block_layers.dxf";
  std::ofstream(blocks, std::ios::binary) << kBlockOnLayers;
  for (const std::string& file :
       {std::string(SKEMLIN_SAMPLES) + "/plate.dxf", data + "/cad-blocks.dxf",
        data + "/cad-misc.dxf", data + "/cad-text.dxf", data + "/paper-part.dxf", blocks}) {
    SCOPED_TRACE(file);
    ResetViewState();
    theDrawing.Read(file);
    ASSERT_GT(theDrawing.lineCount + theDrawing.insertCount + theDrawing.textCount, 0);
    CKorvaneView view;
    view.SetMarkerMode(MarkerMode::None);
    CTestHost host(&view, 900, 700);
    view.ZoomExtents();
    CRecordingDevice screen;
    {
      CDC dc(&screen);
      view.OnDraw(&dc);
    }
    // The screen's entity calls: up to the markers' brush, the last brush of the paint
    // (then the axes and the copy); fills select brushes of their own before it.
    std::vector<std::string> entities = Calls(screen.Records(), true);
    const auto brush = std::find_if(entities.rbegin(), entities.rend(), [](const std::string& c) {
      return c.find("SelectBrush") != std::string::npos;
    });
    ASSERT_NE(brush, entities.rend());
    entities.erase(std::prev(brush.base()), entities.end());
    ASSERT_FALSE(entities.empty());

    // Everything hovered or selected: the page keeps every pen.
    auto flag = [](auto* table, std::int64_t n, BYTE v) {
      for (std::int64_t i = 0; i < n; ++i) (i % 2 ? table[i].hover : table[i].selected) = v;
    };
    flag(theDrawing.lines, theDrawing.lineCount, 1);
    flag(theDrawing.circles, theDrawing.circleCount, 1);
    flag(theDrawing.inserts, theDrawing.insertCount, 1);
    flag(theDrawing.texts, theDrawing.textCount, 1);
    view.m_bBanding = 1;
    CRecordingDevice page;
    {
      CDC dc(&page);
      view.PaintPaper(&dc, CPaperPaintOptions{});
    }
    view.m_bBanding = 0;
    const std::vector<std::string> paper = Calls(page.Records(), false);
    EXPECT_EQ(paper.size(), entities.size());
    const auto diff = std::mismatch(paper.begin(), paper.end(), entities.begin(), entities.end());
    if (diff.first != paper.end() || diff.second != entities.end()) {
      ADD_FAILURE() << "first difference at call " << (diff.first - paper.begin()) << ": "
                    << (diff.first != paper.end() ? *diff.first : "end") << " vs "
                    << (diff.second != entities.end() ? *diff.second : "end");
    }
    // Nothing made off screen, and no copy.
    for (const CDCRecord& r : page.Records()) {
      EXPECT_NE(r.op, DCOp::CreateCompatible);
      EXPECT_NE(r.op, DCOp::BitBlt);
    }
  }
}

TEST_F(PaperPaint, MarkersAndAxesOnlyWhenAsked) {
  MakeTables(1, 0, 0, 1, 0);
  SetLine(0, 0, 0, 100, 50);
  SetCircle(0, 50, 25, 10);
  CKorvaneView view;
  CTestHost host(&view, 400, 300);
  view.ZoomExtents();
  auto count = [&](bool asked, DCOp op) {
    CRecordingDevice page;
    CDC dc(&page);
    CPaperPaintOptions o;
    o.markersAndAxes = asked;
    o.markerRadius = 40;
    view.PaintPaper(&dc, o);
    int n = 0;
    for (const CDCRecord& r : page.Records()) {
      n += r.op == op;
      if (r.op == DCOp::Ellipse) {
        EXPECT_EQ(r.args[2] - r.args[0], 80);
      }
    }
    return n;
  };
  EXPECT_EQ(count(false, DCOp::Ellipse), 0);
  EXPECT_EQ(count(true, DCOp::Ellipse), 2 + 5);  // the line's ends, the circle's five
  EXPECT_EQ(count(true, DCOp::LineTo) - count(false, DCOp::LineTo), 2);  // the axes
}

// Each layout puts the drawing on the area and hands the window its view back.
TEST_F(PaperPaint, PagesAreLaidOutAndTheWindowKeepsItsView) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 0, 0, 100, 0);  // 100 mm (no unit: a unit is a millimetre)
  CKorvaneView view;
  CTestHost host(&view, 400, 300);
  SetView(50.0, 20, 30);  // the window: half a unit a pixel
  struct Case {
    CPaperJob::Layout layout;
    double paperPerDrawing;
    int lengthPx;  // the line on the page, at 40 pixels a millimetre
  };
  const int areaW = 8000, areaH = 6000;
  const Case cases[] = {
      {CPaperJob::Layout::Scale, 1.0, 4000},
      {CPaperJob::Layout::Scale, 0.5, 2000},
      {CPaperJob::Layout::Scale, 1.5, 6000},
      {CPaperJob::Layout::Fit, 0, areaW},
      // The window's 400 pixels of half a unit are the area's 8000: 200 units wide.
      {CPaperJob::Layout::AsWindow, 0, 4000},
  };
  for (const Case& c : cases) {
    CPaperJob job;
    job.layout = c.layout;
    job.scale.kind = CPaperScale::Kind::Ratio;
    job.scale.paperPerDrawing = c.paperPerDrawing;
    CRecordingDevice page;
    PaintPaperArea(view, job, areaW, areaH, &page);
    std::vector<int> xs;
    for (const CDCRecord& r : page.Records())
      if (r.op == DCOp::MoveTo || r.op == DCOp::LineTo) xs.push_back(r.args[0]);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[1] - xs[0], c.lengthPx, 1);
    EXPECT_EQ(g_scale, 50.0);
    EXPECT_EQ(g_offsetX, 20);
    EXPECT_EQ(g_offsetY, 30);
    EXPECT_EQ(view.GetHost(), &host);
  }
}

}  // namespace
