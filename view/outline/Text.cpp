/*
 * Finds a text's layout, kept or made on the spot, and takes its box from there.
 */
#include "view/outline/Text.h"

namespace view_detail {

CTextEntry TextEntryFor(const CText& r) {
  view_text::CTextLayouts& layouts = view_text::CTextLayouts::Shared();
  const view_text::CKeptLookup kept = layouts.Find(r);
  if (kept.text) return {kept.text, kept.set};
  // Reused per thread: the returned pointers hold only until the next text without a kept layout.
  thread_local view_text::CKeptSet own;
  thread_local view_text::CKeptScratch scratch;
  own.Clear();
  view_text::AppendKeptText(r, layouts.Styles(), CGlyphCache::Shared(), scratch, own);
  return {&own.texts.back(), &own};
}

bool LocalBounds(const CText& r, CWorldPoint* lo, CWorldPoint* hi) {
  const CTextEntry e = TextEntryFor(r);
  *lo = e.text->lo;
  *hi = e.text->hi;
  return true;
}

}  // namespace view_detail
