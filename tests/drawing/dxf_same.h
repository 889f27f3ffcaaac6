/*
 * Decides whether two readings of a drawing gave identical results, answering only true or false,
 * so a caller learns that something differs but not where. The checks build on each other: the
 * double helpers serve the record comparisons, SameTable runs those over two arrays, and three
 * functions on whole CDxf objects each cover one part. Those three are independent, and even
 * together they leave out the geometry and counts of the first eight tables, which the caller must
 * compare itself. Order matters throughout: equal records in another order count as different.
 */
#pragma once
// Field-by-field equality of the reader's records, bit for bit in their numbers (no
// test framework: the fuzzers use it too).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/Dxf.h"

// Comparing bytes instead of using == makes a NaN equal to a NaN with the same bits, while 0.0 and
// -0.0 differ. There is no tolerance: 0.1 + 0.2 does not match 0.3.
inline bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool SameDoubles(const std::vector<double>& a, const std::vector<double>& b) {
  // The sizes must match first, since the byte count comes from a alone. Empty vectors skip memcmp
  // because data() may then be null, which memcmp does not allow even for zero bytes.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Records of the further tables, field by field (their space aside).
inline bool SameRecord(const CInsert& x, const CInsert& y) {
  // blockIndex is left out as well as the space; SameFurtherTables compares it separately.
  return x.layer == y.layer && x.block == y.block && x.kind == y.kind && x.dimType == y.dimType &&
         SameDouble(x.x, y.x) && SameDouble(x.y, y.y) && SameDouble(x.sx, y.sx) &&
         SameDouble(x.sy, y.sy) && SameDouble(x.rotation, y.rotation) && x.cols == y.cols &&
         x.rows == y.rows && SameDouble(x.colSpacing, y.colSpacing) &&
         SameDouble(x.rowSpacing, y.rowSpacing) && SameDouble(x.extrusionZ, y.extrusionZ) &&
         SameDouble(x.tx, y.tx) && SameDouble(x.ty, y.ty);
}
inline bool SameRecord(const CText& x, const CText& y) {
  // x2 and y2 count even when hasSecond is false in both, so leftover values there make two texts
  // differ.
  return x.layer == y.layer && x.text == y.text && x.style == y.style && x.kind == y.kind &&
         SameDouble(x.x, y.x) && SameDouble(x.y, y.y) && SameDouble(x.x2, y.x2) &&
         SameDouble(x.y2, y.y2) && x.hasSecond == y.hasSecond && SameDouble(x.height, y.height) &&
         SameDouble(x.rotation, y.rotation) && SameDouble(x.widthFactor, y.widthFactor) &&
         SameDouble(x.oblique, y.oblique) && SameDouble(x.lineSpacing, y.lineSpacing) &&
         x.halign == y.halign && x.valign == y.valign && x.attachment == y.attachment &&
         x.generation == y.generation && x.attribFlags == y.attribFlags &&
         SameDouble(x.extrusionZ, y.extrusionZ) && x.attdefValue == y.attdefValue &&
         x.columns == y.columns && SameDouble(x.columnWidth, y.columnWidth) &&
         SameDouble(x.columnGutter, y.columnGutter) && SameDouble(x.columnHeight, y.columnHeight);
}
inline bool SameEdge(const CHatchEdge& x, const CHatchEdge& y) {
  // Every field is compared whatever the edge's type, so fields that a type has no use for must
  // agree too.
  return x.type == y.type && SameDouble(x.x0, y.x0) && SameDouble(x.y0, y.y0) &&
         SameDouble(x.x1, y.x1) && SameDouble(x.y1, y.y1) && SameDouble(x.r, y.r) &&
         SameDouble(x.a0, y.a0) && SameDouble(x.a1, y.a1) && x.ccw == y.ccw &&
         x.degree == y.degree && x.rational == y.rational && x.periodic == y.periodic &&
         SameDoubles(x.knots, y.knots) && SameDoubles(x.ctrlX, y.ctrlX) &&
         SameDoubles(x.ctrlY, y.ctrlY) && SameDoubles(x.weights, y.weights) &&
         SameDoubles(x.fitX, y.fitX) && SameDoubles(x.fitY, y.fitY);
}
inline bool SameRecord(const CHatch& x, const CHatch& y) {
  // Equal path counts are settled here, because the loop below indexes both vectors by the size of
  // x.paths.
  if (x.layer != y.layer || x.solid != y.solid || x.pattern != y.pattern ||
      !SameDouble(x.extrusionZ, y.extrusionZ) || x.paths.size() != y.paths.size())
    return false;
  for (std::size_t i = 0; i < x.paths.size(); ++i) {
    const CHatchPath &p = x.paths[i], &q = y.paths[i];
    // The edge counts are checked last and before the inner loop, which relies on them to index
    // q.edges.
    if (p.flags != q.flags || p.isPolyline != q.isPolyline || p.closed != q.closed ||
        !SameDoubles(p.vx, q.vx) || !SameDoubles(p.vy, q.vy) || !SameDoubles(p.bulges, q.bulges) ||
        p.edges.size() != q.edges.size())
      return false;
    for (std::size_t k = 0; k < p.edges.size(); ++k)
      if (!SameEdge(p.edges[k], q.edges[k])) return false;
  }
  return true;
}
inline bool SameRecord(const CSolid& x, const CSolid& y) {
  // All four corners are compared, the fourth also when hasFourth is false.
  for (int i = 0; i < 4; ++i)
    if (!SameDouble(x.x[i], y.x[i]) || !SameDouble(x.y[i], y.y[i])) return false;
  return x.layer == y.layer && x.kind == y.kind && x.hasFourth == y.hasFourth &&
         SameDouble(x.extrusionZ, y.extrusionZ) && x.hidden == y.hidden;
}
inline bool SameRecord(const CLeader& x, const CLeader& y) {
  return x.layer == y.layer && SameDoubles(x.vx, y.vx) && SameDoubles(x.vy, y.vy) &&
         x.arrow == y.arrow && x.pathType == y.pathType && SameDouble(x.extrusionZ, y.extrusionZ);
}

// Block definitions, text styles and the arrow size.
inline bool SameDefinitions(const CDxf& a, const CDxf& b) {
  // Unequal sizes must return here: both loops run to a's size and index b with it.
  if (a.blocks.size() != b.blocks.size() || a.styles.size() != b.styles.size() ||
      !SameDouble(a.arrowSize, b.arrowSize))
    return false;
  for (std::size_t i = 0; i < a.blocks.size(); ++i) {
    const CBlockDef &x = a.blocks[i], &y = b.blocks[i];
    // first and end hold a block's record range in each table, as [first, end). sizeof covers the
    // whole array only while these members are true arrays; for a pointer it would give just the
    // pointer's size.
    if (x.name != y.name || !SameDouble(x.baseX, y.baseX) || !SameDouble(x.baseY, y.baseY) ||
        x.flags != y.flags || std::memcmp(x.first, y.first, sizeof x.first) != 0 ||
        std::memcmp(x.end, y.end, sizeof x.end) != 0)
      return false;
  }
  for (std::size_t i = 0; i < a.styles.size(); ++i) {
    const CTextStyle &x = a.styles[i], &y = b.styles[i];
    if (x.name != y.name || x.font != y.font || !SameDouble(x.fixedHeight, y.fixedHeight) ||
        !SameDouble(x.widthFactor, y.widthFactor) || !SameDouble(x.oblique, y.oblique) ||
        x.generation != y.generation)
      return false;
  }
  return true;
}

// The records of the further tables, their spaces and the references' blocks.
template <class T>
bool SameTable(const T* a, std::int32_t na, const T* b, std::int32_t nb) {
  // With both counts 0 the loop never runs, so the pointers are not read and may be null.
  if (na != nb) return false;
  // The overload of SameRecord is picked by T, so a new record type needs its own. The space is
  // tested here since the overloads skip it.
  for (std::int32_t i = 0; i < na; ++i)
    if (!SameRecord(a[i], b[i]) || a[i].space != b[i].space) return false;
  return true;
}
inline bool SameFurtherTables(const CDxf& a, const CDxf& b) {
  if (!SameTable(a.inserts, a.insertCount, b.inserts, b.insertCount) ||
      !SameTable(a.texts, a.textCount, b.texts, b.textCount) ||
      !SameTable(a.hatches, a.hatchCount, b.hatches, b.hatchCount) ||
      !SameTable(a.solids, a.solidCount, b.solids, b.solidCount) ||
      !SameTable(a.leaders, a.leaderCount, b.leaders, b.leaderCount))
    return false;
  // Bounding by a's count is enough, as SameTable has already found the insert counts equal. Two
  // references can name the same block yet have been resolved to different indexes, which only
  // this loop notices.
  for (std::int32_t i = 0; i < a.insertCount; ++i)
    if (a.inserts[i].blockIndex != b.inserts[i].blockIndex) return false;
  return true;
}

// The spaces of the first eight tables (their counts equal).
inline bool SameSpaces(const CDxf& a, const CDxf& b) {
  // The generic lambda accepts any record type with a space member.
  auto same = [](const auto* x, const auto* y, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i)
      if (x[i].space != y[i].space) return false;
    return true;
  };
  // The smaller count keeps the loop inside both tables, but it also hides a difference in length:
  // with 3 lines against 5, only the first 3 are compared and the result can still be true.
  return same(a.lines, b.lines, std::min(a.lineCount, b.lineCount)) &&
         same(a.arcs, b.arcs, std::min(a.arcCount, b.arcCount)) &&
         same(a.circles, b.circles, std::min(a.circleCount, b.circleCount)) &&
         same(a.polylines, b.polylines, std::min(a.polylineCount, b.polylineCount)) &&
         same(a.splines, b.splines, std::min(a.splineCount, b.splineCount)) &&
         same(a.ellipses, b.ellipses, std::min(a.ellipseCount, b.ellipseCount)) &&
         same(a.points, b.points, std::min(a.pointCount, b.pointCount)) &&
         same(a.polylines2d, b.polylines2d, std::min(a.polyline2dCount, b.polyline2dCount));
}
