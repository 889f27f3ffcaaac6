#include "view/find/FindText.h"

#include "geometry/text/MText.h"
#include "view/ViewRecords.h"

using namespace view_detail;

namespace {

// Letter case aside for the scripts of drawings (Latin with its accents, Greek,
// Cyrillic), whatever the process's locale; and the diameter sign a text draws for %%c
// is the O with a stroke the keyboard types.
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // not the multiplication sign
  if (c >= 0x100 && c <= 0x17F) {
    // Pairs upper, lower: even first up to U+0137 and from U+014A, odd first between.
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (c == 0x178) return 0xFF;
    const bool oddFirst = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return (c % 2 == 1) == oddFirst ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c == 0x2300) return 0xF8;
  return c;
}

std::u32string Folded(std::u32string s) {
  for (char32_t& c : s) c = Fold(c);
  return s;
}

bool Matches(const std::u32string& folded, const std::u32string& needle, bool whole) {
  return whole ? folded == needle : folded.find(needle) != std::u32string::npos;
}

}  // namespace

std::string ShownText(const CText& t) {
  if (t.kind == CText::kMText) return PlainText(ParseMText(t.text, 1.0, ""));
  return ToUtf8(DecodeText(t.text));
}

std::vector<CFindHit> FindText(const CDxf& d, const CLayerVisibility& layers,
                               std::string_view needle, bool whole) {
  std::vector<CFindHit> hits;
  const std::u32string n = Folded(DecodeText(needle));
  if (n.empty()) return hits;
  auto test = [&](const CText& t, bool dimension, std::int32_t index) {
    const std::string shown = ShownText(t);
    if (!Matches(Folded(DecodeText(shown)), n, whole)) return false;
    hits.push_back(CFindHit{dimension, index, shown});
    return true;
  };
  const std::int32_t texts = Count(d.texts, d.textCount);
  for (std::int32_t i = 0; i < texts; ++i) {
    const CText& t = d.texts[i];
    if (t.space != 0 || layers.IsHidden(t.layer)) continue;
    if (t.kind == CText::kAttrib && (t.attribFlags & 1) != 0) continue;  // not shown
    test(t, false, i);
  }
  // A dimension is found once, by the first of its block's texts that holds the needle.
  const std::int32_t inserts = Count(d.inserts, d.insertCount);
  for (std::int32_t i = 0; i < inserts; ++i) {
    const CInsert& r = d.inserts[i];
    if (r.kind != CInsert::kDimension || r.space != 0 || layers.IsHidden(r.layer)) continue;
    if (r.blockIndex < 0 || static_cast<std::size_t>(r.blockIndex) >= d.blocks.size()) continue;
    const CBlockDef& b = d.blocks[static_cast<std::size_t>(r.blockIndex)];
    const std::int32_t lo = std::max(b.first[kTableTexts], 0);
    const std::int32_t hi = std::min(b.end[kTableTexts], texts);
    for (std::int32_t k = lo; k < hi; ++k)
      if (test(d.texts[k], true, i)) break;
  }
  return hits;
}

bool SelectHit(CDxf& d, const CFindHit& hit) {
  const std::int32_t n =
      hit.dimension ? Count(d.inserts, d.insertCount) : Count(d.texts, d.textCount);
  if (hit.index < 0 || hit.index >= n) return false;
  ForEachRecordOf(d, [](auto& r) { r.selected = 0; });
  if (hit.dimension)
    d.inserts[hit.index].selected = 1;
  else
    d.texts[hit.index].selected = 1;
  return true;
}
