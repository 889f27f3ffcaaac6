/*
 * Compares two loaded drawings through gtest checks, so a test can show that two readings of a
 * file give the same records. The helpers cover different parts of a drawing and change nothing in
 * it; a test calls the ones that match what it claims. Where records are paired by index, the
 * counts are compared first, since a loop bounded by one drawing's count would otherwise read past
 * the other's table. A failed ASSERT leaves only the helper it stands in, so the calling test runs
 * on unless it checks for fatal failures itself.
 */
#pragma once
// Record-by-record comparison of the five fixed tables of two drawings, with the
// bulges and control definitions beside them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "dxf_same.h"

// T needs a SameRecord overload and also a space member, even for calls that pass spaces as false:
// the test of spaces is an ordinary if, so its body is compiled for every T.
template <class T>
void ExpectSameRecords(const T* a, std::int32_t na, const T* b, std::int32_t nb, const char* what,
                       bool spaces) {
  // Differing counts end the comparison here, before b is indexed with a's count. Two empty tables
  // pass.
  ASSERT_EQ(na, nb) << what;
  for (std::int32_t i = 0; i < na; ++i) {
    EXPECT_TRUE(SameRecord(a[i], b[i])) << what << " " << i;
    if (spaces) {
      EXPECT_EQ(a[i].space, b[i].space) << what << " " << i;
    }
  }
}

// The tables of references, texts, hatches, solids and leaders (with their spaces and
// the references' blocks when `spaces`).
inline void ExpectSameFurtherTables(const CDxf& a, const CDxf& b, bool spaces) {
  ExpectSameRecords(a.inserts, a.insertCount, b.inserts, b.insertCount, "insert", spaces);
  ExpectSameRecords(a.texts, a.textCount, b.texts, b.textCount, "text", spaces);
  ExpectSameRecords(a.hatches, a.hatchCount, b.hatches, b.hatchCount, "hatch", spaces);
  ExpectSameRecords(a.solids, a.solidCount, b.solids, b.solidCount, "solid", spaces);
  ExpectSameRecords(a.leaders, a.leaderCount, b.leaders, b.leaderCount, "leader", spaces);
  if (!spaces) return;
  // Bounded by both counts because a count mismatch in the first call above returns only from
  // ExpectSameRecords. With 3 inserts against 2, control still gets here, and i stops at 2.
  for (std::int32_t i = 0; i < a.insertCount && i < b.insertCount; ++i)
    EXPECT_EQ(a.inserts[i].blockIndex, b.inserts[i].blockIndex) << "insert " << i;
}

// The spaces of every record of the first eight tables.
inline void ExpectSameSpaces(const CDxf& a, const CDxf& b) {
  // Generic in both pointers, so one body serves record types that share only the name of their
  // space member.
  auto same = [](const auto* x, const auto* y, std::int32_t n, const char* what) {
    for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(x[i].space, y[i].space) << what << " " << i;
  };
  // A table whose counts differ is passed over without a failure, here and below, so this helper
  // alone does not show that the tables are equally long. Compare the counts separately.
  if (a.lineCount == b.lineCount) same(a.lines, b.lines, a.lineCount, "line space");
  if (a.arcCount == b.arcCount) same(a.arcs, b.arcs, a.arcCount, "arc space");
  if (a.circleCount == b.circleCount) same(a.circles, b.circles, a.circleCount, "circle space");
  if (a.polylineCount == b.polylineCount)
    same(a.polylines, b.polylines, a.polylineCount, "polyline space");
  if (a.splineCount == b.splineCount) same(a.splines, b.splines, a.splineCount, "spline space");
  if (a.ellipseCount == b.ellipseCount)
    same(a.ellipses, b.ellipses, a.ellipseCount, "ellipse space");
  if (a.pointCount == b.pointCount) same(a.points, b.points, a.pointCount, "point space");
  if (a.polyline2dCount == b.polyline2dCount)
    same(a.polylines2d, b.polylines2d, a.polyline2dCount, "polyline2d space");
}

// Every record of every table has space 0.
inline void ExpectAllDrawn(const CDxf& d) {
  // An empty table passes, so a test that expects records must check the counts too.
  auto drawn = [](const auto* recs, std::int32_t n, const char* what) {
    for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(recs[i].space, 0) << what << " " << i;
  };
  drawn(d.lines, d.lineCount, "line");
  drawn(d.arcs, d.arcCount, "arc");
  drawn(d.circles, d.circleCount, "circle");
  drawn(d.polylines, d.polylineCount, "polyline");
  drawn(d.splines, d.splineCount, "spline");
  drawn(d.ellipses, d.ellipseCount, "ellipse");
  drawn(d.points, d.pointCount, "point");
  drawn(d.polylines2d, d.polyline2dCount, "polyline2d");
  drawn(d.inserts, d.insertCount, "insert");
  drawn(d.texts, d.textCount, "text");
  drawn(d.hatches, d.hatchCount, "hatch");
  drawn(d.solids, d.solidCount, "solid");
  drawn(d.leaders, d.leaderCount, "leader");
}

