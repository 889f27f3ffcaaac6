#pragma once
// A vector page written as an SVG 1.1 file: width, height and viewBox are the page in
// pixels, a black rectangle under everything, each path, arc and marker in its pen's
// colour one pixel wide (round caps and joins), a marker disc filled in its brush.
// Whole ellipses on the page are <circle> or <ellipse>; lines and partial arcs are
// <path> elements, one per run of the pen; a copy smaller than the page is a group
// clipped to its rectangle. A page setup lays the picture on a sheet of paper
// (VectorPage.h): width and height in millimetres, the viewBox in pixels, the picture
// clipped to its place, and the paths written compactly: consecutive strokes of one
// colour share one <path>, each point relative to the last at a tenth of a pixel.
#include <string>

#include "framework/vector/VectorDevice.h"
#include "framework/vector/VectorPage.h"

class CSvgDevice : public CVectorDevice {
 public:
  using CVectorDevice::CVectorDevice;
  // False with "cannot write PATH: reason" in *error; a failed file is removed.
  bool WriteFile(const std::string& path, std::string* error,
                 const CVectorPageSetup& setup = CVectorPageSetup()) const;
};
