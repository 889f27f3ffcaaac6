/*
 * Turns font names as drawings give them into small integer ids, and glyphs of those fonts into
 * outlines scaled so that a capital is 1 high. A name is reduced to a family, fontconfig picks a
 * file for it, and FreeType opens that file; the id is the face's index in a list that only grows,
 * or -1 when nothing could be loaded. Each result, failures included, is remembered, so a name or
 * file is searched for once. One mutex per library guards the caches and the FreeType faces, whose
 * glyph slot is overwritten by each load.
 */
#include "geometry/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/text/GlyphCache.h"

namespace {

// Also compared against in FontFor, where a plain request for this family goes straight to
// Default().
constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr const char* kMonoFamily = "DejaVu Sans Mono";

// The stroke fonts CAD programs ship (and that drawings name without an extension).
constexpr std::string_view kShxNames[] = {
    "txt",      "simplex", "romans",   "romand",  "romanc",   "romant",   "isocp",
    "isocp2",   "isocp3",  "isoct",    "isoct2",  "isoct3",   "iso",      "isocpeur",
    "isoct",    "italic",  "italicc",  "italict", "scripts",  "scriptc",  "gothice",
    "gothicg",  "gothici", "greekc",   "greeks",  "cyrillic", "cyriltlc", "complex",
    "standard", "gdt",     "amgdt",    "bigfont", "chineset", "extfont",  "extfont2",
    "syastro",  "symap",   "symath",   "symeteo", "symusic",  "ltypeshp", "aehalf",
    "spec_bar", "spec_sl", "simplex8", "romans8", "txt8",     "isocp8",   "ic-simplex"};

// Monospaced fonts: CAD's monotxt, and the usual monospace TrueType files.
constexpr std::string_view kMonoNames[] = {"cour",          "courbd",    "couri",    "courier",
                                           "couriernew",    "consola",   "consolas", "lucon",
                                           "lucidaconsole", "monospace", "txtmono"};

// Lowers ASCII letters only, whatever the locale; the bytes of UTF-8 names pass through unchanged.
std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return r;
}

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::atomic<bool> g_warnedNoFont{false};

// The atomic exchange lets one caller through per process, even when several libraries on several
// threads find no font.
void WarnNoFont() {
  if (!g_warnedNoFont.exchange(true)) {
    std::fputs("skemlin: no scalable font found through fontconfig; text is not drawn\n", stderr);
  }
}

}  // namespace

// The public methods take the mutex and then call these helpers, which rely on it being held. They
// must not lock it themselves: std::mutex is not recursive, and Default, Match and AnyScalable
// call one another or Open.
struct CFontLibrary::Impl {
  struct Face {
    FT_Face face = nullptr;
    CFontMetrics metrics;
    double scale = 1.0;  // font units to normalised units
  };

  // Also held while a face is in use, because FreeType does not allow one face to be used by two
  // threads at once.
  std::mutex mutex;
  FcConfig* config = nullptr;
  FT_Library ft = nullptr;
  std::deque<Face> faces;  // never removed, never moved: Metrics hands out addresses
  // Font file and face index within it (a .ttc collection holds several) to an index in faces, or
  // -1 for a file that failed.
  std::map<std::pair<std::string, int>, int> byFile;
  // FontFor's key, a family plus any "|b1" and "|i1", to the id it resolved to.
  std::unordered_map<std::string, int> byFamily;
  bool defaultDone = false;
  int defaultFont = -1;

  ~Impl() {
    // Faces go before their library: FT_Done_FreeType frees the faces still open, so releasing
    // them afterwards would touch freed memory.
    for (Face& f : faces) FT_Done_Face(f.face);
    if (ft) FT_Done_FreeType(ft);
    if (config) FcConfigDestroy(config);
  }

