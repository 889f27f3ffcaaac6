#pragma once
// Outlines under a map: for every kind of record, the runs of points it draws, in
// hundredths, under an affine map from the record's own coordinates, and its grips (the
// points its markers sit on and that picking tests).
//
// - `m` maps the record's coordinates (drawing units) to hundredths. Top-level records of
//   the further kinds use "times 100"; the entities of a block use their reference's map
//   times 100.
// - `tol` is the chord error allowed after the map, in hundredths (the paint passes half
//   a pixel); before the map it is tol / m.Stretch().
// - `pixel` is the hundredths per pixel (g_scale), for rules that depend on the zoom (a
//   text under 2 pixels is drawn as its baseline).
// - A record whose extrusion points down (extrusionZ < 0) is mirrored in x inside its
//   own ForEachRun, ForEachGrip and LocalBounds, before `m`.
//
// ForEachRun calls fn(const CWorldPoint* pts, std::size_t n) once per run (a move to
// the first point, lines through the rest); ForEachGrip calls fn(double x, double y) per
// grip, in the record's coordinates, in marker order. LocalBounds gives the box in the
// record's coordinates that every run lies in (after the mirror), for culling; false
// when it is not known (never cull).
//
// The curve kinds and references are defined in view/outline/Curves.h and
// view/blocks/; texts, hatches, solids and leaders in view/outline/{Text,Hatch,Solids,
// Leaders}.h.
#include <cstddef>

#include "drawing/Dxf.h"
#include "geometry/curves/Flatten.h"
#include "geometry/text/Affine2.h"

namespace view_detail {

struct COutlineParams {
  CAffine2 m;
  double tol;
  double pixel;
  // What can show (hundredths, after `m`), or null: arcs and ellipses that cross its edge
  // are cut only where they can show (FlattenAffineArcWithin), as several runs.
  const CWorldBox* window = nullptr;
};

// Texts, hatches, solids and leaders.
template <class Fn>
void ForEachRun(const CText&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachRun(const CHatch&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachRun(const CSolid&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachRun(const CLeader&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CText&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CHatch&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CSolid&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CLeader&, Fn&& fn);
bool LocalBounds(const CText&, CWorldPoint* lo, CWorldPoint* hi);
bool LocalBounds(const CHatch&, CWorldPoint* lo, CWorldPoint* hi);
bool LocalBounds(const CSolid&, CWorldPoint* lo, CWorldPoint* hi);
bool LocalBounds(const CLeader&, CWorldPoint* lo, CWorldPoint* hi);

// The curve kinds (view/outline/Curves.h).
template <class Fn>
void ForEachRun(const CLine&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachRun(const CPolyLine&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachRun(const CPolyline2D&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachRun(const CArc&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachRun(const CCircle&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachRun(const CSpline&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachRun(const CEllipse&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachRun(const CPointEntity&, const COutlineParams&, Fn&& fn);  // no run
template <class Fn>
void ForEachGrip(const CLine&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CPolyLine&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CPolyline2D&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CArc&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CCircle&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CSpline&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CEllipse&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CPointEntity&, Fn&& fn);
bool LocalBounds(const CLine&, CWorldPoint* lo, CWorldPoint* hi);
bool LocalBounds(const CPolyLine&, CWorldPoint* lo, CWorldPoint* hi);
bool LocalBounds(const CPolyline2D&, CWorldPoint* lo, CWorldPoint* hi);
bool LocalBounds(const CArc&, CWorldPoint* lo, CWorldPoint* hi);
bool LocalBounds(const CCircle&, CWorldPoint* lo, CWorldPoint* hi);
bool LocalBounds(const CSpline&, CWorldPoint* lo, CWorldPoint* hi);
bool LocalBounds(const CEllipse&, CWorldPoint* lo, CWorldPoint* hi);
bool LocalBounds(const CPointEntity&, CWorldPoint* lo, CWorldPoint* hi);

// References (view/blocks/): every entity of the block under each instance's map, nested
// references recursively; the grips are the insertion point (a dimension: its definition
// point, then its text middle); the bounds are the drawn bounds of all instances.
template <class Fn>
void ForEachRun(const CInsert&, const COutlineParams&, Fn&& fn);
template <class Fn>
void ForEachGrip(const CInsert&, Fn&& fn);
bool LocalBounds(const CInsert&, CWorldPoint* lo, CWorldPoint* hi);

}  // namespace view_detail
