#pragma once
// Texts (TEXT, ATTRIB, MTEXT) as runs: each glyph's contours, flattened under the map
// times the glyph's kept map (view/text/TextLayouts.h), or, for a text whose height
// maps under 2 pixels, one run along its baseline (greeking). A record of the table the
// layouts were prepared for uses its kept layout; any other record is laid out on the
// spot with the prepared drawing's styles, with the same result.
#include <cmath>
#include <cstddef>
#include <vector>

#include "geometry/text/GlyphCache.h"
#include "geometry/text/GlyphFlatten.h"
#include "view/outline/FiniteRun.h"
#include "view/outline/Outline.h"
#include "view/text/TextLayouts.h"

namespace view_detail {

// The most points one text's glyphs give at their tolerance; the glyphs past it are
// flattened one chord per curve, so a hostile text (a megabyte of MTEXT in view) stays
// bounded.
constexpr std::size_t kMaxTextPoints = std::size_t{1} << 22;

struct CTextEntry {
  const view_text::CKeptText* text = nullptr;
  const view_text::CKeptSet* set = nullptr;
};

// The kept layout of r, or r laid out now into this thread's room.
CTextEntry TextEntryFor(const CText& r);

// Whether a text of this height (its resolved height; an aligned TEXT's as written) is
// greeked under params: under 2 pixels once the map's stretch is counted.
inline bool Greeked(double height, const COutlineParams& p) {
  return height * p.m.Stretch() < 2.0 * p.pixel;
}

// The runs of r; `outside(lo, hi)` (a box in hundredths after the map) says which glyphs
// need not be flattened because they draw nothing in view.
template <class Outside, class Fn>
void TextRuns(const CText& r, const COutlineParams& p, Outside&& outside, Fn&& fn) {
  const CTextEntry e = TextEntryFor(r);
  if (!e.text || !e.text->drawn) return;
  const view_text::CKeptText& k = *e.text;
  thread_local std::vector<CWorldPoint> room;
  if (Greeked(k.height, p)) {
    const CWorldPoint line[2] = {p.m.Map(k.greek0), p.m.Map(k.greek1)};
    HandFinite(line, 2, room, fn);
    return;
  }
  thread_local CGlyphPath path;
  std::size_t points = 0;
  for (std::uint64_t i = k.first; i < k.first + k.count; ++i) {
    const view_text::CKeptGlyph& g = e.set->glyphs[i];
    if (!g.glyph->HasOutline()) continue;
    const CAffine2 m = p.m * e.set->Map(g);
    if (!m.IsFinite()) continue;
    const CGlyph& glyph = *g.glyph;
    const CWorldPoint c[4] = {m.Map(glyph.xMin, glyph.yMin), m.Map(glyph.xMax, glyph.yMin),
                              m.Map(glyph.xMax, glyph.yMax), m.Map(glyph.xMin, glyph.yMax)};
    CWorldPoint lo = c[0], hi = c[0];
    for (const CWorldPoint& q : c) {
      lo = {std::fmin(lo.x, q.x), std::fmin(lo.y, q.y)};
      hi = {std::fmax(hi.x, q.x), std::fmax(hi.y, q.y)};
    }
    if (outside(lo, hi)) continue;
    path.Clear();
    FlattenGlyph(glyph, m, points < kMaxTextPoints ? p.tol : HUGE_VAL, path);
    points += path.points.size();
    for (std::size_t s = 0; s < path.starts.size(); ++s) {
      const std::size_t b = path.starts[s];
      const std::size_t end = s + 1 < path.starts.size() ? path.starts[s + 1] : path.points.size();
      if (end > b) HandFinite(path.points.data() + b, end - b, room, fn);
    }
  }
}

template <class Fn>
void ForEachRun(const CText& r, const COutlineParams& p, Fn&& fn) {
  TextRuns(
      r, p, [](CWorldPoint, CWorldPoint) { return false; }, fn);
}

// The insertion point (mirrored with a TEXT or ATTRIB whose extrusion points down); an
// invisible attribute has none.
template <class Fn>
void ForEachGrip(const CText& r, Fn&& fn) {
  if (r.Hidden()) return;
  const double x = r.kind != CText::kMText && r.extrusionZ < 0.0 ? -r.x : r.x;
  fn(x, r.y);
}

}  // namespace view_detail