  // Loads (once) the font file; -1 when FreeType cannot use it for outlines.
  int Open(const std::string& file, int index) {
    const auto key = std::make_pair(file, index);
    if (auto it = byFile.find(key); it != byFile.end()) return it->second;
    int id = -1;
    FT_Face face = nullptr;
    if (ft && FT_New_Face(ft, file.c_str(), index, &face) == 0) {
      // CapUnits falls back on a share of the em, so a positive em here guarantees a positive cap
      // height and a finite scale below.
      if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        Face f;
        f.face = face;
        f.metrics.file = file;
        f.metrics.family = face->family_name ? face->family_name : "";
        f.metrics.style = face->style_name ? face->style_name : "";
        f.metrics.capUnits = CapUnits(face);
        // With capitals 1400 units high, the scale is 1/1400 and an advance of 700 units becomes
        // 0.5.
        f.scale = 1.0 / f.metrics.capUnits;
        // FreeType gives the descender as negative below the baseline; it is stored as a positive
        // depth. A face that has none gets a fifth of the em.
        const double descent = face->descender < 0 ? -face->descender : 0.2 * face->units_per_EM;
        const double ascent = face->ascender > 0 ? face->ascender : face->units_per_EM;
        f.metrics.descent = descent * f.scale;
        f.metrics.ascent = ascent * f.scale;
        id = static_cast<int>(faces.size());
        faces.push_back(std::move(f));
      } else {
        FT_Done_Face(face);
      }
    }
    // A failure is stored too, so a broken file is not opened again for each family that leads to
    // it.
    byFile.emplace(key, id);
    return id;
  }

  // The height of capitals in font units: the OS/2 table's when it has one, else the
  // top of 'H', else 0.7 em (the usual proportion).
  static double CapUnits(FT_Face face) {
    const double em = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The cap height field exists only from version 2 of the table on. The 4 em limit rejects
    // absurd values, which would shrink the text to almost nothing.
    if (os2 && os2->version >= 2 && os2->sCapHeight > 0 && os2->sCapHeight <= 4 * em) {
      return os2->sCapHeight;
    }
    const FT_UInt h = FT_Get_Char_Index(face, 'H');
    // Loaded without scaling, so the box below is in font units like the OS/2 value.
    if (h != 0 && FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_BBox box;
      FT_Outline_Get_CBox(&face->glyph->outline, &box);
      if (box.yMax > 0 && box.yMax <= 4 * em) return static_cast<double>(box.yMax);
    }
    return 0.7 * em;
  }

  // fontconfig's best scalable match for a family; -1 when it finds nothing loadable.
  int Match(const std::string& family, bool bold = false, bool italic = false) {
    if (!config) return -1;
    FcPattern* pat = FcPatternCreate();
    if (!pat) return -1;
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    if (bold) FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
    if (italic) FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ITALIC);
    // Both substitutions must come before FcFontMatch: the first applies the configuration's
    // aliases and rules, the second fills in what the pattern leaves unset.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // This is the nearest font, not an exact one: an unknown family normally still yields some
    // installed font, so -1 is rare where fonts exist.
    FcPattern* match = FcFontMatch(config, pat, &result);
    FcPatternDestroy(pat);
    int id = -1;
    if (match) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        id = Open(reinterpret_cast<const char*>(file), index);
      }
      // The file string belongs to the match, so the match is destroyed only after Open has copied
      // the name.
      FcPatternDestroy(match);
    }
    return id;
  }

  // The first scalable font fontconfig lists that FreeType loads (in file order, so the
  // choice does not depend on the cache's order).
  int AnyScalable() {
    if (!config) return -1;
    FcPattern* pat = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_SCALABLE, nullptr);
    // An empty pattern matches every font in the configuration; the object set limits what is
    // returned for each one.
    FcFontSet* set = (pat && os) ? FcFontList(config, pat, os) : nullptr;
    std::vector<std::pair<std::string, int>> files;
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        FcBool scalable = FcFalse;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &scalable) != FcResultMatch ||
            !scalable || FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            !file) {
          continue;
        }
        if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        // Copied, since the strings die with the font set.
        files.emplace_back(reinterpret_cast<const char*>(file), index);
      }
      FcFontSetDestroy(set);
    }
    if (os) FcObjectSetDestroy(os);
    if (pat) FcPatternDestroy(pat);
    std::sort(files.begin(), files.end());
    for (const auto& [file, index] : files) {
      const int id = Open(file, index);
      if (id >= 0) return id;
    }
    return -1;
  }

  int Default() {
    if (!defaultDone) {
      // Set before the search, so a search that finds nothing is not repeated and -1 stays the
      // answer.
      defaultDone = true;
      defaultFont = Match(kDefaultFamily);
      if (defaultFont < 0) defaultFont = AnyScalable();
      if (defaultFont < 0) WarnNoFont();
    }
    return defaultFont;
  }
};

