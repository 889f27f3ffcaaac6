#pragma once
// What the reader learns of a file's parts with INSERT among the kinds: where its
// sections and block definitions begin and end, as the tables' counts at those pairs,
// and the text styles of its TABLES section. Pass 2 records them as it fills (a part of
// the parallel reading with its own counts); after the load they become CDxf::blocks,
// the records' spaces and the references' blocks.
#include <cstdint>
#include <vector>

#include "drawing/dimensions/DimStyle.h"
#include "drawing/dimensions/Dimension.h"
#include "drawing/kinds/Blocks.h"
#include "drawing/pictures/PictureData.h"

class CDxf;

// One SECTION, ENDSEC, BLOCK or ENDBLK pair the main loop came to, with the number of
// records each table had then. A BLOCK's mark also holds its name, base point and flags.
struct DxfStructMark {
  enum Type : std::uint8_t { kSection, kEndsec, kBlock, kEndblk };
  Type type = kSection;
  CBlockDef def;  // def.first: the counts at the pair; the rest only for kBlock
};

struct DxfStructure {
  std::vector<DxfStructMark> marks;
  std::vector<CTextStyle> styles;
  // With DIMENSION among the kinds: each dimension's points and text beyond its record
  // (in the order read, `insert` its record), and the DIMSTYLE entries.
  std::vector<CDimensionData> dims;
  std::vector<CDimStyle> dimStyles;
  // With IMAGE or MULTILEADER among the kinds: what their pictures are drawn from.
  std::vector<CImageData> images;
  std::vector<CMLeaderData> mleaders;

  // Appends what a part recorded, its counts moved by the records of the table before
  // its stretch.
  void Append(DxfStructure&& part, const std::int64_t offsets[kTableCount]);
};

// The block definitions the marks give, in file order: a BLOCK opens one, its ENDBLK
// closes it. A definition still open at another BLOCK, at a SECTION or ENDSEC, or at the
// end of the input ends there; an ENDBLK with none open is passed over. `counts`: the
// tables' counts at the end of the input.
std::vector<CBlockDef> DxfBuildBlocks(const std::vector<DxfStructMark>& marks,
                                      const std::int32_t counts[kTableCount]);

// After a load with INSERT among the kinds: every record inside a definition gets space 1
// (whatever its 67 said), and every reference its block by name (the first definition of
// a name, names compared as written but for ASCII letter case; -1 when there is none).
void DxfApplyBlocks(CDxf& d);

// The leaders' arrowhead from the header: $DIMASZ times $DIMSCALE, each 0.18 and 1 when
// absent, not finite or not positive (and 0.18 when their product is not finite or 0).
double DxfArrowSize(bool haveSize, double size, bool haveScale, double scale);
