/*
 * Turns a TEXT or MTEXT entity into glyphs with their drawing maps, a box and ink bounds. Both
 * entry points first reset the output to an empty box at the insertion point, so an early return
 * leaves a finite, empty result. They then look up glyphs and advances through the cache, lay them
 * out in an upright frame with y up, and build one frame map that turns that frame and moves it
 * into the drawing. PlaceLine combines the frame map with each glyph's own scale and slant, and
 * grows the ink bounds as it goes. The single-line path works in normalised units until height and
 * width factor are settled; the paragraph path scales each advance at once, because runs differ in
 * height.
 */
#include "geometry/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "geometry/text/FontLibrary.h"
#include "geometry/text/GlyphCache.h"
#include "geometry/text/MText.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxOblique = 85.0;

struct CDirection {
  double cos = 1.0;
  double sin = 0.0;
};

// Exact at the quarter turns, so upright and turned text keep exact boxes.
CDirection FromDegrees(double deg) {
  // fmod keeps the sign of its input, so -90 becomes 270 and then hits the exact case below.
  // Without those cases cos(90°) would come out as a tiny non-zero number and tilt the box.
  if (!std::isfinite(deg)) return {};
  double r = std::fmod(deg, 360.0);
  if (r < 0.0) r += 360.0;
  if (r == 0.0) return {1.0, 0.0};
  if (r == 90.0) return {0.0, 1.0};
  if (r == 180.0) return {-1.0, 0.0};
  if (r == 270.0) return {0.0, -1.0};
  const double a = r * kPi / 180.0;
  return {std::cos(a), std::sin(a)};
}

// Normalises (x, y) into d, so (3, 4) gives cos 0.6 and sin 0.8. On a zero, overflowing or
// non-finite length it returns false and leaves d untouched, which lets callers preset a fallback.
bool FromVector(double x, double y, CDirection& d) {
  const double len = std::hypot(x, y);
  if (!std::isfinite(len) || !(len > 0.0)) return false;
  d = {x / len, y / len};
  return true;
}

double UsableWidthFactor(double wf) { return std::isfinite(wf) && wf > 0.0 ? wf : 1.0; }

// Horizontal shift per unit of height: 15 degrees gives about 0.268. The clamp keeps the angle
// away from 90 degrees, where the tangent grows without bound.
double Shear(double obliqueDeg) {
  if (!std::isfinite(obliqueDeg)) return 0.0;
  const double o = std::clamp(obliqueDeg, -kMaxOblique, kMaxOblique);
  return std::tan(o * kPi / 180.0);
}

bool UsableHeight(double h) { return std::isfinite(h) && h > 0.0; }

// One glyph set in the text's frame: pen at (x, baseline), scaled and slanted.
struct CItem {
  // Borrowed from the cache, never freed here.
  const CGlyph* glyph;
  // LayoutText first stores normalised units here and rescales them once the final height and
  // width factor are known.
  double advance;  // in the frame
  double height;
  bool space;  // a break opportunity
};

// The slant term leaves out wf, so narrowing the text does not change its lean. With height 2, wf
// 0.5 and shear 0.25, the glyph point (1, 1) lands 1.5 right of the pen and 2 above the baseline.
CAffine2 GlyphMap(double x, double y, double height, double wf, double shear) {
  return {height * wf, 0.0, height * shear, height, x, y};
}

// The frame to the drawing: rotate about the frame's origin, then move it to `at`.
CAffine2 FrameMap(CWorldPoint at, CDirection dir, CWorldPoint anchor) {
  // The product applies right to left: the anchor moves to the origin, the turn happens about it,
  // and the result goes to `at`. The anchor therefore lands exactly on `at` whatever the rotation.
  return CAffine2::Translate(at.x, at.y) * CAffine2::Rotate(dir.cos, dir.sin) *
         CAffine2::Translate(-anchor.x, -anchor.y);
}

void AddInk(const CPlacedGlyph& p, CTextLayout& out) {
  const CGlyph& g = *p.glyph;
  if (!g.HasOutline()) return;
  // All four corners are mapped because a turn or slant can make any of them the extreme one. The
  // bounds enclose the outline's box, so they can be wider than the strokes themselves.
  const CWorldPoint corners[4] = {p.map.Map(g.xMin, g.yMin), p.map.Map(g.xMax, g.yMin),
                                  p.map.Map(g.xMax, g.yMax), p.map.Map(g.xMin, g.yMax)};
  for (const CWorldPoint& c : corners) {
    // The first corner replaces the placeholder point instead of being merged with it; otherwise
    // the insertion point would stretch the bounds.
    if (!out.hasInk) {
      out.inkMin = out.inkMax = c;
      out.hasInk = true;
      continue;
    }
    out.inkMin = {std::min(out.inkMin.x, c.x), std::min(out.inkMin.y, c.y)};
    out.inkMax = {std::max(out.inkMax.x, c.x), std::max(out.inkMax.y, c.y)};
  }
}