CFontLibrary::CFontLibrary(bool systemFonts) : m_impl(std::make_unique<Impl>()) {
  // Without system fonts the configuration is empty and lists no fonts.
  m_impl->config = systemFonts ? FcInitLoadConfigAndFonts() : FcConfigCreate();
  if (FT_Init_FreeType(&m_impl->ft) != 0) m_impl->ft = nullptr;
}

CFontLibrary::~CFontLibrary() = default;

CFontLibrary& CFontLibrary::Shared() {
  static CFontLibrary library(true);
  return library;
}

// Traced: "C:\fonts\RomanS.SHX,bigfont" loses the part after the comma, then the folder, then the
// extension, and "romans" gives the default family. "Arial.ttf" gives "Arial", with its case kept.
std::string CFontLibrary::FamilyForCadName(std::string_view cadName) {
  std::string_view name = Trim(cadName);
  // "txt,bigfont": an SHX font with its big font for Asian characters; the first names it.
  name = Trim(name.substr(0, name.find(',')));
  if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  std::string ext;
  // A leading dot does not start an extension, and an unknown suffix stays part of the name:
  // "Rev1.5" is kept whole.
  if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) {
    ext = Lower(name.substr(dot + 1));
    if (ext == "shx" || ext == "shp" || ext == "ttf" || ext == "ttc" || ext == "otf" ||
        ext == "pfb") {
      name = name.substr(0, dot);
    } else {
      ext.clear();
    }
  }
  name = Trim(name);
  const std::string base = Lower(name);
  // Tested before the SHX rule, or "monotxt.shx" would get the proportional default.
  if (base.rfind("mono", 0) == 0 ||
      std::find(std::begin(kMonoNames), std::end(kMonoNames), base) != std::end(kMonoNames)) {
    return kMonoFamily;
  }
  if (base.empty() || ext == "shx" || ext == "shp" ||
      std::find(std::begin(kShxNames), std::end(kShxNames), base) != std::end(kShxNames)) {
    return kDefaultFamily;
  }
  return std::string(name);
}

int CFontLibrary::FontFor(std::string_view cadName) {
  // Flags after the name, as MTEXT's font code gives them: "|b1" bold, "|i1" italic.
  bool bold = false, italic = false;
  const std::size_t bar = cadName.find('|');
  if (bar != std::string_view::npos) {
    // Each pass starts at a '|' and removes it and the flag behind it, so what remains is empty or
    // starts at the next '|'. "Arial|b1|i0" sets bold and leaves italic off.
    for (std::string_view flags = cadName.substr(bar); !flags.empty();) {
      flags.remove_prefix(1);  // the '|'
      const std::string_view flag = flags.substr(0, flags.find('|'));
      if (flag == "b1") bold = true;
      if (flag == "i1") italic = true;
      flags.remove_prefix(flag.size());
    }
    cadName = cadName.substr(0, bar);
  }
  const std::string family = FamilyForCadName(cadName);
  // The family was cut at the first '|', so it holds none itself and the flags added here cannot
  // collide with another name.
  std::string key = family;
  if (bold) key += "|b1";
  if (italic) key += "|i1";
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  if (auto it = m_impl->byFamily.find(key); it != m_impl->byFamily.end()) return it->second;
  // Default() already tries the plain default family first, so matching it here would do the same
  // search twice. A bold or italic default does need its own match.
  int id = family == kDefaultFamily && !bold && !italic ? -1 : m_impl->Match(family, bold, italic);
  if (id < 0) id = m_impl->Default();
  // Names that differ only in case get separate entries, but Open gives them one id when they lead
  // to the same file.
  m_impl->byFamily.emplace(key, id);
  return id;
}

