#pragma once
// Synthetic DXF drawings for the benchmarks, written the way a CAD export writes them:
// one group code per line, right-aligned in three columns, the value on the next line,
// with a header, a layer table, handles, subclass markers and z coordinates. Every
// value is a single word, so reading by words and reading by lines give the same pairs.
#include <string>

struct DxfGenOptions {
  int lines = 0, arcs = 0, circles = 0, polylines = 0, splines = 0;
  int verticesPerPolyline = 24;
  int fitPointsPerSpline = 8;
  // When > 0: each polyline (spline) takes a count from this up to the one above.
  int minVerticesPerPolyline = 0;
  int minFitPointsPerSpline = 0;
  // When > 0: a line's end lies within this fraction of the extent of its start (in x
  // and y) instead of anywhere, as in a workshop drawing.
  double lineLength = 0.0;
  double extent = 1000.0;  // coordinates lie in [0, extent)
  unsigned seed = 1;       // the same options always give the same text
};

// The whole file as text; the entity kinds and layers are interleaved pseudo-randomly.
std::string GenerateDxf(const DxfGenOptions& options);

// Writes text to a new file in the temporary directory ($TMPDIR or /tmp) and returns
// its path; the caller removes it. Returns an empty string if the file cannot be made.
std::string WriteTempDxf(const std::string& text);
