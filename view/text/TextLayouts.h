#pragma once
// The kept layouts of a drawing's texts: for every TEXT, ATTRIB and MTEXT record, where
// its glyphs go (each glyph's map from its normalised units to the record's coordinates,
// with the text's own mirrors already applied), the line a greeked text is drawn as,
// and the box its drawing lies in. A paint then only maps and flattens.
//
// Style resolution: a text's style is looked up by name, ignoring case (an unknown name
// takes STANDARD, then no style): its font, its fixed height when the text's height is 0
// (no fixed height either: 2.5), and its width factor and oblique angle where the text
// keeps the default ones (1 and 0: the record cannot tell "written as 1" from "not
// written", and a CAD program writes neither when it is the default). MTEXT takes the
// style's width factor and oblique angle (its 41 is the reference width).
//
// TEXT and ATTRIB are mirrored as their generation flags say (71: 2 backwards, about the
// vertical through the alignment point in the text's own frame; 4 upside down, about its
// baseline direction through that point) and, when the extrusion points down, in x
// (x -> -x) after that. MTEXT is in drawing coordinates and never mirrored. An
// invisible ATTRIB (70 bit 1) is not drawn.
//
// The layouts of one drawing are made once per load (CDxf::tablesGeneration, the table
// and its count), in parts of consecutive records (2048 each) on the process's thread
// pool; each part is made alone from its records, so the layouts are the same on any
// number of threads. Memory: 32 bytes per glyph (its outline, its place and an index
// into the part's linear parts), 32 per distinct linear part (one per TEXT; one per
// height, font and line change of an MTEXT) and sizeof(CKeptText) (88) per record:
// about 330 bytes for a text of six characters.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawing/Dxf.h"
#include "geometry/text/Affine2.h"
#include "geometry/text/TextLayout.h"

class CGlyphCache;

namespace view_text {

// A drawing's styles looked up by name, ignoring case; the first of a name counts.
class CStyleTable {
 public:
  CStyleTable() = default;
  explicit CStyleTable(const std::vector<CTextStyle>& styles);
  const CTextStyle* Find(std::string_view name) const;
  std::size_t Size() const { return m_styles.size(); }

 private:
  std::vector<CTextStyle> m_styles;
  std::unordered_map<std::string, std::size_t> m_byName;  // lower-case name
};

// What a text is laid out with, once its style is resolved.
struct CResolvedText {
  std::string font;
  double height = 2.5;
  double widthFactor = 1.0;
  double oblique = 0.0;
};
CResolvedText ResolveText(const CText& r, const CStyleTable& styles);

// The layout input of a TEXT or ATTRIB, and of an MTEXT, for the resolved style (views
// into r and resolved, which must outlive them).
CTextInput TextInputFor(const CText& r, const CResolvedText& resolved);
CMTextInput MTextInputFor(const CText& r, const CResolvedText& resolved);

// One glyph: its outline and its map, whose linear part is shared.
struct CKeptGlyph {
  const CGlyph* glyph = nullptr;
  double e = 0.0;  // the map's translation
  double f = 0.0;
  std::uint32_t linear = 0;  // index into CKeptSet::linears
};
struct CLinear {
  double a, b, c, d;
};

struct CKeptText {
  CWorldPoint lo{0.0, 0.0};  // every run (glyphs or greek line) lies in [lo, hi]
  CWorldPoint hi{0.0, 0.0};
  CWorldPoint greek0{0.0, 0.0};  // the greeked line: the baseline's start and end (MTEXT:
  CWorldPoint greek1{0.0, 0.0};  // the bottom of its box, its last baseline)
  double height = 0.0;           // the resolved height, for the greeking threshold
  std::uint64_t first = 0;       // glyphs [first, first + count) of the set
  std::uint32_t count = 0;
  bool drawn = false;  // false: an invisible attribute, draws nothing
  // A check that the kept entry still describes the record it was made from.
  double x = 0.0, y = 0.0;
  std::uint32_t textSize = 0;
};

// Layouts of a run of records: the per-record entries index glyphs and linear parts.
struct CKeptSet {
  std::vector<CKeptText> texts;
  std::vector<CKeptGlyph> glyphs;
  std::vector<CLinear> linears;

