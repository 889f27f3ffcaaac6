/*
 * Turns each dimension that has no block into a planned picture, then hands the whole plan to
 * DxfAddPictureBlocks in one call. Each dimension's style is looked up by folded name, overlaid
 * with its own overrides and reduced to measures, from which the picture is drawn. The loop
 * changes only text points in the drawing, so the block indexes gathered beforehand hold
 * throughout.
 */
#include "drawing/dimensions/DimensionBlocks.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "drawing/Dxf.h"
#include "drawing/dimensions/DimensionPicture.h"
#include "drawing/pictures/PictureBlocks.h"

namespace {

// Bytes outside A-Z pass unchanged, so "Iso-25" and "ISO-25" share a key but accented letters must
// match exactly.
std::string Folded(const std::string& name) {
  std::string s = name;
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

void DxfDrawDimensionsWithoutBlock(CDxf& d, const std::vector<CDimensionData>& dims,
                                   const std::vector<CDimStyle>& styles) {
  std::unordered_map<std::string, const CDimStyle*> byName;
  // The map points into `styles`, which must stay unchanged while it is used.
  for (const CDimStyle& s : styles) byName.emplace(Folded(s.name), &s);  // the first stays
  // The arrow blocks, by their block records' handles.
  std::unordered_map<std::uint64_t, std::size_t> byHandle;
  for (std::size_t i = 0; i < d.blocks.size(); ++i)
    if (d.blocks[i].recordHandle != 0) byHandle.emplace(d.blocks[i].recordHandle, i);

  std::vector<CPlannedPicture> planned;
  for (const CDimensionData& dim : dims) {
    if (dim.insert < 0 || dim.insert >= d.insertCount) continue;
    const CInsert& r = d.inserts[dim.insert];
    if (r.kind != CInsert::kDimension || r.blockIndex >= 0) continue;
    const auto it = byName.find(Folded(dim.style));
    // A copy, so one dimension's overrides do not leak into the next one sharing the style.
    CDimStyle style = it == byName.end() ? CDimStyle{} : *it->second;
    style.Apply(dim.overrides);
    const CDimMeasures m = CDimMeasures::Of(style, [&](std::uint64_t handle) -> std::string {
      const auto b = byHandle.find(handle);
      return b == byHandle.end() ? std::string() : d.blocks[b->second].name;
    });
    CPlannedPicture p{dim.insert, DimensionPicture(r, dim, m)};
    // Skipped before the text point is touched, so an undrawable dimension keeps its record as
    // read.
    if (p.picture.Empty()) continue;
    // Without 11/21 the text's middle (its grip and pick point) is where the text went,
    // not the origin the record was left with.
    if (!dim.hasTextPoint) {
      CInsert& w = d.inserts[dim.insert];
      w.tx = p.picture.texts.empty() ? w.x : p.picture.texts[0].x;
      w.ty = p.picture.texts.empty() ? w.y : p.picture.texts[0].y;
    }
    planned.push_back(std::move(p));
  }
  DxfAddPictureBlocks(d, planned, "DIMENSION", "DIMENSION (no block, no room)");
}
