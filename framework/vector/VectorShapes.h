#pragma once
// The geometry of a vector page, worked out once for its file: every kept call becomes a
// shape in page pixels (y down, pixel corners at whole numbers), clipped to what can show.
//
// - Lines join pixel centres, clipped to the page (or to their copy's rectangle) and a
//   margin of two pixels, so no coordinate strays far from the page whatever the view.
// - Arcs and ellipses become cubic Bezier pieces of at most 90 degrees up to a radius of
//   32 pixels and 45 degrees beyond (off by at most 1/100 pixel on a circle as large as
//   the page), only where they can show; a whole
//   ellipse that lies on the page is handed over as one, for formats that have it.
// - A zero-width or zero-height box draws its line (or point) in the pen, as the raster
//   device does.
// - Fills keep their rings' corners, each ring clipped to the page and the margin (a
//   ring cut by a rectangle side by side keeps every inside point's winding), so any
//   coordinates give a small path with the raster device's area.
// - A copy's rectangle that is not the whole page comes as a clip around its shapes.
#include <cstdint>
#include <vector>

#include "framework/Types.h"
#include "framework/vector/VectorDevice.h"

struct CVecPoint {
  double x = 0, y = 0;
};

struct CVecSegment {
  enum Op : std::uint8_t { Move, Line, Curve, Close };
  Op op = Move;
  CVecPoint p[3];  // Move, Line: p[0]; Curve: two control points, then the end
};

struct CVecShape {
  bool stroke = false;  // outlined one pixel wide in strokeColor (0x00BBGGRR)
  bool fill = false;    // filled in fillColor (non-zero rule unless evenOdd)
  bool evenOdd = false;
  COLORREF strokeColor = 0;
  // The stroke's width in the picture's pixels; 0 or 1: the format's own hairline.
  double strokeWidth = 0;
  COLORREF fillColor = 0;
  // A whole ellipse (centre, semi-axes, all > 0) inside the page; segments holds the
  // same ellipse as Bezier pieces, for formats without ellipses.
  bool isEllipse = false;
  double cx = 0, cy = 0, rx = 0, ry = 0;
  std::vector<CVecSegment> segments;
};

class CVecShapeSink {
 public:
  virtual ~CVecShapeSink() = default;
  // Shapes until EndClip are clipped to the rectangle.
  virtual void BeginClip(const CVectorRect& rect) = 0;
  virtual void EndClip() = 0;
  virtual void Shape(const CVecShape& shape) = 0;
};

// Hands every visible shape of the picture to the sink, in drawing order.
void EmitShapes(const CVectorPicture& picture, CVecShapeSink& sink);
