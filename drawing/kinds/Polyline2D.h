#pragma once
#include "drawing/PolyLine.h"

// An old-style 2-D polyline (DXF POLYLINE with VERTEX ... SEQEND): the same record as a
// lightweight polyline, in a table of its own. flags is the POLYLINE's 70; bit 1 closes.
class CPolyline2D : public CPolyLine {
 public:
  CPolyline2D() = default;
  ~CPolyline2D() override = default;
};
