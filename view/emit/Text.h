#pragma once
// Texts (TEXT, ATTRIB, MTEXT): their glyph outlines (or, under 2 pixels high, their
// baseline), culled on the text's box and glyph by glyph; the marker on the insertion
// point.
#include "view/emit/OutlineRuns.h"
#include "view/outline/Text.h"

namespace view_detail {

template <class Sink>
void Emit(const CText& r, const CPaintContext& ctx, Sink& sink) {
  EmitOutlineRecord(r, ctx, sink,
                    [](const CText& t, const COutlineParams& p, auto&& outside, auto&& fn) {
                      TextRuns(t, p, outside, fn);
                    });
}

}  // namespace view_detail
