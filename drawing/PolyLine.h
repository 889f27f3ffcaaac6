#pragma once
#include <cstdint>
#include <string>

#include "drawing/kinds/EntityStyle.h"
#include "framework/Types.h"

// A polyline of straight segments (DXF LWPOLYLINE). The record holds at most
// kMaxVertices vertices; they live in the drawing's pool of points beside the table, as
// many as the record has (see drawing/read/PointPools.h), so a record costs what it holds.
class CPolyLine {
 public:
  static constexpr std::int32_t kMaxVertices = 1024;

  CPolyLine() = default;
  virtual ~CPolyLine() = default;

  std::int32_t vertexCount = 0;  // 90, kept within 0 .. kMaxVertices
  std::int32_t flags = 0;        // 70; only the value 1 closes the outline
  // Into the pool: the parser writes every slot below vertexCount (0.0 where the file
  // gives no value), and nothing reads the slots above it. Null while the record has
  // no share of a pool (vertexCount 0).
  double* vx = nullptr;     // 10
  double* vy = nullptr;     // 20
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
  // 0 drawn; 1 inside a block definition (drawn only through references); 2 paper
  // space. Set only when INSERT is among the kinds read; it takes the padding after
  // the flags, so the record keeps its size.
  BYTE space = 0;
  CEntityStyle entityStyle;  // 62, 420, 6, 48, 370
};
