// HATCH read from its own pairs: the boundary grammar with every edge type, counts that
// lie, the caps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/read/kinds/HatchPairs.h"
#include "kinds_hatch_summary.h"
#include "kinds_pairs.h"

namespace {

using kinds_test::CPairs;

// Every test that doesn't drive the reader by hand goes through here. CHatchPairs consumes the
// pairs and fills a CHatch, and the result carries that record as rec beside leftOut, paper and
// bytes, which the tests check separately.
kinds_test::CResult<CHatch> ReadHatch(const CPairs& p) {
  return kinds_test::Read<CHatchPairs, CHatch>(p);
}

// A hatch as ezdxf 0.18 writes it: an edge path with every edge type (the spline
// rational, with fit points and tangents), a polyline path with bulges, a pattern with
// one line, two seed points.
TEST(KindsHatch, AsAWriterWritesIt) {
  // Code 97 has two meanings here. Inside the spline edge, 97 2 announces the two fit points,
  // while the 97 0 that follows the tangents closes the path with its source count. Code 10
  // likewise changes meaning by position: elevation before the first path, then a point of an edge
  // or vertex, then a seed point after 98.
  const auto r = ReadHatch(CPairs(
      "5 2F 330 17 100 AcDbEntity 8 Hatches 62 7 100 AcDbHatch 10 0.0 20 0.0 30 0.0 210 0.0 220 "
      "0.0 230 1.0 2 ANSI31 70 0 71 0 91 2 92 1 93 4 72 1 10 0.0 20 0.0 11 10.0 21 0.0 72 2 10 "
      "10.0 20 5.0 40 5 50 -90 51 90 73 1 72 3 10 5.0 20 10.0 11 5.0 21 0.0 40 0.5 50 0 51 180 73 "
      "1 72 4 94 2 73 1 74 0 95 6 96 3 40 0.0 40 0.0 40 0.0 40 1.0 40 1.0 40 1.0 10 0.0 20 10.0 42 "
      "1.0 10 -2.0 20 5.0 42 2.0 10 0.0 20 0.0 42 1.0 97 2 11 0.0 21 10.0 11 0.0 21 0.0 12 -2.0 "
      "22 -5.0 13 2.0 23 -5.0 97 0 92 3 72 1 73 1 93 3 10 0.0 20 0.0 42 0.5 10 1.0 20 0.0 42 0.0 "
      "10 1.0 20 1.0 42 0.0 97 0 75 1 76 1 52 0.0 41 2.0 77 0 78 1 53 45.0 43 0.0 44 0.0 45 "
      "-4.4901280606 46 4.4901280606 79 0 98 2 10 1 20 1 10 2 20 2"));
  // In the summary the number after the brace is the path's 92 value, and a spline lists its
  // degree, knots k, control points c, weights w and fit points f. The tangents from 12 and 13
  // don't show up in this text, so this comparison does not cover them.
  EXPECT_EQ(kinds_test::Summary(r.rec),
            "edges{1 L(0,0)(10,0) A(10,5) r5 -90..90 ccw E(5,10)(5,0) r0.5 0..180 ccw "
            "S(d2 rational k=0,0,0,1,1,1 c=(0,10)(-2,5)(0,0) w=1,2,1 f=(0,10)(0,0))} "
            "poly{3 closed (0,0)(1,0)(1,1) b=0.5,0,0}");
  EXPECT_EQ(r.rec.pattern, "ANSI31");
  EXPECT_FALSE(r.rec.solid);
  EXPECT_EQ(r.rec.layer, "Hatches");
  EXPECT_EQ(r.rec.extrusionZ, 1.0);
  // Zero also shows that the seed points and source counts are consumed by the grammar and not
  // reported as lost data.
  EXPECT_EQ(r.leftOut, 0);
  EXPECT_FALSE(r.paper);
}

// One row of the grammar table: the name labels a failure, the pairs are the input, and paths is
// the exact Summary text expected, so a changed summary format breaks every row with boundary
// data.
struct Case {
  const char* name;
  CPairs pairs;
  const char* paths;
  // Counts dropped items, not dropped pairs. In the row with unknown edge types, 72 is given as 7,
  // 0, -1, 5, 2147483647 and x, which makes 6, although the codes following them are passed over
  // too.
  std::int64_t leftOut;
};

// Structure comes from the codes themselves: 92 opens a path, 72 opens an edge in an edge path,
// and 10 opens a vertex in a polyline path. The 92 value picks the kind by its bit 2, so 2, 3 and
// 6 give polylines while 0, 1 and 16 give edges. A polyline without a 73 is closed, and when a
// code repeats within one item the first value holds.
TEST(KindsHatch, Grammar) {
  // The counts in 91, 93, 95 and 96 must not limit or size anything: 93 1 followed by three
  // vertices still yields three, and 2147483647 yields empty lists. Only 97 steers the reading,
  // and it does so by position. Numbers out of range become infinities, NaN becomes 0, and a
  // coordinate that is missing stays 0, as in 10 1 10 2 20 3, which gives (1,0)(2,3).
  const Case cases[] = {
      {"nothing written", CPairs(""), "", 0},
      {"the elevation and the seed points are no vertices",
       CPairs("10 5 20 5 30 0 91 1 92 2 72 0 73 1 93 1 10 1 20 2 97 0 75 0 76 1 98 2 10 7 20 7 10 "
              "8 20 8"),
       "poly{2 closed (1,2)}", 0},
      {"91 says fewer paths than written", CPairs("91 1 92 2 93 1 10 1 20 1 92 2 93 1 10 2 20 2"),
       "poly{2 closed (1,1)} poly{2 closed (2,2)}", 0},
      {"91 says more", CPairs("91 5 92 2 10 1 20 1 75 1"), "poly{2 closed (1,1)}", 0},
      {"93 says more vertices than written", CPairs("92 2 93 5 10 1 20 1 10 2 20 2 97 0"),
       "poly{2 closed (1,1)(2,2)}", 0},
      {"93 says fewer", CPairs("92 2 93 1 10 1 20 1 10 2 20 2 10 3 20 3 97 0"),
       "poly{2 closed (1,1)(2,2)(3,3)}", 0},
      {"93 says fewer edges", CPairs("92 1 93 1 72 1 10 0 20 0 11 1 21 0 72 1 10 1 20 0 11 1 21 1"),
       "edges{1 L(0,0)(1,0) L(1,0)(1,1)}", 0},
      {"93 says more", CPairs("92 1 93 9 72 1 10 0 20 0 11 1 21 0 97 0"), "edges{1 L(0,0)(1,0)}",
       0},
      {"counts of 2^31 - 1",
       CPairs("91 2147483647 92 0 93 2147483647 72 4 95 2147483647 96 2147483647 97 2147483647 "
              "97 2147483647 98 2147483647"),
       "edges{0 S(d3 k= c= w= f=)}", 0},
      {"a 92 inside a spline edge starts the next path",
       CPairs("92 1 93 2 72 4 94 3 95 8 40 0 40 0 10 1 20 1 92 2 93 1 10 5 20 5"),
       "edges{1 S(d3 k=0,0 c=(1,1) w= f=)} poly{2 closed (5,5)}", 0},
      {"a 92 inside a polyline path", CPairs("92 2 93 3 10 1 20 1 92 6 10 2 20 2"),
       "poly{2 closed (1,1)} poly{6 closed (2,2)}", 0},
      {"edge types other than 1 .. 4 are passed over with their codes",
       CPairs("92 1 93 3 72 1 10 0 20 0 11 1 21 1 72 7 10 9 20 9 11 9 21 9 40 9 72 2 10 3 20 3 40 "
              "1 50 0 51 90 73 0 72 0 10 9 72 -1 72 5 40 9 72 2147483647 72 x"),
       "edges{1 L(0,0)(1,1) A(3,3) r1 0..90 cw}", 6},
      {"an edge's first values count; a line has no radius",
       CPairs("92 0 72 1 10 1 10 2 20 3 40 5 50 6 73 0 11 4 21 5 11 6"), "edges{0 L(1,3)(4,5)}", 0},
      {"an arc has no major axis", CPairs("92 0 72 2 11 5 21 5 10 1 20 1 40 2 51 360 51 0"),
       "edges{0 A(1,1) r2 0..360 ccw}", 0},
      {"an elliptic arc", CPairs("92 16 72 3 10 1 20 2 11 0 21 3 40 0.25 50 90 51 270 73 0"),
       "edges{16 E(1,2)(0,3) r0.25 90..270 cw}", 0},
      {"a spline: its 97 is its fit count, the next one the source count",
       CPairs("92 0 93 1 72 4 94 3 73 1 74 1 95 4 96 2 40 0 40 0 40 1 40 1 10 0 20 0 42 1 10 1 20 "
              "1 42 0.5 97 1 11 0 21 0 12 1 22 0 13 1 23 0 97 1 330 AB 10 99 20 99 11 99 21 99"),
       "edges{0 S(d3 rational periodic k=0,0,1,1 c=(0,0)(1,1) w=1,0.5 f=(0,0))}", 0},
      {"a spline without fit data: its one 97 is the source count",
       CPairs("92 0 72 4 94 2 10 1 20 1 97 1 330 AB 72 1 10 5 20 5 11 6 21 6"),
       "edges{0 S(d2 k= c=(1,1) w= f=)}", 0},
      {"a 97 ends a path of other edges", CPairs("92 0 72 1 10 1 20 1 97 0 72 1 10 5 20 5"),
       "edges{0 L(1,1)(0,0)}", 0},
      {"after its sources a polyline path takes no more",
       CPairs("92 2 10 1 20 1 97 1 330 AB 10 2 20 2 42 1"), "poly{2 closed (1,1)}", 0},
      {"items before the first path", CPairs("72 1 93 4 10 1 20 1 11 2 21 2 42 1 92 2 10 3 20 3"),
       "poly{2 closed (3,3)}", 0},
      {"a 10 without its 20, a 20 without its 10", CPairs("92 2 10 1 10 2 20 3 20 4"),
       "poly{2 closed (1,0)(2,3)}", 0},
      {"bulges: the first 42 of a vertex; none before a vertex; all zero are none",
       CPairs("92 2 42 9 10 0 20 0 42 0 10 1 20 0 42 0.5 42 0.7 10 2 20 2 92 2 10 0 20 0 42 0"),
       "poly{2 closed (0,0)(1,0)(2,2) b=0,0.5,0} poly{2 closed (0,0)}", 0},
      {"a polyline path's 72 is its has-bulge flag, 73 closed",
       CPairs("92 2 72 1 73 0 73 1 93 2 10 0 20 0 42 1 10 1 20 0"), "poly{2 open (0,0)(1,0) b=1,0}",
       0},
      {"a 92 after the tail's codes is a path still",
       CPairs("92 2 10 1 20 1 75 1 98 1 10 5 20 5 92 2 10 2 20 2"),
       "poly{2 closed (1,1)} poly{2 closed (2,2)}", 0},
      {"the tail's codes are no edge codes",
       CPairs("92 1 72 1 10 0 20 0 11 1 21 1 97 0 75 1 76 1 52 0 41 1 77 0 78 1 53 45 43 0 44 0 "
              "45 1 46 1 79 2 49 0.5 49 -0.25 47 0.1 98 0 450 1 451 0 452 0 453 2 463 0 63 5 421 "
              "255 463 1 63 2 421 0 470 LINEAR 1001 ACAD 1010 0 1020 0"),
       "edges{1 L(0,0)(1,1)}", 0},
      {"cut short inside an edge", CPairs("92 1 93 2 72 3 10 1"),
       "edges{1 E(1,0)(0,0) r0 0..0 ccw}", 0},
      {"cut short after a 92", CPairs("91 1 92 2"), "poly{2 closed }", 0},
      {"hostile numbers",
       CPairs{{"92", "2"},
              {"10", "1e999"},
              {"20", "NaN"},
              {"42", "-1e999"},
              {"10", kinds_test::Digits(10000)},
              {"20", "-" + kinds_test::Digits(400)}},
       "poly{2 closed (inf,0)(inf,-inf) b=-inf,0}", 0},
  };
  for (const Case& c : cases) {
    // Without the trace a failure would point at the shared expectations below and not tell which
    // row caused it.
    SCOPED_TRACE(c.name);
    const auto r = ReadHatch(c.pairs);
    EXPECT_EQ(kinds_test::Summary(r.rec), c.paths);
    EXPECT_EQ(r.leftOut, c.leftOut);
  }
}

TEST(KindsHatch, OwnCodes) {
  // Most codes are given twice with conflicting values, to pin that the first one wins: SOLID over
  // ANSI31, 70 1 over 70 0, and 230 -1 over the later 230 1, even though a path lies between them.
  const auto r =
      ReadHatch(CPairs("8 H 67 1 2 SOLID 2 ANSI31 70 1 70 0 92 2 210 0 220 0 "
                       "230 -1 10 3 20 4 230 1"));
  EXPECT_EQ(r.rec.layer, "H");
  EXPECT_TRUE(r.paper);
  EXPECT_EQ(r.rec.pattern, "SOLID");
  EXPECT_TRUE(r.rec.solid);
  EXPECT_EQ(r.rec.extrusionZ, -1.0);
  EXPECT_EQ(kinds_test::Summary(r.rec), "poly{2 closed (3,4)}");  // as written: the paint mirrors
  // A nonzero 70 is not enough to make a hatch solid.
  EXPECT_FALSE(ReadHatch(CPairs("70 2")).rec.solid);
  // A tilted direction is not taken as a mirror: with 210 at 0.1 the -1 in 230 is set aside and
  // extrusionZ stays at 1.
  EXPECT_EQ(ReadHatch(CPairs("210 0.1 220 0 230 -1")).rec.extrusionZ, 1.0);
}

// The tail: the style, the gradient flag and the pattern lines with their dashes, the
// first of each code in its line; the seed points after 98 are no pattern values.
TEST(KindsHatch, StyleGradientAndPatternLines) {
  const auto r = ReadHatch(CPairs(
      "92 2 93 1 10 1 20 1 97 0 75 2 75 0 76 1 52 30 41 2 77 0 78 2 "
      "53 30 43 1 44 2 45 -1 46 1.75 45 9 79 2 49 1.5 49 -0.5 "
      "53 120 43 0 44 0 45 -2.5 46 -1.5 79 0 47 0.1 98 1 10 7 20 8 450 1 451 0 460 0 470 LINEAR"));
  EXPECT_EQ(r.rec.style, 2);
  EXPECT_TRUE(r.rec.gradient);
  ASSERT_EQ(r.rec.patternLines.size(), 2u);
  const CHatchPatternLine& a = r.rec.patternLines[0];
  EXPECT_EQ(a.angle, 30.0);
  EXPECT_EQ(a.baseX, 1.0);
  EXPECT_EQ(a.baseY, 2.0);
  EXPECT_EQ(a.offsetX, -1.0);
  EXPECT_EQ(a.offsetY, 1.75);
  EXPECT_EQ(a.dashes, (std::vector<double>{1.5, -0.5}));
  const CHatchPatternLine& b = r.rec.patternLines[1];
  EXPECT_EQ(b.angle, 120.0);
  EXPECT_EQ(b.offsetX, -2.5);
  EXPECT_TRUE(b.dashes.empty());
  EXPECT_EQ(kinds_test::Summary(r.rec), "poly{2 closed (1,1)}");
  EXPECT_EQ(r.leftOut, 0);
  // Values before any 53 belong to no line; past the caps lines and dashes are counted.
  std::string many = "45 3 49 1 ";
  // Two lines more than the cap are opened, so the dashes appended next belong to a line that was
  // not kept.
  for (std::size_t i = 0; i < CHatchPairs::kMaxPatternLines + 2; ++i) many += "53 0 45 0 46 1 ";
  for (std::size_t i = 0; i < CHatchPairs::kMaxDashes + 3; ++i) many += "49 0.5 ";
  const auto capped = ReadHatch(CPairs(many));
  EXPECT_EQ(capped.rec.patternLines.size(), CHatchPairs::kMaxPatternLines);
  EXPECT_TRUE(capped.rec.patternLines.back().dashes.empty());  // the 49s went to a line cut
  // Only the two cut lines count. Neither the values before the first 53 nor the dashes sent to a
  // cut line add to the total.
  EXPECT_EQ(capped.leftOut, 2);
  // No 79 is given, so the dashes are gathered without an announced count and only the cap stops
  // them.
  std::string dashes = "53 0 45 0 46 1 ";
  for (std::size_t i = 0; i < CHatchPairs::kMaxDashes + 3; ++i) dashes += "49 0.5 ";
  const auto cut = ReadHatch(CPairs(dashes));
  ASSERT_EQ(cut.rec.patternLines.size(), 1u);
  EXPECT_EQ(cut.rec.patternLines[0].dashes.size(), CHatchPairs::kMaxDashes);
  // Here the line itself is kept, so the three surplus dashes are counted one by one.
  EXPECT_EQ(cut.leftOut, 3);
}

// At most 1 << 16 paths: those past it are counted with their items, and their items never
// land in the last path kept.
TEST(KindsHatch, PathCap) {
  CHatch rec;
  // The reader fills rec through Take, one pair at a time, and End closes the input before the
  // results are checked.
  CHatchPairs c(rec);
  const std::size_t n = CHatchPairs::kMaxPaths + 5;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string v = std::to_string(i);
    // Odd indexes make polyline paths and even ones edge paths, so both kinds fall on each side of
    // the cap. Each path carries its own index as a coordinate, which identifies the one kept
    // last.
    c.Take(kinds_test::Pair("92", i % 2 ? "2" : "0"));
    if (i % 2) {
      c.Take(kinds_test::Pair("10", v));
      c.Take(kinds_test::Pair("20", v));
      c.Take(kinds_test::Pair("42", "1"));
    } else {
      c.Take(kinds_test::Pair("72", "1"));
      c.Take(kinds_test::Pair("10", v));
    }
  }
  c.End();
  ASSERT_EQ(rec.paths.size(), CHatchPairs::kMaxPaths);
  const CHatchPath& last = rec.paths.back();
  ASSERT_TRUE(last.isPolyline);
  ASSERT_EQ(last.vx.size(), 1u);
  // With a cap of 65536 the last kept index is 65535, which is odd and therefore a polyline. A
  // larger value or a second vertex would mean that a dropped path leaked into it.
  EXPECT_EQ(last.vx[0], static_cast<double>(CHatchPairs::kMaxPaths - 1));
  EXPECT_EQ(last.bulges, std::vector<double>{1.0});
  EXPECT_EQ(c.LeftOut(), 5 + 5);  // five paths, each with one vertex or edge
}

