#pragma once
// What IMAGE and MULTILEADER entities give beyond their reference record: the data
// their pictures are drawn from at the load.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An IMAGE: its frame runs from the insertion point (10/20, in the record) along
// (ux, uy) times the width in pixels and (vx, vy) times the height.
struct CImageData {
  std::int32_t insert = -1;   // its record in CDxf::inserts
  double ux = 0.0, uy = 0.0;  // 11/21: one pixel along the image's bottom
  double vx = 0.0, vy = 0.0;  // 12/22: one pixel up its side
  double w = 0.0, h = 0.0;    // 13/23: its size in pixels
};

// A MULTILEADER, from its context data (CONTEXT_DATA{ ... }).
struct CMLeaderData {
  struct Line {
    std::vector<double> xy;  // 10/20 pairs of one LEADER_LINE{ ... }
  };
  struct Leader {
    bool hasLast = false;                 // 290
    double lastX = 0.0, lastY = 0.0;      // 10/20: where its lines meet the landing
    double doglegX = 1.0, doglegY = 0.0;  // 11/21: the landing's direction
    double doglegLength = 0.0;            // 40
    std::vector<Line> lines;
  };
  std::int32_t insert = -1;
  double arrowSize = 0.0;        // 140 of the context (0: 42 of the entity)
  double entityArrowSize = 0.0;  // 42 of the entity
  bool landing = true;           // 291 of the entity: the dogleg drawn
  // MTEXT content: 290 = 1, 304 its text at 12/22 along 13/23, 41 high, attached by
  // 171 (1 top left .. 9 bottom right).
  bool hasText = false;
  std::string text;
  double textX = 0.0, textY = 0.0, textDirX = 1.0, textDirY = 0.0, textHeight = 0.0;
  std::int32_t attachment = 1;
  // Block content: 296 = 1, the block record's handle 341 (344 of the entity), placed at
  // 15/25, scaled by 16/26, turned by 46 (radians).
  bool hasBlock = false;
  std::uint64_t blockHandle = 0;
  double blockX = 0.0, blockY = 0.0, blockSx = 1.0, blockSy = 1.0, blockRotation = 0.0;
  std::vector<Leader> leaders;
  // Leaders, lines and vertices past these bounds are left out (and the record counts
  // as cut).
  static constexpr std::size_t kMaxLeaders = 64, kMaxLines = 64, kMaxVertices = 4096;
};

// A handle as the file writes it (hexadecimal digits); 0 for none or not one.
std::uint64_t DxfHandle(std::string_view text);
