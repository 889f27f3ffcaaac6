#pragma once
// A vector page written as a one-page PDF 1.4 file of no outside library: the page is
// the picture in pixels (one pixel one point, y turned down by the page's matrix), a
// black rectangle under everything, each path, arc and marker stroked one pixel wide in
// its pen's colour with round caps and joins, marker discs filled in their brush; arcs
// and ellipses are cubic Bezier curves. The content stream is written as it is made,
// so even a huge drawing never sits in memory twice, and deflate-compressed. A page
// setup lays the picture on a sheet of paper instead (VectorPage.h): the MediaBox is the
// sheet in points, the picture is clipped to its place, the ground and the line width
// are the setup's.
#include <string>

#include "framework/vector/VectorDevice.h"
#include "framework/vector/VectorPage.h"

class CPdfDevice : public CVectorDevice {
 public:
  using CVectorDevice::CVectorDevice;
  // False with "cannot write PATH: reason" in *error; a failed file is removed.
  bool WriteFile(const std::string& path, std::string* error,
                 const CVectorPageSetup& setup = CVectorPageSetup()) const;
};