// At most 1 << 20 edges and vertices in all; a dropped edge's codes never change the last
// edge kept.
TEST(KindsHatch, ItemCap) {
  CHatch rec;
  CHatchPairs c(rec);
  // Edges and vertices share one budget across all paths, so half goes to vertices of the first
  // path and half to edges of the second.
  const std::int64_t half = CHatchPairs::kMaxItems / 2;
  c.Take(kinds_test::Pair("92", "2"));
  for (std::int64_t i = 0; i < half; ++i) {
    c.Take(kinds_test::Pair("10", "1"));
    c.Take(kinds_test::Pair("20", "2"));
  }
  c.Take(kinds_test::Pair("92", "1"));
  // The three extra arcs carry higher values in 10 and 40. If their codes reached the last kept
  // arc, its x0 or r would no longer be half - 1.
  for (std::int64_t i = 0; i < half + 3; ++i) {
    const std::string v = std::to_string(i);
    c.Take(kinds_test::Pair("72", "2"));
    c.Take(kinds_test::Pair("10", v));
    c.Take(kinds_test::Pair("40", v));
  }
  c.Take(kinds_test::Pair("92", "2"));
  c.Take(kinds_test::Pair("10", "1"));
  c.Take(kinds_test::Pair("20", "1"));
  c.End();
  // The third path is kept although the budget is spent; only its vertex is dropped.
  ASSERT_EQ(rec.paths.size(), 3u);
  EXPECT_EQ(rec.paths[0].vx.size(), static_cast<std::size_t>(half));
  ASSERT_EQ(rec.paths[1].edges.size(), static_cast<std::size_t>(half));
  EXPECT_EQ(rec.paths[1].edges.back().x0, static_cast<double>(half - 1));
  EXPECT_EQ(rec.paths[1].edges.back().r, static_cast<double>(half - 1));
  EXPECT_TRUE(rec.paths[2].vx.empty());
  EXPECT_EQ(c.LeftOut(), 3 + 1);
  // A vertex needs at least two doubles, 16 bytes, and an edge at least its own struct, which
  // gives this lower bound.
  EXPECT_GE(c.Bytes(), half * static_cast<std::int64_t>(16 + sizeof(CHatchEdge)));
}

