#pragma once
// The fonts text is drawn with. A drawing names its fonts the CAD way: a style's font
// file ("romans.shx", "txt", "Arial.ttf") or a family given inline in MTEXT ("\Farial|",
// "\Ftxt,bigfont;": the name before the comma counts).
// The stroke fonts of CAD programs (.shx) are not installed on a Linux desktop, so they
// map to DejaVu Sans (monospace ones, monotxt and the like, to DejaVu Sans Mono); any
// other name is looked up as a family through fontconfig, whose own rules pick the
// nearest installed font (Arial gives Liberation Sans where it is installed, otherwise
// the default sans). A name that finds nothing loadable falls back to DejaVu Sans, then
// to any scalable font fontconfig lists; with none at all, text draws nothing and the
// library says so once on stderr.
//
// Fonts are loaded through FreeType once per file and kept for the library's lifetime;
// every call is thread-safe.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct CGlyph;

// A font's measures, in its normalised units: the cap height of capitals is 1.0, as the
// text height of a CAD drawing is the height of its capitals.
struct CFontMetrics {
  double descent = 0.0;   // depth of descenders below the baseline (positive)
  double ascent = 0.0;    // height of the tallest letters above the baseline
  double capUnits = 0.0;  // the cap height in the font's own units
  std::string family;     // as the font names itself
  std::string style;      // "Book", "Bold", ...
  std::string file;       // the font file
};

class CFontLibrary {
 public:
  // systemFonts false gives a library that sees no fonts at all (an empty fontconfig
  // configuration): the "no font installed" case, for tests.
  explicit CFontLibrary(bool systemFonts = true);
  ~CFontLibrary();
  CFontLibrary(const CFontLibrary&) = delete;
  CFontLibrary& operator=(const CFontLibrary&) = delete;

  // The process-wide library over the system's fonts.
  static CFontLibrary& Shared();

  // The font for a CAD font name ("" and unknown names give the default); -1 when no
  // scalable font can be found at all. The same name always gives the same font. Flags
  // after the name as MTEXT's font code writes them ("arial|b1|i0") ask for the bold
  // and italic faces; fontconfig gives the nearest it has.
  int FontFor(std::string_view cadName);
  // The default font (DejaVu Sans, or the fallback); -1 when there is none.
  int DefaultFont();
  // Measures of a font from FontFor; null for an id that is not one.
  const CFontMetrics* Metrics(int font) const;

  // The font's glyph index for a code point, 0 when it has none (or font is invalid).
  std::uint32_t GlyphIndex(int font, char32_t cp);
  // Fills g with the outline of glyph `index` of `font`, in normalised units. False when
  // the glyph cannot be loaded (g is then a blank glyph with no advance).
  bool LoadGlyph(int font, std::uint32_t index, CGlyph& g);

  // The family a CAD font name is looked up as ("romans.shx" gives "DejaVu Sans").
  static std::string FamilyForCadName(std::string_view cadName);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
