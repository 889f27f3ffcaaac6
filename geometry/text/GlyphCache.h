#pragma once
// Glyph outlines, loaded once per font and glyph and kept for the cache's lifetime.
// A glyph is kept in the font's normalised units (cap height 1, see CFontMetrics) as
// the contours FreeType gives: moves, lines, and quadratic (TrueType) and cubic
// (CFF/Type 1) Béziers, so it can be flattened to any tolerance at paint time.
//
// Code points map to glyphs in two steps: (font, code point) to the font's glyph
// index, then (font, glyph index) to the outline. A code point the font lacks takes the
// default font's glyph, or else the font's missing-glyph box, so every code point of a
// hostile string shares one of a font's few thousand glyphs: the cache never holds more
// outlines than the fonts have glyphs. Lookups are thread-safe; a glyph, once returned,
// stays where it is until the cache is destroyed.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "geometry/curves/Flatten.h"

class CFontLibrary;

struct CGlyph {
  enum Verb : std::uint8_t { kMove, kLine, kConic, kCubic };  // take 1, 1, 2, 3 points

  double advance = 0.0;  // pen advance to the next glyph
  // The box of every outline point, control points included (so it holds the outline).
  // All 0 for a glyph without contours (a space).
  double xMin = 0.0;
  double yMin = 0.0;
  double xMax = 0.0;
  double yMax = 0.0;
  std::vector<std::uint8_t> verbs;
  std::vector<CWorldPoint> points;
  // Per curve, in order: the length of its largest second difference, which sets its
  // steps at each tolerance (see GlyphFlatten.h). Filled by Finish.
  std::vector<double> bends;
  int font = -1;
  std::uint32_t index = 0;

  bool HasOutline() const { return !verbs.empty(); }
  // Sets the box and the bends from verbs and points.
  void Finish();
};

class CGlyphCache {
 public:
  explicit CGlyphCache(CFontLibrary& library);
  ~CGlyphCache();
  CGlyphCache(const CGlyphCache&) = delete;
  CGlyphCache& operator=(const CGlyphCache&) = delete;

  // The process-wide cache over CFontLibrary::Shared().
  static CGlyphCache& Shared();

  CFontLibrary& Library() { return m_library; }

  // The glyph for code point cp in font (from CFontLibrary::FontFor). Null only when
  // font is not a font (-1: no font installed), so text then draws nothing.
  const CGlyph* Glyph(int font, char32_t cp);

  // Lookups answered from the cache, and outlines loaded from the font.
  std::uint64_t Hits() const { return m_hits.load(std::memory_order_relaxed); }
  std::uint64_t Loads() const { return m_loads.load(std::memory_order_relaxed); }
  // Outlines held.
  std::size_t Size() const;

 private:
  const CGlyph* Outline(int font, std::uint32_t index);  // m_mutex held exclusively

  CFontLibrary& m_library;
  mutable std::shared_mutex m_mutex;
  std::unordered_map<std::uint64_t, const CGlyph*> m_byCodePoint;         // (font, cp)
  std::unordered_map<std::uint64_t, std::unique_ptr<CGlyph>> m_outlines;  // (font, index)
  std::atomic<std::uint64_t> m_hits{0};
  std::atomic<std::uint64_t> m_loads{0};
};
