#pragma once
// What the viewer tells about the drawing beyond drawing it: the layers with their
// entity counts, the lengths and areas of entities, the text of the Properties list
// for the selection, and the extents used to decide whether a reloaded drawing still
// shows in the view. All in drawing units, from the records as loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "view/PaintOptions.h"

// One layer of the drawing: its name, how many entities it holds, and its colour index
// in the paint's palette (1 .. 8).
struct CLayerCount {
  std::string name;
  std::int64_t count = 0;
  int colorIndex = 1;
};
// Every layer that an entity names, ordered by name (byte order), with its count.
std::vector<CLayerCount> LayerCounts(const CDxf& d);

// Hover and selected flags cleared on every entity of a hidden layer: a layer that is
// hidden keeps nothing chosen. True when a flag changed.
bool ClearFlagsOnHiddenLayers(CDxf& d, const CLayerVisibility& layers);

// Lengths. An arc runs counter-clockwise from its start to its end angle (equal angles:
// the whole circle, as it is drawn). A polyline's segment with a bulge b is the arc
// of included angle 4 atan |b|. A spline's length is that of the curve the viewer draws
// through its fit points, or of its NURBS curve when it has only control points. NaN
// where a length cannot be given (an unusable control definition, non-finite values).
double LineLength(const CLine& r);
double ArcLength(const CArc& r);
double ArcSweepDegrees(double startAngle, double endAngle);  // in (0, 360]
double CircleLength(const CCircle& r);
// vx, vy: n vertices; bulges empty or one per vertex.
double PolylineLength(const double* vx, const double* vy, std::int32_t n, bool closed,
                      const std::vector<double>& bulges);
// The enclosed area of a closed outline, bulge arcs included (always >= 0).
double PolylineArea(const double* vx, const double* vy, std::int32_t n,
                    const std::vector<double>& bulges);
double SplineFitLength(const CSpline& r);
// A spline known by its control points: the NURBS curve's length (NaN when the control
// definition does not make a usable curve).
double SplineControlLength(const CSplineControl& c);
double EllipseLength(const CEllipse& r);

// Whether the polyline record closes its outline, as the paint draws it: a lightweight
// polyline only with flags 1, an old-style polyline with bit 1 of its flags.
bool IsClosed(const CPolyLine& r);
bool IsClosed(const CPolyline2D& r);

// The Properties text of the selection: a summary (entity count, total length over the
// entities whose length is known), then each selected entity with its kind, layer and
// main values, at most maxListed of them. Values carry the file's unit.
struct CSelectionReport {
  std::string text;
  std::int64_t count = 0;
  double totalLength = 0.0;
  std::int64_t unknownLengths = 0;  // selected entities whose length is not known
};
CSelectionReport DescribeSelection(const CDxf& d, std::int64_t maxListed = 200);

// The box around every defining point (and every circle) of the entities on visible
// layers. False when there is none.
struct CDrawingBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};
bool DrawingBounds(const CDxf& d, const CLayerVisibility& layers, CDrawingBox* box);
// True when the two boxes share a point.
bool Overlaps(const CDrawingBox& a, const CDrawingBox& b);
