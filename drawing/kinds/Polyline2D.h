#pragma once
#include "drawing/PolyLine.h"

// An old-style 2-D polyline (DXF POLYLINE with VERTEX ... SEQEND): the same record as a
// lightweight polyline, in a table of its own. flags is the POLYLINE's 70; bit 1 closes.
// A 3-D polyline (70 bit 8) is its vertices' x and y. The elements and caps of a
// multiline (MLINE) are records of this table too (flags 1 when it is closed).
class CPolyline2D : public CPolyLine {
 public:
  enum Source : BYTE { kPolyline = 0, kMLineElement = 1, kMLineCap = 2 };

  CPolyline2D() = default;
  ~CPolyline2D() override = default;

  BYTE source = kPolyline;
};