void SetBox(const CAffine2& frame, double x0, double y0, double x1, double y1, CTextLayout& out) {
  out.box[0] = frame.Map(x0, y0);
  out.box[1] = frame.Map(x1, y0);
  out.box[2] = frame.Map(x1, y1);
  out.box[3] = frame.Map(x0, y1);
}

// An empty layout sits at its insertion point.
void Degenerate(CWorldPoint at, CTextLayout& out) {
  const CWorldPoint p = std::isfinite(at.x) && std::isfinite(at.y) ? at : CWorldPoint{0.0, 0.0};
  for (CWorldPoint& c : out.box) c = p;
  out.inkMin = out.inkMax = p;
}

bool Finite(CWorldPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Places the glyphs of items[first, last) from pen x0 on the baseline y, through frame.
void PlaceLine(const std::vector<CItem>& items, std::size_t first, std::size_t last, double x0,
               double y, double wf, double shear, const CAffine2& frame, CTextLayout& out) {
  double x = x0;
  for (std::size_t i = first; i < last; ++i) {
    const CItem& it = items[i];
    const CPlacedGlyph p{it.glyph, frame * GlyphMap(x, y, it.height, wf, shear)};
    // The pen moves before the finite check, so a skipped glyph still takes up its room and later
    // ones keep their places.
    x += it.advance;
    if (!p.map.IsFinite()) continue;
    out.glyphs.push_back(p);
    AddInk(p, out);
  }
}

}  // namespace

void CTextLayout::Clear() {
  // Clearing keeps the vector's capacity, so reusing one layout for many texts saves allocations.
  glyphs.clear();
  for (CWorldPoint& c : box) c = {0.0, 0.0};
  hasInk = false;
  inkMin = inkMax = {0.0, 0.0};
}

void LayoutText(const CTextInput& in, CGlyphCache& cache, CTextLayout& out) {
  out.Clear();
  Degenerate(in.insert, out);
  if (!UsableHeight(in.height) || !Finite(in.insert)) return;
  const int font = cache.Library().FontFor(in.font);
  const CFontMetrics* metrics = cache.Library().Metrics(font);
  if (!metrics) return;  // no font at all: nothing is drawn
  double height = in.height;
  double wf = UsableWidthFactor(in.widthFactor);
  const double shear = Shear(in.oblique);

  const std::u32string text = DecodeText(in.text);
  std::vector<CItem> items;
  items.reserve(text.size());
  double units = 0.0;  // the advance in normalised units
  for (const char32_t cp : text) {
    const CGlyph* g = cache.Glyph(font, cp);
    if (!g) return;
    items.push_back({g, g->advance, 1.0, cp == ' '});
    units += g->advance;
  }

  // These range checks also guard the table lookups further down, which are indexed by halign and
  // valign.
  const int halign = in.halign >= 0 && in.halign <= 5 ? in.halign : 0;
  const int valign = in.valign >= 0 && in.valign <= 3 ? in.valign : 0;
  CDirection dir = FromDegrees(in.rotation);
  CWorldPoint at = in.insert;
  CWorldPoint anchor{0.0, 0.0};
  const bool twoPoint = halign == 3 || halign == 5;
  bool fitted = false;
  if (twoPoint && in.hasAlign && Finite(in.align) && units > 0.0) {
    CDirection along;
    const double length = std::hypot(in.align.x - in.insert.x, in.align.y - in.insert.y);
    if (std::isfinite(length) &&
        FromVector(in.align.x - in.insert.x, in.align.y - in.insert.y, along)) {
      // With units 4, height 2.5 and wf 1 the natural width is 10. For points 20 apart, aligned
      // raises height to 5 and fit raises wf to 2; either way the width computed later is 20.
      const double natural = units * height * wf;
      if (halign == 3) {
        height *= length / natural;  // aligned: the whole text scales
      } else {
        wf *= length / natural;  // fit: only across
      }
      // Extreme ratios can overflow or underflow the scaled value. In that case both factors go
      // back to their inputs and the rotation is kept.
      if (UsableHeight(height) && UsableHeight(wf)) {
        dir = along;
        fitted = true;
      } else {
        height = in.height;
        wf = UsableWidthFactor(in.widthFactor);
      }
    }
  }
  const double width = units * height * wf;
  const double descent = metrics->descent * height;
  if (!std::isfinite(width) || !std::isfinite(descent)) return;  // beyond double's range
  if (!fitted && !(halign == 0 && valign == 0) && in.hasAlign && Finite(in.align)) {
    at = in.align;
  }
  // The anchor is the point of the upright text that must land on `at`. A centred top alignment
  // with width 10 and height 2 gives (5, 2). Values 3 and 5 keep the anchor at the baseline start,
  // so `ax` needs no entry for 5.
  if (!fitted && !twoPoint) {
    const double ax[] = {0.0, 0.5 * width, width, 0.0, 0.5 * width};
    const double ay[] = {0.0, -descent, 0.5 * height, height};
    anchor = {ax[halign], halign == 4 ? 0.5 * height : ay[valign]};
  }
  for (CItem& it : items) {
    it.advance *= height * wf;
    it.height = height;
  }
  const CAffine2 frame = FrameMap(at, dir, anchor);
  if (!frame.IsFinite()) return;
  SetBox(frame, 0.0, -descent, width, height, out);
  PlaceLine(items, 0, items.size(), 0.0, 0.0, wf, shear, frame, out);
  if (!out.hasInk) out.inkMin = out.inkMax = at;
}

