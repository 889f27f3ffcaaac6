#pragma once
// Where each glyph of a TEXT or MTEXT goes: for every glyph a map from its normalised
// units (cap height 1, see CFontMetrics) to the drawing's coordinates, and the text's
// box. The units out are those of the points in (drawing units, or the view's
// hundredths when the caller scales everything by 100).
//
// TEXT: the string is set on a baseline from its left end (x to the right, y up), each
// glyph scaled by height (the cap height) times width factor across and by height up,
// slanted by the oblique angle (vertical strokes lean right by that angle), then
// rotated by the rotation about the alignment point and moved there. The alignment
// point is the first point (10/20) for left on the baseline (72 = 0, 73 = 0) and the
// second (11/21) for every other alignment (the first when there is none):
// - 72: 0 left, 1 centre, 2 right of the string's advance; 4 (middle) centres it both
//   ways like 73 = 2 with 72 = 1 (whatever 73 says);
// - 73: 0 baseline, 1 bottom (the font's descender line), 2 middle (half the cap
//   height), 3 top (the cap height);
// - 3 (aligned) and 5 (fit) set the string on the baseline from the first point to the
//   second, which gives the rotation: aligned scales height and width alike, fit only
//   the width. Without a usable second point (none, or the same point) they are left.
// MTEXT: paragraphs (\P) are set in lines, wrapped at spaces to the reference width
// (41) when it is > 0 (a word longer than the width keeps its own line). A line is as
// high as its tallest run; the baselines of two lines are lineSpacing * (2/3 of the
// upper line's height + the lower line's height) apart, which gives CAD's single
// spacing of 5/3 of the text height between lines of one height. The first line's cap
// height touches the top of the text; its bottom is the last line's baseline. The
// attachment point (71: 1 top left, 2 top centre, ... 9 bottom right) is where the
// insertion point sits on that box, and each line is set left, centred or right
// accordingly. The text turns by the rotation (50), or along the direction (11/21)
// when that is given.
//
// Hostile values never give a non-finite map: a height that is not finite and
// positive gives no glyphs; a width factor that is not finite and positive is 1, an
// oblique angle that is not finite is 0 and any other is held to +-85 degrees, a
// rotation that is not finite is 0, unknown alignments and attachments are the
// default, a line spacing outside 0.25 .. 4 is held there (not finite: 1), a width
// that is not finite and positive does not wrap. A text whose size or place goes
// beyond double's range gives no glyphs. A glyph with no outline in its font (nor in
// the default font) shows the font's missing-glyph box; with no font installed at all,
// nothing is drawn and the box is the insertion point.
#include <string_view>
#include <vector>

#include "geometry/curves/Flatten.h"
#include "geometry/text/Affine2.h"

class CGlyphCache;
struct CGlyph;

struct CTextInput {              // TEXT and ATTRIB
  std::string_view text;         // as written, with its %% codes
  std::string_view font;         // the style's font file (or family)
  CWorldPoint insert{0.0, 0.0};  // 10/20
  CWorldPoint align{0.0, 0.0};   // 11/21
  bool hasAlign = false;         // 11/21 was written
  double height = 1.0;           // 40
  double rotation = 0.0;         // 50, degrees
  double widthFactor = 1.0;      // 41
  double oblique = 0.0;          // 51, degrees
  int halign = 0;                // 72
  int valign = 0;                // 73
};

struct CMTextInput {
  std::string_view text;            // as written, with its codes
  std::string_view font;            // the style's font file (or family)
  CWorldPoint insert{0.0, 0.0};     // 10/20
  CWorldPoint direction{0.0, 0.0};  // 11/21 (x axis of the text); (0, 0): use rotation
  double height = 1.0;              // 40
  double rotation = 0.0;            // 50, degrees
  double width = 0.0;               // 41, reference rectangle width
  double lineSpacing = 1.0;         // 44
  int attachment = 1;               // 71
  double widthFactor = 1.0;         // the style's
  double oblique = 0.0;             // the style's, degrees
  // Columns (count 2 or more, a finite positive width and height): the lines wrap at the
  // column width and run into the next column, gutter to the right, where the column's
  // height is full or a \N breaks it; the last column takes what is left.
  std::int32_t columns = 0;
  double columnWidth = 0.0, columnGutter = 0.0, columnHeight = 0.0;
};

struct CPlacedGlyph {
  const CGlyph* glyph = nullptr;  // never null in a layout; its outline may be empty
  CAffine2 map;                   // normalised glyph units to the drawing
};

struct CTextLayout {
  std::vector<CPlacedGlyph> glyphs;
  // The layout box, corners counter-clockwise from the bottom left in the text's own
  // frame (turned, not slanted): TEXT from the baseline's start to its end and from the
  // descender line to the cap height; MTEXT from the first line's cap height to the last
  // line's baseline, as wide as the widest line (the reference width when it wraps).
  CWorldPoint box[4] = {};
  // The bounds of what is drawn, axis-aligned in the drawing: every placed glyph's
  // outline box. No glyph outline: empty (hasInk false, min and max the insertion).
  bool hasInk = false;
  CWorldPoint inkMin{0.0, 0.0};
  CWorldPoint inkMax{0.0, 0.0};

  void Clear();
};

// Both fill out (cleared first). Glyphs come from (and stay owned by) the cache.
void LayoutText(const CTextInput& in, CGlyphCache& cache, CTextLayout& out);
void LayoutMText(const CMTextInput& in, CGlyphCache& cache, CTextLayout& out);
