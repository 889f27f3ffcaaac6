#pragma once
#include <cstdint>
#include <string>

#include "framework/Types.h"

// A block reference (DXF INSERT), or a dimension drawn through its own anonymous block
// (DIMENSION, 2 = "*D..."). A reference is one entity: it is hovered, selected and
// picked as a whole, its marker is on the insertion point.
//
// INSERT: the block's entities, moved by minus the block's base point, scaled by (sx, sy),
// turned by rotation, mirrored in x when the extrusion points down (230 < 0, seen from
// above), and moved to (x, y); with cols x rows copies, column c and row r moved by
// (c * colSpacing, r * rowSpacing) along the turned axes.
// DIMENSION: its block as written (the block is in drawing coordinates already); (x, y) is
// the definition point (10/20) and (tx, ty) the text's middle (11/21). A dimension
// written without a block (or naming one that is missing) is given one at the load,
// drawn from its points and its dimension style (drawing/dimensions/).
// ACAD_TABLE: its anonymous block (2 = "*T...") moved to (x, y), unscaled and unturned.
// XLINE and RAY: the line through (x, y) along (tx, ty) (11/21), both ways or from (x, y)
// on; drawn clipped to the view, no block. IMAGE (its frame, (x, y) its insertion point)
// and MULTILEADER ((x, y) its content's base point) are given a block at the load, in
// drawing coordinates (drawing/pictures/). ARC_DIMENSION and LARGE_RADIAL_DIMENSION are
// read and drawn as DIMENSION is.
class CInsert {
 public:
  enum Kind : BYTE {
    kReference = 0,
    kDimension = 1,
    kTable = 2,
    kXline = 3,
    kRay = 4,
    kImage = 5,
    kMultiLeader = 6,
    kArcDimension = 7,
    kLargeRadialDimension = 8,
  };
  // Whether the kind's block is placed by the reference (INSERT, ACAD_TABLE) rather
  // than drawn as written.
  bool Placed() const { return kind == kReference || kind == kTable; }

  CInsert() = default;
  virtual ~CInsert() = default;

  std::string block;             // 2
  double x = 0.0;                // 10
  double y = 0.0;                // 20
  double sx = 1.0;               // 41
  double sy = 1.0;               // 42
  double rotation = 0.0;         // 50, degrees
  std::int32_t cols = 1;         // 70
  std::int32_t rows = 1;         // 71
  double colSpacing = 0.0;       // 44
  double rowSpacing = 0.0;       // 45
  double extrusionZ = 1.0;       // 230: negative mirrors
  double tx = 0.0;               // DIMENSION 11; XLINE, RAY: the direction
  double ty = 0.0;               // DIMENSION 21
  std::int32_t blockIndex = -1;  // into CDxf::blocks after the load; -1: no such block
  BYTE kind = kReference;
  BYTE dimType = 0;         // DIMENSION 70: 0 rotated .. 6 ordinate, with 32, 64, 128 as flags
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
  BYTE space = 0;  // see CDxf: 0 drawn, 1 inside a block definition, 2 paper space

  bool IsDimension() const {
    return kind == kDimension || kind == kArcDimension || kind == kLargeRadialDimension;
  }
};