  void Clear() {
    texts.clear();
    glyphs.clear();
    linears.clear();
  }
  CAffine2 Map(const CKeptGlyph& g) const {
    const CLinear& l = linears[g.linear];
    return {l.a, l.b, l.c, l.d, g.e, g.f};
  }
  std::size_t Bytes() const {
    return texts.capacity() * sizeof(CKeptText) + glyphs.capacity() * sizeof(CKeptGlyph) +
           linears.capacity() * sizeof(CLinear);
  }
};

// Room reused from record to record: the layout, and the baseline's place of the font
// met last.
struct CKeptScratch {
  CTextLayout layout;
  std::string font;
  double descentShare = 0.0;
  bool known = false;
};

// Lays r out and appends its entry (and its glyphs and linear parts) to out.
void AppendKeptText(const CText& r, const CStyleTable& styles, CGlyphCache& cache,
                    CKeptScratch& scratch, CKeptSet& out);

// What Find gives: the kept entry and the set its glyphs are in (both null: not kept).
struct CKeptLookup {
  const CKeptText* text = nullptr;
  const CKeptSet* set = nullptr;
};

// The layouts of every text of the drawing last prepared.
class CTextLayouts {
 public:
  static CTextLayouts& Shared();
  CTextLayouts();
  ~CTextLayouts();

  // Makes the layouts of d's texts unless they are kept already (same tables
  // generation, table and count), and takes its arrow size. Call it before a paint
  // fans out. A reader on another thread still sees the layouts it found before: the
  // layouts of the drawing prepared before are kept until the next build after this one.
  void Prepare(const CDxf& d, CGlyphCache& cache);
  void Prepare(const CDxf& d);  // with CGlyphCache::Shared()
  // Forgets every layout (the drawing is gone); not while another thread reads them.
  void Clear();

  // The kept entry of r when r is a record of the prepared table (nothing otherwise, or
  // when the record no longer matches it).
  CKeptLookup Find(const CText& r) const;
  // The prepared styles, and the glyphs placed.
  const CStyleTable& Styles() const;
  std::size_t Glyphs() const;
  // The prepared drawing's arrow size (0.18 before any).
  double ArrowSize() const { return m_arrowSize.load(std::memory_order_relaxed); }
  // Heap bytes the prepared layouts hold.
  std::size_t Bytes() const;
  // Layout passes made (for tests: a second Prepare of the same drawing makes none).
  std::uint64_t Builds() const { return m_builds; }

  // Records per chunk of the parallel build (tests force small chunks).
  static void SetChunkForTesting(std::int64_t records);

 private:
  struct CSnapshot {
    std::uint64_t generation = 0;
    const CText* table = nullptr;
    std::int32_t count = 0;
    std::vector<CKeptSet> parts;  // records [i * chunk, (i + 1) * chunk) in part i
    std::int64_t chunk = 1;
    CStyleTable styles;
  };
  std::mutex m_mutex;
  std::unique_ptr<CSnapshot> m_owned;     // the current one
  std::unique_ptr<CSnapshot> m_previous;  // kept for readers that found it before
  std::atomic<const CSnapshot*> m_current{nullptr};
  std::atomic<double> m_arrowSize{0.18};
  std::uint64_t m_builds = 0;
};

// Makes the layouts of records [0, n) of `table` on the pool, in parts of `chunk`
// records each (part i holds records [i * chunk, (i + 1) * chunk)).
std::vector<CKeptSet> BuildKeptParts(const CText* table, std::int32_t n, std::int64_t chunk,
                                     const CStyleTable& styles, CGlyphCache& cache);

}  // namespace view_text
