// The structure-aware reading (INSERT among the kinds) of LINE, ARC, CIRCLE, LWPOLYLINE and
// SPLINE: each from its own pairs, in any order, with its extrusion taken into plan, the
// closing bit of a polyline and a spline's control definition; and the classic reading
// of the same files, which stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "dxf_test_file.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void ReadFile(CDxf& d, const std::string& path, bool classic) {
  d.Reset();
  d.kinds = classic ? CDxfKinds::FixedFive() : CDxfKinds::All();
  d.Read(path, DxfPairing::Auto);
}

// Pass 1 sized every table for exactly the records pass 2 made.
void ExpectCountsAgree(const CDxf& d) {
  const DxfLoadInfo& i = d.LoadInfo();
  EXPECT_EQ(i.pass1Lines, d.lineCount);
  EXPECT_EQ(i.pass1Arcs, d.arcCount);
  EXPECT_EQ(i.pass1Circles, d.circleCount);
  EXPECT_EQ(i.pass1Polylines, d.polylineCount);
  EXPECT_EQ(i.pass1Splines, d.splineCount);
  EXPECT_EQ(i.pass1Ellipses, d.ellipseCount);
  EXPECT_EQ(i.DroppedTotal(), 0);
}

// The small drawings of what real files hold, each in both readings.
TEST(DxfOwnPairs, CaseFilesInBothReadings) {
  using Check = std::function<void(const CDxf&)>;
  struct Case {
    const char* file;
    Check own, classic;
  } cases[] = {
      {"ocs_arc.dxf",
       [](const CDxf& d) {  // seen from below: centre x negated, 180 - end .. 180 - start
         ASSERT_EQ(d.arcCount, 1);
         const CArc& a = d.arcs[0];
         EXPECT_EQ(std::vector<double>({a.cx, a.cy, a.radius, a.startAngle, a.endAngle}),
                   std::vector<double>({-10, 0, 5, 90, 180}));
       },
       [](const CDxf& d) {
         ASSERT_EQ(d.arcCount, 1);
         EXPECT_EQ(d.arcs[0].cx, 10);
         EXPECT_EQ(d.arcs[0].endAngle, 90);
       }},
      {"ocs_circle.dxf",
       [](const CDxf& d) {
         ASSERT_EQ(d.circleCount, 1);
         EXPECT_EQ(d.circles[0].cx, -10);
         EXPECT_EQ(d.circles[0].radius, 2);
       },
       [](const CDxf& d) {
         ASSERT_EQ(d.circleCount, 1);
         EXPECT_EQ(d.circles[0].cx, 10);
       }},
      {"ocs_lwpolyline.dxf",
       [](const CDxf& d) {
         ASSERT_EQ(d.polylineCount, 1);
         const CPolyLine& p = d.polylines[0];
         EXPECT_EQ(std::vector<double>(p.vx, p.vx + p.vertexCount),
                   std::vector<double>({-10, -15, -15}));
         EXPECT_EQ(std::vector<double>(p.vy, p.vy + p.vertexCount), std::vector<double>({0, 0, 5}));
       },
       [](const CDxf& d) {
         ASSERT_EQ(d.polylineCount, 1);
         EXPECT_EQ(d.polylines[0].vx[1], 15);
       }},
      {"ocs_tilted_circle.dxf",
       [](const CDxf& d) {  // in plan an ellipse: the circle's x axis is the world's y
         EXPECT_EQ(d.circleCount, 0);
         ASSERT_EQ(d.ellipseCount, 1);
         const CEllipse& e = d.ellipses[0];
         EXPECT_NEAR(e.cx, 0, 1e-12);
         EXPECT_NEAR(e.cy, 10, 1e-12);
         EXPECT_NEAR(std::hypot(e.majorX, e.majorY), 2, 1e-12);
         EXPECT_NEAR(e.majorX, 0, 1e-12);
         EXPECT_NEAR(e.ratio, std::sqrt(0.5), 1e-12);
         EXPECT_NEAR(e.endParam - e.startParam, 2 * kPi, 1e-12);
       },
       [](const CDxf& d) {
         ASSERT_EQ(d.circleCount, 1);
         EXPECT_EQ(d.circles[0].cx, 10);
         EXPECT_EQ(d.ellipseCount, 0);
       }},
      {"lw_closed_flag129.dxf",
       [](const CDxf& d) {
         ASSERT_EQ(d.polylineCount, 1);
         EXPECT_EQ(d.polylines[0].flags, 1);  // closed on bit 1
       },
       [](const CDxf& d) {
         ASSERT_EQ(d.polylineCount, 1);
         EXPECT_EQ(d.polylines[0].flags, 129);
       }},
      {"lw_closed_flag1.dxf",
       [](const CDxf& d) {
         ASSERT_EQ(d.polylineCount, 1);
         EXPECT_EQ(d.polylines[0].flags, 1);
       },
       [](const CDxf& d) {
         ASSERT_EQ(d.polylineCount, 1);
         EXPECT_EQ(d.polylines[0].flags, 1);
       }},
      {"line_codes_10_11_20_21.dxf",
       [](const CDxf& d) {
         ASSERT_EQ(d.lineCount, 2);
         for (int i = 0; i < 2; ++i)
           EXPECT_EQ(
               std::vector<double>({d.lines[i].x1, d.lines[i].y1, d.lines[i].x2, d.lines[i].y2}),
               std::vector<double>({0, 5.0 * i, 10, 5.0 * i}));
         EXPECT_EQ(d.circleCount, 1);
       },
       [](const CDxf& d) {  // the first line's seeks take the second's end
         ASSERT_EQ(d.lineCount, 1);
         EXPECT_EQ(d.lines[0].y2, 5);
       }},
      {"line_no_layer8.dxf",
       [](const CDxf& d) {
         ASSERT_EQ(d.lineCount, 2);
         EXPECT_EQ(d.lines[0].layer, "0");
         EXPECT_EQ(d.lines[0].y1, 0);
         EXPECT_EQ(d.lines[1].y1, 5);
         EXPECT_EQ(d.circleCount, 1);
       },
       [](const CDxf& d) { EXPECT_EQ(d.lineCount, 1); }},
      {"spline_3fit_and_ctrl.dxf",
       [](const CDxf& d) {  // drawn from its control points; the fit points kept
         ASSERT_EQ(d.splineCount, 1);
         EXPECT_EQ(d.splines[0].fitCount, 3);
         ASSERT_EQ(d.splineControls.size(), 1u);
         EXPECT_TRUE(d.splineControls[0].overFit);
         EXPECT_EQ(d.splineControls[0].ctrlX.size(), 5u);
       },
       [](const CDxf& d) {
         ASSERT_EQ(d.splineControls.size(), 1u);
         EXPECT_FALSE(d.splineControls[0].overFit);
       }},
      {"spline_closed_fit_and_ctrl.dxf",
       [](const CDxf& d) {
         ASSERT_EQ(d.splineControls.size(), 1u);
         EXPECT_TRUE(d.splineControls[0].overFit);
         EXPECT_EQ(d.splineControls[0].flags & 1, 1);
       },
       [](const CDxf& d) {
         ASSERT_EQ(d.splineControls.size(), 1u);
         EXPECT_FALSE(d.splineControls[0].overFit);
       }},
  };
  for (const Case& c : cases) {
    for (bool classic : {false, true}) {
      SCOPED_TRACE(std::string(c.file) + (classic ? " classic" : " own pairs"));
      CDxf d;
      ReadFile(d, std::string(SKEMLIN_TEST_DATA) + "/cases/" + c.file, classic);
      ASSERT_EQ(d.opened, 1);
      (classic ? c.classic : c.own)(d);
      if (!classic) ExpectCountsAgree(d);
    }
  }
}

