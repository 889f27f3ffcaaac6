#pragma once
#include <cstdint>
#include <string>

// What a drawing defines besides its entities: block definitions and text styles.

// The tables a block definition has records in, in the order the reader makes them.
enum DxfTableId : int {
  kTableLines,
  kTableArcs,
  kTableCircles,
  kTablePolylines,
  kTableSplines,
  kTableEllipses,
  kTablePoints,
  kTablePolylines2d,
  kTableInserts,
  kTableTexts,
  kTableHatches,
  kTableSolids,
  kTableLeaders,
  kTableCount,
};

// A block definition (BLOCK ... ENDBLK): its records are the consecutive records
// [first[t], end[t]) of each table t, which the file wrote between its BLOCK and ENDBLK.
struct CBlockDef {
  std::string name;        // 2
  double baseX = 0.0;      // 10
  double baseY = 0.0;      // 20
  std::int32_t flags = 0;  // 70: 1 anonymous, 4 external reference, ...
  // Not in the file: made at the load for an entity drawn from its own data (a
  // dimension without a block, drawing/dimensions/).
  bool madeAtLoad = false;
  std::uint64_t recordHandle = 0;  // 330: its BLOCK_RECORD's handle (0: none)
  std::int32_t first[kTableCount] = {};
  std::int32_t end[kTableCount] = {};
};

// A text style (the STYLE table): what a text's style name stands for.
struct CTextStyle {
  std::string name;             // 2
  std::string font;             // 3: the font file (txt.shx, arial.ttf, ...)
  double fixedHeight = 0.0;     // 40: 0 for none
  double widthFactor = 1.0;     // 41
  double oblique = 0.0;         // 50, degrees
  std::int32_t generation = 0;  // 71
};
