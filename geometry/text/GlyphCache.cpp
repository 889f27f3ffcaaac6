#include "geometry/text/GlyphCache.h"

#include "geometry/text/FontLibrary.h"

namespace {

std::uint64_t Key(int font, std::uint32_t value) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(font)) << 32) | value;
}

}  // namespace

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