int CFontLibrary::DefaultFont() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->Default();
}

const CFontMetrics* CFontLibrary::Metrics(int font) const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  if (font < 0 || font >= static_cast<int>(m_impl->faces.size())) return nullptr;
  // The address stays good after the lock is released: the entry is not written again once Open
  // has added it, and lives as long as the library.
  return &m_impl->faces[static_cast<std::size_t>(font)].metrics;
}

// 0 is the font's missing-glyph index, and is also the answer for an id out of range.
std::uint32_t CFontLibrary::GlyphIndex(int font, char32_t cp) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  if (font < 0 || font >= static_cast<int>(m_impl->faces.size())) return 0;
  return FT_Get_Char_Index(m_impl->faces[static_cast<std::size_t>(font)].face, cp);
}

namespace {

// Receives FreeType's outline callbacks. Each verb is followed by its points: one for a move or
// line, two for a conic, three for a cubic. A curve's start is not stored, being the last point of
// the verb before it. Returning 0 tells FreeType to go on.
struct Decomposer {
  CGlyph* g;
  double scale;

  void Add(const FT_Vector* v) {
    g->points.push_back({static_cast<double>(v->x) * scale, static_cast<double>(v->y) * scale});
  }
  static Decomposer* Of(void* user) { return static_cast<Decomposer*>(user); }
  static int MoveTo(const FT_Vector* to, void* user) {
    Of(user)->g->verbs.push_back(CGlyph::kMove);
    Of(user)->Add(to);
    return 0;
  }
  static int LineTo(const FT_Vector* to, void* user) {
    Of(user)->g->verbs.push_back(CGlyph::kLine);
    Of(user)->Add(to);
    return 0;
  }
  static int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    Of(user)->g->verbs.push_back(CGlyph::kConic);
    Of(user)->Add(c);
    Of(user)->Add(to);
    return 0;
  }
  static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Of(user)->g->verbs.push_back(CGlyph::kCubic);
    Of(user)->Add(c1);
    Of(user)->Add(c2);
    Of(user)->Add(to);
    return 0;
  }
};

}  // namespace

// On failure g still carries the font and index asked for, with no outline. A glyph without an
// outline, such as a bitmap, succeeds as a blank with its advance.
bool CFontLibrary::LoadGlyph(int font, std::uint32_t index, CGlyph& g) {
  g = CGlyph{};
  g.font = font;
  g.index = index;
  // Held to the end, because the slot read below belongs to the face and another load would
  // overwrite it.
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  if (font < 0 || font >= static_cast<int>(m_impl->faces.size())) return false;
  const Impl::Face& f = m_impl->faces[static_cast<std::size_t>(font)];
  // Unscaled and unhinted: the outline exactly as designed, in font units.
  if (FT_Load_Glyph(f.face, index,
                    FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP |
                        FT_LOAD_IGNORE_TRANSFORM) != 0) {
    return false;
  }
  const FT_GlyphSlot slot = f.face->glyph;
  g.advance = static_cast<double>(slot->metrics.horiAdvance) * f.scale;
  // A negative advance would move the pen backwards, so it counts as 0.
  if (!std::isfinite(g.advance) || g.advance < 0.0) g.advance = 0.0;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;  // a blank
  // Zeroed so that shift and delta are 0 and the coordinates reach the callbacks unchanged.
  FT_Outline_Funcs funcs{};
  funcs.move_to = &Decomposer::MoveTo;
  funcs.line_to = &Decomposer::LineTo;
  funcs.conic_to = &Decomposer::ConicTo;
  funcs.cubic_to = &Decomposer::CubicTo;
  Decomposer d{&g, f.scale};
  if (FT_Outline_Decompose(&slot->outline, &funcs, &d) != 0) {
    // The callbacks may have added part of the outline before the error, so it is dropped whole.
    g.verbs.clear();
    g.points.clear();
    return false;
  }
  g.Finish();
  return true;
}
