// The hooks a document uses around a load: progress with cancel, and Swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "dxf_test_file.h"

namespace {

std::string Lines(int n) {
  std::string t;
  for (int i = 0; i < n; ++i)
    t += "0\nLINE\n8\nkalem\n10\n" + std::to_string(i) + "\n20\n0\n11\n1\n21\n1\n";
  return t;
}

struct Call {
  std::int64_t done, total;
};

TEST(DxfLoadHooks, ProgressCoversBothPasses) {
  const std::string text = Lines(400000);  // about 16 MB
  CTempDxf file(text);
  const std::int64_t size = static_cast<std::int64_t>(text.size());
  CDxf d;
  std::vector<Call> calls;
  d.SetProgress([&](std::int64_t done, std::int64_t total) {
    calls.push_back({done, total});
    return true;
  });
  d.Read(file.Path());
  EXPECT_FALSE(d.Cancelled());
  EXPECT_EQ(d.lineCount, 400000);
  ASSERT_GE(calls.size(), 6u);  // every 4 MB of each pass, and at each pass's end
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].total, 2 * size);
    if (i) {
      EXPECT_GE(calls[i].done, calls[i - 1].done);
    }
  }
  EXPECT_EQ(calls.back().done, 2 * size);
  EXPECT_EQ(
      std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.done == size; }),
      1);  // the end of pass 1

  // A small file: once per pass. Read again by lines after words went out of step: the
  // total grows by one reading of the file.
  calls.clear();
  const std::string slip = "999\ntwo words\n0\nLINE\n8\na\n10\n0\n20\n0\n11\n1\n21\n1\n";
  CTempDxf small(slip);
  d.Reset();
  d.Read(small.Path());
  EXPECT_EQ(d.LoadInfo().pairing, DxfPairing::Lines);
  const std::int64_t n = static_cast<std::int64_t>(slip.size());
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].done, n);
  EXPECT_EQ(calls[0].total, 2 * n);
  EXPECT_EQ(calls[1].done, 2 * n);
  EXPECT_EQ(calls[1].total, 3 * n);
  EXPECT_EQ(calls[2].done, 3 * n);
}

// Cancelling in either pass leaves the drawing empty; the next load is whole again.
TEST(DxfLoadHooks, CancelLeavesTheDrawingEmpty) {
  const std::string text = Lines(300000);  // about 12 MB
  CTempDxf file(text);
  const std::int64_t size = static_cast<std::int64_t>(text.size());
  for (const std::int64_t stopAt : {std::int64_t{1}, size + 1}) {
    SCOPED_TRACE(stopAt);
    CDxf d;
    LoadText(d, "0 LINE 8 old 10 0 20 0 11 1 21 1 0 ELLIPSE 0 POINT");  // an earlier load
    int calls = 0;
    d.SetProgress([&](std::int64_t done, std::int64_t) {
      ++calls;
      return done < stopAt;
    });
    d.Reset();
    d.Read(file.Path());
    EXPECT_TRUE(d.Cancelled());
    EXPECT_EQ(d.opened, 0);
    EXPECT_EQ(d.lineCount + d.ellipseCount + d.pointCount, 0);
    EXPECT_EQ(d.lines, nullptr);
    EXPECT_EQ(d.ellipses, nullptr);
    EXPECT_EQ(d.LoadInfo().pass1Lines, 0);
    // It stopped within a few MB of where it was told to.
    EXPECT_LE(calls, stopAt == 1 ? 1 : 5);

    d.SetProgress(nullptr);
    d.Reset();
    d.Read(file.Path());
    EXPECT_FALSE(d.Cancelled());
    EXPECT_EQ(d.lineCount, 300000);
  }
}

TEST(DxfLoadHooks, SwapExchangesEverything) {
  CDxf a, b;
  LoadText(a,
           "0 SECTION 2 HEADER 9 $INSUNITS 70 4 9 $DIMASZ 40 2.5 0 ENDSEC "
           "0 SECTION 2 TABLES 0 STYLE 2 s 3 txt 0 ENDSEC "
           "0 SECTION 2 BLOCKS 0 BLOCK 2 b 0 TEXT 1 t 0 ENDBLK 0 ENDSEC "
           "0 LWPOLYLINE 8 p 90 2 70 0 10 0 20 0 42 1 10 1 20 0 0 3DSOLID 0 INSERT 2 B");
  b.kinds = CDxfKinds::FixedFive();
  LoadText(b, "0 LINE 8 l 10 0 20 0 11 1 21 1 0 LINE 0 ELLIPSE 10 5");
  CPolyLine* const polylines = a.polylines;
  a.fitted = 1;
  const std::uint64_t ga = a.tablesGeneration, gb = b.tablesGeneration;
  EXPECT_NE(ga, gb);  // two loads, two generations, even in two drawings
  a.Swap(b);
  // Both hold other tables now: what a view kept for either is out of date.
  EXPECT_NE(a.tablesGeneration, ga);
  EXPECT_NE(a.tablesGeneration, gb);
  EXPECT_NE(b.tablesGeneration, ga);
  EXPECT_NE(b.tablesGeneration, gb);
  EXPECT_NE(a.tablesGeneration, b.tablesGeneration);
  EXPECT_EQ(b.polylines, polylines);
  EXPECT_EQ(b.polylineCount, 1);
  EXPECT_EQ(b.polylineBulges.size(), 1u);
  EXPECT_EQ(b.insUnits, 4);
  EXPECT_EQ(b.fitted, 1);
  EXPECT_EQ(b.kinds, CDxfKinds::All());
  EXPECT_EQ(b.LoadInfo().skipped.size(), 1u);
  EXPECT_EQ(b.textCount, 1);
  ASSERT_EQ(b.insertCount, 1);
  EXPECT_EQ(b.inserts[0].blockIndex, 0);
  EXPECT_EQ(b.blocks.size(), 1u);
  EXPECT_EQ(b.styles.size(), 1u);
  EXPECT_EQ(b.arrowSize, 2.5);
  EXPECT_EQ(a.textCount + a.insertCount, 0);
  EXPECT_TRUE(a.blocks.empty() && a.styles.empty());
  EXPECT_EQ(a.arrowSize, 0.18);
  EXPECT_EQ(a.lineCount, 2);
  EXPECT_EQ(a.lines[0].layer, "l");
  EXPECT_EQ(a.ellipseCount, 0);
  EXPECT_EQ(a.insUnits, 0);
  EXPECT_EQ(a.fitted, 0);
  EXPECT_EQ(a.kinds, CDxfKinds::FixedFive());
  EXPECT_EQ(a.LoadInfo().pass1Lines, 2);
  EXPECT_EQ(a.LoadInfo().skipped.size(), 1u);  // ELLIPSE, left out by the kinds
  EXPECT_TRUE(a.polylineBulges.empty());

  // The swapped tables are read again into as if they were the object's own: a load
  // releases them, the sizes went with them.
  LoadText(a, "0 CIRCLE 8 c 40 1");
  EXPECT_EQ(a.circleCount, 1);
  LoadText(b, "0 LINE 8 a 10 0 20 0 11 1 21 1 0 LINE 8 b 10 0 20 0 11 1 21 1");
  EXPECT_EQ(b.lineCount, 2);
}

}  // namespace