// Block definitions, text styles and the arrow size.
inline void ExpectSameDefinitions(const CDxf& a, const CDxf& b) {
  ASSERT_EQ(a.blocks.size(), b.blocks.size());
  for (std::size_t i = 0; i < a.blocks.size(); ++i) {
    const CBlockDef &x = a.blocks[i], &y = b.blocks[i];
    // The first and end members are compared as raw bytes over their full size, so a difference
    // anywhere in them fails the block.
    EXPECT_TRUE(x.name == y.name && SameDouble(x.baseX, y.baseX) && SameDouble(x.baseY, y.baseY) &&
                x.flags == y.flags && std::memcmp(x.first, y.first, sizeof x.first) == 0 &&
                std::memcmp(x.end, y.end, sizeof x.end) == 0)
        << "block " << i;
  }
  // A mismatch here also skips the arrow size below.
  ASSERT_EQ(a.styles.size(), b.styles.size());
  for (std::size_t i = 0; i < a.styles.size(); ++i) {
    const CTextStyle &x = a.styles[i], &y = b.styles[i];
    EXPECT_TRUE(x.name == y.name && x.font == y.font && SameDouble(x.fixedHeight, y.fixedHeight) &&
                SameDouble(x.widthFactor, y.widthFactor) && SameDouble(x.oblique, y.oblique) &&
                x.generation == y.generation)
        << "style " << i;
  }
  EXPECT_TRUE(SameDouble(a.arrowSize, b.arrowSize));
}

// overFit: whether the splines' mark of being drawn from their control points over their
// fit points must agree too (it does not between the classic and the structure-aware
// reading of the same file).
inline void ExpectSameFiveTables(const CDxf& a, const CDxf& b, bool overFit = true) {
  // All five counts are settled before any record is read. Spaces and entity styles are not
  // compared in this helper.
  ASSERT_EQ(a.lineCount, b.lineCount);
  ASSERT_EQ(a.arcCount, b.arcCount);
  ASSERT_EQ(a.circleCount, b.circleCount);
  ASSERT_EQ(a.polylineCount, b.polylineCount);
  ASSERT_EQ(a.splineCount, b.splineCount);
  for (int i = 0; i < a.lineCount; ++i) {
    const CLine &x = a.lines[i], &y = b.lines[i];
    EXPECT_TRUE(x.layer == y.layer && SameDouble(x.x1, y.x1) && SameDouble(x.y1, y.y1) &&
                SameDouble(x.x2, y.x2) && SameDouble(x.y2, y.y2))
        << "line " << i;
  }
  for (int i = 0; i < a.arcCount; ++i) {
    const CArc &x = a.arcs[i], &y = b.arcs[i];
    EXPECT_TRUE(x.layer == y.layer && SameDouble(x.cx, y.cx) && SameDouble(x.cy, y.cy) &&
                SameDouble(x.radius, y.radius) && SameDouble(x.startAngle, y.startAngle) &&
                SameDouble(x.endAngle, y.endAngle))
        << "arc " << i;
  }
  for (int i = 0; i < a.circleCount; ++i) {
    const CCircle &x = a.circles[i], &y = b.circles[i];
    EXPECT_TRUE(x.layer == y.layer && SameDouble(x.cx, y.cx) && SameDouble(x.cy, y.cy) &&
                SameDouble(x.radius, y.radius))
        << "circle " << i;
  }
  for (int i = 0; i < a.polylineCount; ++i) {
    const CPolyLine &x = a.polylines[i], &y = b.polylines[i];
    // Fatal, unlike the checks on lines, arcs and circles, because x.vertexCount bounds the loop
    // over y's vertices too.
    ASSERT_TRUE(x.layer == y.layer && x.flags == y.flags && x.vertexCount == y.vertexCount)
        << "polyline " << i;
    // Stops at the first differing vertex: an outline shifted by one vertex gives one message, not
    // one per vertex, but later polylines and all splines then go unchecked.
    for (int k = 0; k < x.vertexCount; ++k)
      ASSERT_TRUE(SameDouble(x.vx[k], y.vx[k]) && SameDouble(x.vy[k], y.vy[k]))
          << "polyline " << i << " vertex " << k;
  }
  for (int i = 0; i < a.splineCount; ++i) {
    const CSpline &x = a.splines[i], &y = b.splines[i];
    // Equal fit counts are needed before x.fitCount may index y's fit points.
    ASSERT_TRUE(x.layer == y.layer && x.fitCount == y.fitCount && x.helix == y.helix)
        << "spline " << i;
    for (int k = 0; k < x.fitCount; ++k)
      ASSERT_TRUE(SameDouble(x.fitX[k], y.fitX[k]) && SameDouble(x.fitY[k], y.fitY[k]))
          << "spline " << i << " fit point " << k;
  }
  // Compares the number of entries, each entry's length and its values, so an empty entry differs
  // from one holding only zeros.
  EXPECT_EQ(a.polylineBulges, b.polylineBulges);
  ASSERT_EQ(a.splineControls.size(), b.splineControls.size());
  for (std::size_t i = 0; i < a.splineControls.size(); ++i) {
    const CSplineControl &x = a.splineControls[i], &y = b.splineControls[i];
    // Knots, weights and control points are compared with ==, so 0.0 equals -0.0 and a NaN never
    // matches. With overFit false the last term is true whatever the two marks say.
    EXPECT_TRUE(x.flags == y.flags && x.degree == y.degree && x.knots == y.knots &&
                x.weights == y.weights && x.ctrlX == y.ctrlX && x.ctrlY == y.ctrlY &&
                (!overFit || x.overFit == y.overFit))
        << "spline control " << i;
  }
}
