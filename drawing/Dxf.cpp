#include "drawing/Dxf.h"

CDxf theDrawing;

CDxf::CDxf() = default;
CDxf::~CDxf() { ReleaseTables(); }

void CDxf::Reset() {
  fitted = 0;
  opened = 0;
  lineCount = arcCount = circleCount = polylineCount = splineCount = 0;
}

void CDxf::ReleaseTables() {
  delete[] lines;
  delete[] arcs;
  delete[] circles;
  delete[] polylines;
  delete[] splines;
  lines = nullptr;
  arcs = nullptr;
  circles = nullptr;
  polylines = nullptr;
  splines = nullptr;
}
