#pragma once
// Dimensions written without a geometry block (no group 2, or one naming a block the
// file does not define) get a block at the load: lines, arcs, filled-triangle solids
// and a text in the lines, arcs, solids and texts tables, drawn from the dimension's
// points and its style. Paint, picking, styles and the fit then take the dimension as
// any dimension with a block.
#include <vector>

#include "drawing/dimensions/DimStyle.h"
#include "drawing/dimensions/Dimension.h"

class CDxf;

// For every dimension of `dims` whose record has no block: its block, added to
// d.blocks, the record's blockIndex pointing at it. Styles are found by name (ASCII
// letters without regard to case); a dimension whose style is missing takes the
// defaults, with its own overrides on top. The records go at the end of their tables
// with space 1 and layer "0" (they take the dimension's layer); where the system has no
// room for them, no dimension gets a block and the load counts them as skipped. A
// dimension that wrote no text point (11/21) gets its text's middle there (its
// definition point when it has no text), so its grips are on what it draws.
void DxfDrawDimensionsWithoutBlock(CDxf& d, const std::vector<CDimensionData>& dims,
                                   const std::vector<CDimStyle>& styles);
