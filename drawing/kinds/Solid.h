#pragma once
#include <string>

#include "framework/Types.h"

// A filled triangle or quadrilateral (DXF SOLID, TRACE), drawn as its outline. The corners
// are in the file's order 10, 11, 12, 13, which runs 1-2-4-3 round the outline; a
// triangle repeats its third corner as the fourth.
// A face (3DFACE, and a face of an old-style polygon or polyface mesh) runs 1-2-3-4 in
// world x and y, without the edges `hidden` names (bit k: from corner k to corner k + 1).
class CSolid {
 public:
  enum Kind : BYTE { kSolid = 0, kTrace = 1, k3dFace = 2, kMeshFace = 3 };

  CSolid() = default;
  virtual ~CSolid() = default;

  double x[4] = {0.0, 0.0, 0.0, 0.0};  // 10, 11, 12, 13
  double y[4] = {0.0, 0.0, 0.0, 0.0};  // 20, 21, 22, 23
  bool hasFourth = false;              // 13/23 were written
  double extrusionZ = 1.0;             // 230: negative mirrors
  BYTE kind = kSolid;
  BYTE hidden = 0;          // a face's 70: its hidden edges
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
  BYTE space = 0;  // see CDxf

  bool IsFace() const { return kind == k3dFace || kind == kMeshFace; }
};
