#pragma once
#include <string>

#include "drawing/kinds/EntityStyle.h"
#include "framework/Types.h"

// A single point (DXF POINT): drawn as its marker only.
class CPointEntity {
 public:
  CPointEntity() = default;
  virtual ~CPointEntity() = default;

  double x = 0.0;           // 10
  double y = 0.0;           // 20
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
  // 0 drawn; 1 inside a block definition (drawn only through references); 2 paper
  // space. Set only when INSERT is among the kinds read; it takes the padding after
  // the flags, so the record keeps its size.
  BYTE space = 0;
  CEntityStyle entityStyle;  // 62, 420, 6, 48, 370
};
