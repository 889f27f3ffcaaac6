#pragma once
// What the further kinds fill, as rings of points in hundredths under a map (the space
// their runs are in), drawn before their outlines so the outline lies on top:
// - SOLID and TRACE: the quadrilateral 1-2-4-3 (the triangle 1-2-3), non-zero.
// - HATCH, solid (70 = 1) or gradient (450 = 1, in the pen: the first colour): each
//   boundary path one ring (its pieces joined in order, closed back to its start, the
//   points that are not finite left out), chosen by the style (75): 0 every path, even-
//   odd (islands alternate); 1 the paths inside at most one other (the outermost area
//   without its islands); 2 the paths inside no other (inner paths ignored).
// - HATCH with a pattern (70 = 0): the lines the entity carries, clipped to the same area
//   (even-odd along each line, so a line through a vertex neither doubles nor drops),
//   dashed from each line's base point; a dash pattern whose repeat maps under 2 pixels
//   is drawn solid. Where a family of lines lies under 2 pixels apart, the pattern is a
//   solid fill at a quarter of the pen's brightness instead: past that a line shows at
//   every other pixel row or closer, the lines merge into a tone anyway (a quarter is
//   what one-pixel lines cover at about 4 pixels apart), and drawing them would cost a
//   line per pixel. A family with no spacing (a 0 offset, or not finite) draws nothing.
//   Only the lines that cross both the area and the view are made, and at most
//   kMaxPatternSegments segments in all. Where the line steps cannot be exact (a base
//   point more than 2^52 lines away, or more lines across than 4 kMaxPatternSegments
//   when the view is not known) the pattern is the tone too; dashes more than 2^40
//   repeats from their base point are drawn solid.
// - Text: each glyph's contours, non-zero as the font gives them; a greeked text draws
//   only its baseline and fills nothing.
// - LEADER: its arrowhead.
#include <cmath>
#include <cstddef>
#include <vector>

#include "framework/DC.h"
#include "view/Palette.h"
#include "view/outline/Hatch.h"
#include "view/outline/Leaders.h"
#include "view/outline/Solids.h"
#include "view/outline/Text.h"

namespace view_detail {

constexpr std::size_t kMaxPatternSegments = std::size_t{1} << 20;

// The rings of one fill, in hundredths after the map.
struct CFillRings {
  std::vector<CWorldPoint> points;
  std::vector<int> counts;
  int mode = ALTERNATE;
  palette::FillTone tone = palette::FillTone::Pen;
  void Clear() {
    points.clear();
    counts.clear();
    ended = 0;
  }
  // Ends a ring of the points added since the last one (fewer than 3 are dropped).
  void EndRing() {
    const std::size_t n = points.size() - ended;
    if (n < 3 || n > 0x7FFFFFFF) {
      points.resize(ended);
    } else {
      counts.push_back(static_cast<int>(n));
      ended = points.size();
    }
  }
  std::size_t ended = 0;  // the points of the rings ended so far
};

// The box of hundredths (after the map) that maps into the image with a pixel to
// spare; `known` false when the image's size is not known (nothing is cut to it).
struct CFillView {
  bool known = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

namespace fill_detail {

// Thread-local rooms.
CFillRings& Rings();
std::vector<CWorldPoint>& Segments();

// The rings of a hatch's boundary paths, by its style (even-odd).
void HatchArea(const CHatch& r, const COutlineParams& p, CFillRings& out);

// The pattern lines of a hatch over the area's rings, as segments (pairs of points);
// false when the pattern is too dense to draw as lines (the area is then filled at a
// quarter of the pen's brightness).
bool PatternSegments(const CHatch& r, const COutlineParams& p, const CFillView& view,
                     const CFillRings& area, std::vector<CWorldPoint>& out);

}  // namespace fill_detail

// Kinds that fill nothing.
template <class R, class Outside, class FillFn, class LineFn>
void ForEachFill(const R&, const COutlineParams&, const CFillView&, Outside&&, FillFn&&, LineFn&&) {
}

template <class Outside, class FillFn, class LineFn>
void ForEachFill(const CSolid& r, const COutlineParams& p, const CFillView&, Outside&&,
                 FillFn&& fill, LineFn&&) {
  CWorldPoint pts[5];
  const std::size_t n = SolidOutline(r, pts);
  CFillRings& rings = fill_detail::Rings();
  rings.Clear();
  rings.mode = WINDING;
  rings.tone = palette::FillTone::Pen;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const CWorldPoint q = p.m.Map(pts[i]);
    if (std::isfinite(q.x) && std::isfinite(q.y)) rings.points.push_back(q);
  }
  rings.EndRing();
  if (!rings.counts.empty()) fill(rings);
}

template <class Outside, class FillFn, class LineFn>
void ForEachFill(const CHatch& r, const COutlineParams& p, const CFillView& view, Outside&&,
                 FillFn&& fill, LineFn&& lines) {
  const bool solid = r.solid || r.gradient;
  if (!solid && r.patternLines.empty()) return;
  CFillRings& rings = fill_detail::Rings();
  fill_detail::HatchArea(r, p, rings);
  if (rings.counts.empty()) return;
  rings.tone = palette::FillTone::Pen;
  if (solid) return fill(rings);
  std::vector<CWorldPoint>& seg = fill_detail::Segments();
  if (!fill_detail::PatternSegments(r, p, view, rings, seg)) {
    rings.tone = palette::FillTone::Quarter;
    return fill(rings);
  }
  for (std::size_t i = 0; i + 1 < seg.size(); i += 2) lines(seg.data() + i, 2);
}

template <class Outside, class FillFn, class LineFn>
void ForEachFill(const CText& r, const COutlineParams& p, const CFillView&, Outside&& outside,
                 FillFn&& fill, LineFn&&) {
  const CTextEntry e = TextEntryFor(r);
  if (!e.text || !e.text->drawn) return;
  const view_text::CKeptText& k = *e.text;
  if (Greeked(k.height, p)) return;
  thread_local CGlyphPath path;
  CFillRings& rings = fill_detail::Rings();
  rings.mode = WINDING;
  rings.tone = palette::FillTone::Pen;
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
    rings.Clear();
    for (std::size_t s = 0; s < path.starts.size(); ++s) {
      const std::size_t b = path.starts[s];
      const std::size_t end = s + 1 < path.starts.size() ? path.starts[s + 1] : path.points.size();
      for (std::size_t j = b; j < end; ++j)
        if (std::isfinite(path.points[j].x) && std::isfinite(path.points[j].y))
          rings.points.push_back(path.points[j]);
      rings.EndRing();
    }
    if (!rings.counts.empty()) fill(rings);
  }
}

template <class Outside, class FillFn, class LineFn>
void ForEachFill(const CLeader& r, const COutlineParams& p, const CFillView&, Outside&&,
                 FillFn&& fill, LineFn&&) {
  CWorldPoint arrow[4];
  if (!LeaderArrow(r, LeaderArrowSize(), arrow)) return;
  CFillRings& rings = fill_detail::Rings();
  rings.Clear();
  rings.mode = WINDING;
  rings.tone = palette::FillTone::Pen;
  for (int i = 0; i < 3; ++i) {
    const CWorldPoint q = p.m.Map(arrow[i]);
    if (std::isfinite(q.x) && std::isfinite(q.y)) rings.points.push_back(q);
  }
  rings.EndRing();
  if (!rings.counts.empty()) fill(rings);
}

}  // namespace view_detail
