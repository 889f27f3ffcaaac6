/*
 * Holds one circle's centre, radius, layer and pointer flags, all defaulted.
 */
#pragma once
#include <string>

#include "framework/Types.h"

// A full circle (DXF CIRCLE).
class CCircle {
 public:
  CCircle() = default;
  // Being virtual, it rules out zero-filled memory as a constructed record.
  virtual ~CCircle() = default;

  double cx = 0.0;      // 10
  double cy = 0.0;      // 20
  double radius = 0.0;  // 40
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
};