// A spline edge whose list would pass 1 << 20 values keeps none: cut, it would be another
// curve. Its values are counted; the next edge is read as usual.
TEST(KindsHatch, SplineCap) {
  CHatch rec;
  CHatchPairs c(rec);
  // The control points, weight and fit point come before the overflowing knots, so the test shows
  // that lists already filled are emptied as well.
  const char* head[][2] = {{"92", "0"}, {"72", "4"}, {"94", "3"}, {"10", "1"}, {"20", "1"},
                           {"10", "2"}, {"20", "2"}, {"42", "1"}, {"11", "5"}, {"21", "5"}};
  for (const auto& p : head) c.Take(kinds_test::Pair(p[0], p[1]));
  for (std::size_t i = 0; i < CHatchPairs::kMaxSplineValues + 1; ++i)
    c.Take(kinds_test::Pair("40", "0.5"));
  // The first three pairs still belong to the dropped spline and are counted without being stored.
  // The 72 then opens a line, which must be read normally.
  const char* tail[][2] = {{"10", "3"}, {"20", "3"}, {"42", "1"}, {"72", "1"},
                           {"10", "7"}, {"20", "8"}, {"11", "9"}, {"21", "9"}};
  for (const auto& p : tail) c.Take(kinds_test::Pair(p[0], p[1]));
  c.End();
  // The spline stays in the path as an empty edge with its degree, so the order of the edges is
  // preserved.
  EXPECT_EQ(kinds_test::Summary(rec), "edges{0 S(d3 k= c= w= f=) L(7,8)(9,9)}");
  // Two control points, a weight, a fit point, all knots; then a control point, a weight.
  EXPECT_EQ(c.LeftOut(),
            static_cast<std::int64_t>(2 + 1 + 1 + CHatchPairs::kMaxSplineValues + 1 + 1 + 1));
  EXPECT_LT(c.Bytes(), 4096);  // the room of the lists is given back
}

TEST(KindsHatch, Bytes) {
  // The pattern and layer names don't count towards the bytes; only boundary data does.
  EXPECT_EQ(ReadHatch(CPairs("2 ANSI31 8 0")).bytes, 0);
  const auto r = ReadHatch(CPairs("92 2 10 0 20 0 42 1 10 1 20 1 92 0 72 4 40 0 40 1 10 0 20 0"));
  // Two vertices with x, y and bulge take 48 bytes, since the missing second bulge is stored as 0.
  // The spline's two knots and its one control point add 16 bytes each.
  const std::int64_t payload = 2 * static_cast<std::int64_t>(sizeof(CHatchPath)) +
                               3 * 2 * 8 +  // the vertices and bulges
                               static_cast<std::int64_t>(sizeof(CHatchEdge)) + 2 * 8 + 2 * 8;
  EXPECT_GE(r.bytes, payload);
  // The upper bound leaves room for spare list capacity but catches data counted far more than
  // once.
  EXPECT_LE(r.bytes, 2 * payload);
}

}  // namespace
