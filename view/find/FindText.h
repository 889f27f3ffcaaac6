#pragma once
// Edit > Find: the shown texts that hold a string, letter case aside. Texts are read as
// they are drawn (codes decoded, paragraphs joined by line breaks): TEXT, MTEXT and
// attributes in the drawing itself, and the texts a dimension draws through its block,
// which find the dimension.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/Dxf.h"
#include "view/PaintOptions.h"

struct CFindHit {
  bool dimension = false;  // an index into the references, else into the texts
  std::int32_t index = 0;
  std::string text;  // the text found, as shown (UTF-8)
};

// In the paint's order: the texts, then the dimensions. `whole`: the text must be the
// needle entire; otherwise any part of it. An empty needle finds nothing. The needle is
// read as a TEXT is ("%%c" is the diameter sign, which an O with a stroke also finds);
// letter case is folded for Latin, Greek and Cyrillic letters.
std::vector<CFindHit> FindText(const CDxf& d, const CLayerVisibility& layers,
                               std::string_view needle, bool whole);

// The text of a record as it is shown, one line per paragraph.
std::string ShownText(const CText& t);

// Selects the hit alone (every other flag cleared); false when it no longer names a
// shown record.
bool SelectHit(CDxf& d, const CFindHit& hit);
