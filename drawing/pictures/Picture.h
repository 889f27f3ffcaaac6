#pragma once
// What an entity drawn from its own data draws, in drawing coordinates, before it is
// written into a block of ordinary records at the load (PictureBlocks.h): lines, arcs,
// filled triangles (written as SOLIDs), texts (written as MTEXT) and references to
// blocks.
#include <cstdint>
#include <string>
#include <vector>

struct CPicture {
  struct Segment {
    double x1, y1, x2, y2;
  };
  struct ArcPart {
    double cx, cy, radius, start, end;  // degrees, counter-clockwise from start
  };
  struct Triangle {
    double x[3], y[3];
  };
  // A paragraph text: its insertion point with the attachment (1 top left .. 9 bottom
  // right, 5 the middle), turned by rotation (degrees); MTEXT codes as MTEXT has them.
  struct Text {
    std::string text;
    double x = 0.0, y = 0.0, height = 0.0, rotation = 0.0;
    std::int32_t attachment = 5;
  };
  // A reference to block `block` (an index into CDxf::blocks) at (x, y), scaled, turned.
  struct Reference {
    std::int32_t block = -1;
    double x = 0.0, y = 0.0, sx = 1.0, sy = 1.0, rotation = 0.0;
  };
  std::vector<Segment> lines;
  std::vector<ArcPart> arcs;
  std::vector<Triangle> arrows;
  std::vector<Text> texts;
  std::vector<Reference> references;

  bool Empty() const {
    return lines.empty() && arcs.empty() && arrows.empty() && texts.empty() && references.empty();
  }
};
