#pragma once
#include <cstdint>
#include <vector>

#include "drawing/kinds/Hatch.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// The pairs of one HATCH entity, after its "0" pair up to (not including) the next
// code-0 pair, into a fresh record.
//
// The entity runs: its head (10/20/30 the elevation point, 210/220/230, 2 pattern, 70
// solid fill, 71 associativity, 91 path count), its boundary paths, each from a 92
// (flags; bit 2: a polyline path), then its tail (75 style, 76 pattern type, 52, 41,
// 77, 78 and the pattern lines 53, 43 .. 46, 79, 49, then 47, 98 and the seed points
// 10/20, the gradient 450 .. 470). A polyline path has 72 has-bulge, 73 closed, 93 its
// vertex count and the vertices 10/20 with their 42 bulges; an edge path 93 its edge
// count and the edges, each from a 72 type: 1 line (10/20 to 11/21), 2 circular arc
// (10/20 centre, 40 radius, 50/51 angles, 73 ccw), 3 elliptic arc (10/20 centre, 11/21
// major axis end, 40 ratio, 50/51, 73), 4 spline (94 degree, 73 rational, 74 periodic,
// 95/96 counts, 40 knots, 10/20 control points, 42 weights, 97 fit count, 11/21 fit
// points, 12/22 and 13/23 tangents). Each path ends with 97 the source count and the
// 330 handles.
//
// The counts are hints only: a path holds the vertices and edges written; a 92 starts
// a new path wherever it stands (no other part has one); an edge of a type other than
// 1 .. 4 is passed over with its codes. A spline edge's first 97 is its fit count, a
// second one (or the first of any other edge) the path's source count, after which the
// path takes no more items. The first value of a code counts within its hatch, path or
// edge.
//
// Caps: at most 1 << 16 paths and 1 << 20 edges and vertices in all; a spline edge's
// lists at most 1 << 20 values each, and one that would hold more keeps none of them
// (cut, it would be another curve). The record is in the entity's own coordinates,
// mirrored (extrusionZ -1) when its extrusion points down.
class CHatchPairs {
 public:
  static constexpr std::size_t kMaxPaths = std::size_t{1} << 16;
  static constexpr std::int64_t kMaxItems = std::int64_t{1} << 20;
  static constexpr std::size_t kMaxSplineValues = std::size_t{1} << 20;
  // Pattern lines and dashes a line kept (real patterns have a few of each).
  static constexpr std::size_t kMaxPatternLines = 256;
  static constexpr std::size_t kMaxDashes = 64;

  explicit CHatchPairs(CHatch& rec);
  void Take(const DxfPair& p);
  void End();
  std::int64_t Bytes() const;
  // What the record does not hold: paths, edges and vertices past the caps, edges of an
  // unknown type, and the values of spline edges over their cap.
  std::int64_t LeftOut() const { return m_leftOut; }
  bool PaperSpace() const { return m_paper; }

 private:
  enum class Part : std::uint8_t { Head, Path, Sources, Tail };

  void StartPath(const DxfPair& p);
  void EndPath();
  void TakePolyline(const DxfPair& p);
  void TakeEdges(const DxfPair& p);
  void StartEdge(const DxfPair& p);
  void TakeCurve(const DxfPair& p);
  void TakeSpline(const DxfPair& p);
  void TakeTail(const DxfPair& p);
  bool Item();
  bool SplineRoom(const std::vector<double>& list);
  void DropSpline();

  CHatch& m_rec;
  Part m_part = Part::Head;
  double m_elevation = 0.0;      // 30 of the head: where its plane lies along the normal
  CHatchPath* m_path = nullptr;  // the open path; nullptr when it is past the cap
  bool m_polyline = false;       // the open path is a polyline path
  CHatchEdge* m_edge = nullptr;  // the open edge; nullptr when none is kept
  std::int32_t m_edgeType = 0;   // the open edge's type, 0 when none or unknown
  bool m_splineDropped = false;  // the open spline edge went past its cap
  // The last vertex, control point or fit point kept waits for its y (20, 21), the last
  // vertex for its bulge.
  bool m_wantY = false, m_wantFitY = false, m_wantBulge = false;
  dxf_kinds::CFirst m_first, m_pathFirst, m_edgeFirst, m_lineFirst;
  CHatchPatternLine* m_line = nullptr;  // the pattern line open; nullptr past the cap
  dxf_kinds::CExtrusion m_ex;
  std::int64_t m_items = 0;
  std::int64_t m_leftOut = 0;
  bool m_paper = false;
};
