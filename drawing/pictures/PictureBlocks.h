#pragma once
// Entities the viewer draws from their own data (dimensions without a block,
// multileaders, image frames) get a block at the load: their pictures written as
// ordinary records at the end of the lines, arcs, solids, texts and references tables,
// with space 1 and layer "0" (so they take the entity's layer), and the entity's
// reference record pointing at it. Paint, picking, styles and the fit then take the
// entity as any reference to a block.
#include <cstdint>
#include <vector>

#include "drawing/pictures/Picture.h"

class CDxf;

struct CPlannedPicture {
  std::int32_t insert = -1;  // the entity's record in CDxf::inserts
  CPicture picture;
};

// Writes each planned picture into a block of its own (named "*<kind>#<record>", marked
// madeAtLoad) and points the record at it. Where the system has no room for the records,
// none is written and the entities count as skipped under `skippedName`.
void DxfAddPictureBlocks(CDxf& d, std::vector<CPlannedPicture>& planned, const char* kind,
                         const char* skippedName);
