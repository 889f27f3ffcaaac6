/*
 * Answers glyph lookups from two maps, so a repeated code point needs only a shared lock and one
 * find. On a miss the exclusive lock is held while the font library picks the glyph index and
 * fills the outline, so other lookups wait but no outline is loaded twice. The code point map
 * holds plain pointers to glyphs the outline map owns.
 */
#include "geometry/text/GlyphCache.h"

#include <algorithm>
#include <cmath>

#include "geometry/text/FontLibrary.h"
#include "geometry/text/GlyphFlatten.h"

namespace {

std::uint64_t Key(int font, std::uint32_t value) {
  // The inner cast keeps the font to 32 bits without sign extension: font 2 with value 0x41 gives
  // 0x200000041.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(font)) << 32) | value;
}

}  // namespace

void CGlyph::Finish() {
  xMin = yMin = xMax = yMax = 0.0;
  if (!points.empty()) {
    xMin = xMax = points[0].x;
    yMin = yMax = points[0].y;
    for (const CWorldPoint& p : points) {
      xMin = std::min(xMin, p.x);
      xMax = std::max(xMax, p.x);
      yMin = std::min(yMin, p.y);
      yMax = std::max(yMax, p.y);
    }
  }
  bends.clear();
  std::size_t k = 0;
  CWorldPoint cur{0.0, 0.0};
  for (const std::uint8_t verb : verbs) {
    const std::size_t need = verb == kConic ? 2 : verb == kCubic ? 3 : 1;
    // Stops at a verb whose points are cut short, as FlattenGlyph does, so bends stay in step with
    // the curves it reads.
    if (k + need > points.size()) break;
    if (verb == kConic) {
      bends.push_back(ConicBend(cur, points[k], points[k + 1]));
    } else if (verb == kCubic) {
      bends.push_back(CubicBend(cur, points[k], points[k + 1], points[k + 2]));
    }
    k += need;
    // A verb's last point starts the next one: after a move and a conic k is 3, so cur is
    // points[2].
    cur = points[k - 1];
  }
}

CGlyphCache::CGlyphCache(CFontLibrary& library) : m_library(library) {}

CGlyphCache::~CGlyphCache() = default;

CGlyphCache& CGlyphCache::Shared() {
  static CGlyphCache cache(CFontLibrary::Shared());
  return cache;
}

std::size_t CGlyphCache::Size() const {
  std::shared_lock<std::shared_mutex> lock(m_mutex);
  return m_outlines.size();
}

const CGlyph* CGlyphCache::Outline(int font, std::uint32_t index) {
  auto& slot = m_outlines[Key(font, index)];
  // The slot stays filled even when loading fails, so a bad glyph is not tried again.
  if (!slot) {
    slot = std::make_unique<CGlyph>();
    m_library.LoadGlyph(font, index, *slot);  // a glyph that fails to load stays blank
    m_loads.fetch_add(1, std::memory_order_relaxed);
  }
  return slot.get();
}

const CGlyph* CGlyphCache::Glyph(int font, char32_t cp) {
  if (font < 0) return nullptr;
  const std::uint64_t key = Key(font, static_cast<std::uint32_t>(cp));
  {
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    if (auto it = m_byCodePoint.find(key); it != m_byCodePoint.end()) {
      m_hits.fetch_add(1, std::memory_order_relaxed);
      return it->second;
    }
  }
  std::unique_lock<std::shared_mutex> lock(m_mutex);
  // Another thread may have added the key between the two locks.
  if (auto it = m_byCodePoint.find(key); it != m_byCodePoint.end()) {
    m_hits.fetch_add(1, std::memory_order_relaxed);
    return it->second;
  }
  int from = font;
  std::uint32_t index = m_library.GlyphIndex(font, cp);
  if (index == 0) {
    // Not in this font: the default font's glyph where it has one, else the missing box.
    const int fallback = m_library.DefaultFont();
    if (fallback >= 0 && fallback != font) {
      if (const std::uint32_t other = m_library.GlyphIndex(fallback, cp); other != 0) {
        from = fallback;
        index = other;
      }
    }
  }
  const CGlyph* g = Outline(from, index);
  m_byCodePoint.emplace(key, g);
  return g;
}