void LayoutMText(const CMTextInput& in, CGlyphCache& cache, CTextLayout& out) {
  out.Clear();
  Degenerate(in.insert, out);
  if (!UsableHeight(in.height) || !Finite(in.insert)) return;
  CFontLibrary& library = cache.Library();
  if (library.DefaultFont() < 0) return;  // no font at all: nothing is drawn
  const double wf = UsableWidthFactor(in.widthFactor);
  const double shear = Shear(in.oblique);
  // Columns need a count, a width and a height the layout can use; else none.
  const bool columned = in.columns >= 2 && std::isfinite(in.columnWidth) && in.columnWidth > 0.0 &&
                        std::isfinite(in.columnHeight) && in.columnHeight > 0.0;
  // Stays 0 without columns; a negative or non-finite gutter also counts as 0.
  const double gutter =
      columned && std::isfinite(in.columnGutter) && in.columnGutter > 0.0 ? in.columnGutter : 0.0;
  const double wrap = columned                                    ? in.columnWidth
                      : std::isfinite(in.width) && in.width > 0.0 ? in.width
                                                                  : 0.0;
  const double spacing =
      std::isfinite(in.lineSpacing) ? std::clamp(in.lineSpacing, 0.25, 4.0) : 1.0;
  const int attachment = in.attachment >= 1 && in.attachment <= 9 ? in.attachment : 1;
  CDirection dir = FromDegrees(in.rotation);
  if (!(in.direction.x == 0.0 && in.direction.y == 0.0)) {
    FromVector(in.direction.x, in.direction.y, dir);  // an unusable vector keeps the rotation
  }

  const std::vector<CTextParagraph> paragraphs = ParseMText(in.text, in.height, in.font);
  std::vector<std::pair<std::string, int>> fonts;  // the few fonts named, looked up once
  auto fontOf = [&](const std::string& name) {
    for (const auto& [n, id] : fonts) {
      if (n == name) return id;
    }
    fonts.emplace_back(name, library.FontFor(name));
    return fonts.back().second;
  };

  struct CLine {
    std::size_t first, last;   // into items
    double width;              // without the spaces at its end
    double height;             // its tallest run
    bool columnBreak = false;  // the first line after a \N
  };
  std::vector<CItem> items;
  std::vector<CLine> lines;
  for (const CTextParagraph& para : paragraphs) {
    const std::size_t begin = items.size();
    const std::size_t firstLine = lines.size();
    for (const CTextRun& run : para.runs) {
      const int font = fontOf(run.font);
      for (const char32_t cp : run.text) {
        const CGlyph* g = cache.Glyph(font, cp);
        if (!g) continue;
        // Only the plain space is a break opportunity; a non-breaking space is measured as part of
        // its word.
        items.push_back({g, g->advance * run.height * wf, run.height, cp == ' '});
      }
    }
    // Greedy wrap: words (and the spaces before them) join the line while they fit.
    const std::size_t end = items.size();
    std::size_t lineStart = begin;
    double lineWidth = 0.0;
    bool hasWord = false;
    std::size_t i = begin;
    while (i < end) {
      const std::size_t spaces = i;
      double spaceWidth = 0.0;
      while (i < end && items[i].space) spaceWidth += items[i++].advance;
      const std::size_t word = i;
      double wordWidth = 0.0;
      while (i < end && !items[i].space) wordWidth += items[i++].advance;
      if (word == i) break;  // spaces at the paragraph's end take no width
      // hasWord keeps a paragraph's first word on its first line, however long. With wrap 10,
      // words of 4, 4 and 2 and spaces of 1, the first two make 9; adding the third would make 12,
      // so it starts a new line.
      if (wrap > 0.0 && hasWord && lineWidth + spaceWidth + wordWidth > wrap) {
        // The line ends before the spaces at the break and the next starts after them, so they
        // belong to neither.
        lines.push_back({lineStart, spaces, lineWidth, 0.0});
        lineStart = word;
        lineWidth = wordWidth;
      } else {
        lineWidth += spaceWidth + wordWidth;
      }
      hasWord = true;
    }
    // Runs even for an empty paragraph, so each paragraph yields at least one line and
    // lines[firstLine] exists. Trailing spaces stay in the range but not in the width, so they
    // don't disturb centred or right-set lines.
    lines.push_back({lineStart, end, lineWidth, 0.0});
    lines[firstLine].columnBreak = para.columnBreak;
    for (std::size_t l = firstLine; l < lines.size(); ++l) {
      CLine& line = lines[l];
      line.height = line.first == line.last ? para.height : 0.0;
      for (std::size_t k = line.first; k < line.last; ++k) {
        line.height = std::max(line.height, items[k].height);
      }
    }
  }

  // Baselines from the top of the text (y = 0) down.
  std::vector<double> baselines(lines.size());
  double maxWidth = 0.0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // With spacing 1 and two lines of height 3 the baselines are -3 and -3 - (2 + 3) = -8, and the
    // total height is 8.
    baselines[l] =
        l == 0 ? -lines[0].height
               : baselines[l - 1] - spacing * (lines[l - 1].height * (2.0 / 3.0) + lines[l].height);
    maxWidth = std::max(maxWidth, lines[l].width);
  }
  double total = lines.empty() ? 0.0 : -baselines.back();
  // Columns: a line that would end below the column's height, or follows a \N, starts
  // the next column at the top (none past the last; a column holds one line at least).
  std::vector<std::int64_t> columnOf(columned ? lines.size() : 0, 0);
  std::int64_t used = 1;
  if (columned && !lines.empty()) {
    std::int64_t k = 0;
    total = 0.0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
      const bool top = l == 0 || columnOf[l - 1] != k;
      double b =
          top ? -lines[l].height
              : baselines[l - 1] - spacing * (lines[l - 1].height * (2.0 / 3.0) + lines[l].height);
      // Column height 10 with lines of height 3 at single spacing gives -3, -8, then -13, so the
      // third line moves to the next column at -3. A moved line is not tested again, so one taller
      // than the column is still placed.
      if (!top && k + 1 < in.columns && (lines[l].columnBreak || -b > in.columnHeight)) {
        ++k;
        b = -lines[l].height;
      }
      baselines[l] = b;
      columnOf[l] = k;
      total = std::max(total, -b);
    }
    used = k + 1;
    // Counts the columns actually filled, not those requested: two of width 50 with gutter 5 make
    // 105.
    maxWidth = static_cast<double>(used) * wrap + static_cast<double>(used - 1) * gutter;
  }
  if (!std::isfinite(total) || !std::isfinite(maxWidth)) return;  // beyond double's range
  // Attachment 6 gives col 2 and row 1: right edge, middle height.
  const int col = (attachment - 1) % 3;
  const int row = (attachment - 1) / 3;
  // Lines were set downwards from y = 0; this lifts them so that the insertion point is at y = 0.
  // A total of 8 attached in the middle then spans 4 to -4.
  const double shift = row == 0 ? 0.0 : row == 1 ? 0.5 * total : total;
  // A word longer than the wrap width can stick out of this box.
  const double boxWidth = columned ? maxWidth : wrap > 0.0 ? wrap : maxWidth;
  const double boxLeft = col == 0 ? 0.0 : col == 1 ? -0.5 * boxWidth : -boxWidth;

  const CAffine2 frame = FrameMap(in.insert, dir, {0.0, 0.0});
  if (!frame.IsFinite()) return;
  SetBox(frame, boxLeft, shift - total, boxLeft + boxWidth, shift, out);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const CLine& line = lines[l];
    double x0 = col == 0 ? 0.0 : col == 1 ? -0.5 * line.width : -line.width;
    if (columned) {
      // Within columns each line is aligned to its own column's left edge, not to the insertion
      // point.
      const double left = boxLeft + static_cast<double>(columnOf[l]) * (wrap + gutter);
      x0 = left + (col == 0 ? 0.0 : col == 1 ? 0.5 * (wrap - line.width) : wrap - line.width);
    }
    PlaceLine(items, line.first, line.last, x0, baselines[l] + shift, wf, shear, frame, out);
  }
  if (!out.hasInk) out.inkMin = out.inkMax = in.insert;
}