// What a malformed or unusual entity gives when read from its own pairs: the first value
// of a code counts, a code never written keeps its default, a y or bulge belongs to the
// vertex or fit point whose 10 or 11 came before it, counts that lie change nothing,
// and nothing is taken from the next entity.
TEST(DxfOwnPairs, WithinTheEntity) {
  using Check = std::function<void(const CDxf&)>;
  struct Case {
    const char* name;
    std::string text;
    Check check;
  } cases[] = {
      {"line: first values, absent 21", "0 LINE 8 a 8 b 11 7 10 1 20 2 10 9 0 CIRCLE 8 c 40 1",
       [](const CDxf& d) {
         ASSERT_EQ(d.lineCount, 1);
         const CLine& l = d.lines[0];
         EXPECT_EQ(l.layer, "a");
         EXPECT_EQ(std::vector<double>({l.x1, l.y1, l.x2, l.y2}),
                   std::vector<double>({1, 2, 7, 0}));
         ASSERT_EQ(d.circleCount, 1);
         EXPECT_EQ(d.circles[0].layer, "c");
       }},
      {"arc: angles wrap when mirrored", "0 ARC 51 30 50 300 40 2 230 -1 20 4 10 3",
       [](const CDxf& d) {
         ASSERT_EQ(d.arcCount, 1);
         const CArc& a = d.arcs[0];
         EXPECT_EQ(std::vector<double>({a.cx, a.cy, a.startAngle, a.endAngle}),
                   std::vector<double>({-3, 4, 150, -120}));
       }},
      {"circle: a normal of no direction is +Z", "0 CIRCLE 10 3 210 0 220 0 230 0 40 1",
       [](const CDxf& d) {
         ASSERT_EQ(d.circleCount, 1);
         EXPECT_EQ(d.circles[0].cx, 3);
       }},
      {"lwpolyline: y, bulge and a count that lies",
       "0 LWPOLYLINE 90 7 20 99 42 99 10 1 42 0.5 42 9 20 2 10 3 10 5 20 6 70 3 70 0",
       [](const CDxf& d) {
         ASSERT_EQ(d.polylineCount, 1);
         const CPolyLine& p = d.polylines[0];
         EXPECT_EQ(p.flags, 1);  // 3: bit 1 closes
         EXPECT_EQ(std::vector<double>(p.vx, p.vx + p.vertexCount), std::vector<double>({1, 3, 5}));
         EXPECT_EQ(std::vector<double>(p.vy, p.vy + p.vertexCount), std::vector<double>({2, 0, 6}));
         ASSERT_EQ(d.polylineBulges.size(), 1u);
         EXPECT_EQ(d.polylineBulges[0], (CBulges{0.5, 0, 0}));
       }},
      {"lwpolyline: 70 = -1 and none at all",
       "0 LWPOLYLINE 70 -1 10 0 20 0 10 1 20 0 0 LWPOLYLINE 10 0 20 0 10 1 20 0",
       [](const CDxf& d) {
         ASSERT_EQ(d.polylineCount, 2);
         EXPECT_EQ(d.polylines[0].flags, 1);
         EXPECT_EQ(d.polylines[1].flags, 0);
         EXPECT_EQ(d.polylines[1].layer, "0");
       }},
      {"spline: fit points alone, 74 that lies", "0 SPLINE 74 9 11 1 21 2 11 3 0 LINE 11 1",
       [](const CDxf& d) {
         ASSERT_EQ(d.splineCount, 1);
         const CSpline& s = d.splines[0];
         ASSERT_EQ(s.fitCount, 2);
         EXPECT_EQ(std::vector<double>({s.fitX[0], s.fitY[0], s.fitX[1], s.fitY[1]}),
                   std::vector<double>({1, 2, 3, 0}));
         EXPECT_EQ(d.lineCount, 1);
       }},
      {"spline: control points without knots leave the fit points drawn",
       "0 SPLINE 11 0 21 0 11 4 21 4 10 9 20 9",
       [](const CDxf& d) {
         ASSERT_EQ(d.splineControls.size(), 1u);
         EXPECT_FALSE(d.splineControls[0].overFit);
         EXPECT_EQ(d.splines[0].fitCount, 2);
       }},
      {"spline: knots and control points in any order",
       "0 SPLINE 40 0 10 0 11 5 40 0 20 1 10 2 21 6 40 1 11 7 40 1 71 1 20 3 70 1 70 0",
       [](const CDxf& d) {
         ASSERT_EQ(d.splineControls.size(), 1u);
         const CSplineControl& c = d.splineControls[0];
         EXPECT_TRUE(c.overFit);
         EXPECT_EQ(c.flags, 1);
         EXPECT_EQ(c.degree, 1);
         EXPECT_EQ(c.knots, (std::vector<double>{0, 0, 1, 1}));
         EXPECT_EQ(c.ctrlX, (std::vector<double>{0, 2}));
         EXPECT_EQ(c.ctrlY, (std::vector<double>{1, 3}));
         EXPECT_EQ(d.splines[0].fitCount, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDxf d;
    LoadText(d, c.text);
    c.check(d);
    ExpectCountsAgree(d);
  }
}

std::string LongLw(int n, int flags) {
  std::string t = "0 LWPOLYLINE 8 cam 70 " + std::to_string(flags);
  for (int i = 0; i < n; ++i) t += " 10 " + std::to_string(i) + " 20 " + std::to_string(i % 5);
  return t + " ";
}

std::string LongSpline(int n, bool control) {
  std::string t = "0 SPLINE 8 s";
  for (int i = 0; i < n; ++i) t += " 11 " + std::to_string(i) + " 21 " + std::to_string(-i);
  if (control) t += " 40 0 40 0 40 1 40 1 10 0 20 0 10 1 20 1";
  return t + " ";
}

// Long polylines and splines split as in the classic reading, from the vertices and fit
// points the entity holds; a polyline closes on bit 1 of its flags; a spline drawn from
// its control points takes one record, with as many fit points as it holds. Pass 1
// foresees every piece.
TEST(DxfOwnPairs, LongOnesSplitAsCounted) {
  struct Case {
    std::string text;
    std::vector<int> polylines, splines;
  } cases[] = {
      {LongLw(1500, 129), {1024, 478}, {}},  // closed: the last piece returns to vertex 0
      {LongLw(2047, 3), {1024, 1024, 2}, {}},       {LongLw(1500, 2), {1024, 477}, {}},
      {LongSpline(300, false), {}, {128, 128, 46}}, {LongSpline(300, true), {}, {128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    CDxf d;
    LoadText(d, c.text + "0 CIRCLE 8 after 40 1");
    ExpectCountsAgree(d);
    ASSERT_EQ(d.polylineCount, static_cast<int>(c.polylines.size()));
    for (std::size_t i = 0; i < c.polylines.size(); ++i) {
      EXPECT_EQ(d.polylines[i].vertexCount, c.polylines[i]);
      EXPECT_EQ(d.polylines[i].flags, 0);  // pieces are open; together they close
    }
    ASSERT_EQ(d.splineCount, static_cast<int>(c.splines.size()));
    for (std::size_t i = 0; i < c.splines.size(); ++i)
      EXPECT_EQ(d.splines[i].fitCount, c.splines[i]);
    if (c.polylines.size() == 2 && c.polylines[1] == 478) {
      EXPECT_EQ(d.polylines[1].vx[477], 0.0);
      EXPECT_EQ(d.polylines[1].vy[477], 0.0);
    }
    ASSERT_EQ(d.circleCount, 1);
    EXPECT_EQ(d.circles[0].layer, "after");
  }
}

// A polyline longer than its table can hold keeps what the table takes and counts the
// pieces left out, as the classic reading does (which writes the same points).
TEST(DxfOwnPairs, LongerThanTheTableHolds) {
  CDxf::SetTableBudgetForTesting(2 * sizeof(CPolyLine));
  CDxf own, classic;
  std::string text = LongLw(5000, 0);
  text.insert(text.find(" 70 "), " 90 5000");  // for the classic seeks
  LoadText(own, text);
  classic.kinds = CDxfKinds::FixedFive();
  LoadText(classic, text);
  CDxf::SetTableBudgetForTesting(-1);
  ASSERT_EQ(own.polylineCount, 2);
  EXPECT_EQ(own.LoadInfo().pass1Polylines, 5);
  EXPECT_EQ(own.LoadInfo().droppedPolylines, 3);
  EXPECT_EQ(own.polylines[1].vertexCount, 1024);
  EXPECT_EQ(own.polylines[1].vx[1023], 2046);
  ASSERT_EQ(classic.polylineCount, 2);
  EXPECT_EQ(classic.LoadInfo().droppedPolylines, 3);
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(
        std::equal(own.polylines[i].vx, own.polylines[i].vx + 1024, classic.polylines[i].vx));
}

// Random entities of the five kinds, with random codes and values among those they read:
// pass 1 foresees every record pass 2 makes, on one thread and on several, and the side
// data stays one entry per record.
TEST(DxfOwnPairs, RandomEntitiesAreCountedAsRead) {
  const char* const kinds[] = {"LINE", "ARC", "CIRCLE", "LWPOLYLINE", "SPLINE", "POINT"};
  const char* const codes[] = {"8",   "10",  "20", "30", "11", "21", "38", "40", "41", "42",
                               "50",  "51",  "67", "70", "71", "72", "73", "74", "90", "210",
                               "220", "230", "10", "20", "11", "21", "10", "40", "999"};
  const char* const values[] = {"0", "1",     "-1",  "2",           "0.5", "-0.8", "0.6",   "129",
                                "3", "1e999", "NaN", "-2147483649", "x",   "7.25", "1e-300"};
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    std::uint32_t r = seed * 2654435761u;
    auto next = [&](std::uint32_t n) {
      r = r * 1664525u + 1013904223u;
      return (r >> 8) % n;
    };
    std::string text;
    for (int e = 0; e < 150; ++e) {
      text += std::string("0 ") + kinds[next(6)];
      const std::uint32_t pairs = next(9) == 0 ? 1500 : next(24);
      for (std::uint32_t k = 0; k < pairs; ++k)
        text += std::string(" ") + codes[next(std::size(codes))] + " " +
                values[next(std::size(values))];
      text += " ";
    }
    SCOPED_TRACE(seed);
    CDxf d;
    LoadText(d, text);
    ExpectCountsAgree(d);
    EXPECT_TRUE(d.polylineBulges.empty() ||
                d.polylineBulges.size() == static_cast<std::size_t>(d.polylineCount));
    for (std::size_t i = 0; i < d.polylineBulges.size(); ++i)
      EXPECT_TRUE(d.polylineBulges[i].empty() ||
                  d.polylineBulges[i].size() ==
                      static_cast<std::size_t>(d.polylines[i].vertexCount));
    EXPECT_TRUE(d.splineControls.empty() ||
                d.splineControls.size() == static_cast<std::size_t>(d.splineCount));
    for (const CSplineControl& c : d.splineControls) EXPECT_EQ(c.ctrlX.size(), c.ctrlY.size());
    CDxf::SetReadThreadsForTesting(3);
    CDxf::SetReadChunkBytesForTesting(700);
    CDxf many;
    LoadText(many, text);
    CDxf::SetReadThreadsForTesting(0);
    CDxf::SetReadChunkBytesForTesting(0);
    EXPECT_TRUE(many.LastReadParallel());
    EXPECT_EQ(many.polylineCount, d.polylineCount);
    EXPECT_EQ(many.splineCount, d.splineCount);
    EXPECT_EQ(many.ellipseCount, d.ellipseCount);
    EXPECT_EQ(many.polylineBulges, d.polylineBulges);
    if (HasFailure()) break;
  }
}

}  // namespace
