#pragma once
// The pictures of IMAGE (its frame) and MULTILEADER (its leader lines, arrowheads,
// landings and its MTEXT or block content), and their blocks at the load.
#include <cstdint>
#include <functional>
#include <vector>

#include "drawing/kinds/Insert.h"
#include "drawing/pictures/Picture.h"
#include "drawing/pictures/PictureData.h"

class CDxf;

// The image's frame: four lines from the insertion point along its width and height
// (none when a value is not finite, or the size is not positive or above 1e9 pixels).
CPicture ImagePicture(const CInsert& r, const CImageData& d);

// The multileader's picture: each leader line through its vertices to the leader's
// landing point, a closed filled arrowhead at its first vertex (the context's size, else
// the entity's, else `arrowSize`), the landing along its direction, the MTEXT content
// at its place and attachment, the block content as a reference (blockOf: the block
// of a block record handle, -1 for none). Vertices that are not finite are left out.
CPicture MLeaderPicture(const CMLeaderData& d, double arrowSize,
                        const std::function<std::int32_t(std::uint64_t)>& blockOf);

// Blocks for the drawing's images and multileaders (drawing/pictures/PictureBlocks.h).
void DxfDrawEntityPictures(CDxf& d, const std::vector<CImageData>& images,
                           const std::vector<CMLeaderData>& mleaders);
