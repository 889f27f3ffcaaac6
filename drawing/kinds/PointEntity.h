#pragma once
#include <string>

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
};
