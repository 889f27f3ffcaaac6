/*
 * Resolves the colour, dash pattern and lineweight of an entity from a copy of the drawing's
 * tables. Build copies the tables and indexes them by name, Pen looks an entity up in them, and
 * PatternInPixels and LineweightPixels turn the result into device units. DrawnStyleOf keeps one
 * shared style and builds another when the drawing's generation differs from the one stored. The
 * pattern in a pen points into the style that made it, so a pen must not outlive that style.
 */
#include "view/style/DrawnStyle.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

#include "drawing/Dxf.h"
#include "view/style/Aci.h"

namespace style {

std::uint64_t CDrawnStyle::GenerationOf(const CDxf& d) { return d.tablesGeneration; }

namespace {
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::size_t CDrawnStyle::NoCaseHash::operator()(std::string_view s) const {
  // Folds the case as NoCaseEqual does, since names that compare equal must hash equal or lookups
  // would miss them.
  std::size_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(Upper(c))) * 1099511628211ull;
  return h;
}

bool CDrawnStyle::NoCaseEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

void CDrawnStyle::Build(const CDxf& d) {
  m_generation = GenerationOf(d);
  m_layers = d.layerTable;
  m_layerIndex.clear();
  for (std::size_t i = 0; i < m_layers.size(); ++i) m_layerIndex.emplace(m_layers[i].name, i);
  m_patterns.clear();
  m_patternIndex.clear();
  for (const CLinetypeEntry& lt : d.linetypes) {
    const std::string& key = lt.name;
    if (m_patternIndex.find(std::string_view(key)) != m_patternIndex.end())
      continue;  // the first of a name counts
    CLinePattern p;
    bool gap = false, ink = false;
    for (double e : lt.elements) {
      if (!std::isfinite(e)) continue;
      p.elements.push_back(e);
      p.repeat += std::fabs(e);
      gap = gap || e < 0.0;
      ink = ink || e >= 0.0;
    }
    // A pattern of no length, one without a gap, and one of gaps alone draw solid.
    if (!(p.repeat > 0.0) || !std::isfinite(p.repeat) || !gap || !ink) continue;
    // Only patterns that can draw dashed get an entry, so Pattern returns null, meaning solid,
    // both for a rejected linetype and for an unknown one.
    m_patternIndex.emplace(key, m_patterns.size());
    m_patterns.push_back(std::move(p));
  }
  m_ltScale = d.ltScale;
  m_lwDefault = d.lwDefault;
}

const CLayerEntry* CDrawnStyle::Layer(std::string_view name) const {
  if (m_layers.empty()) return nullptr;
  const auto it = m_layerIndex.find(name);
  return it == m_layerIndex.end() ? nullptr : &m_layers[it->second];
}

const CLinePattern* CDrawnStyle::Pattern(std::string_view name) const {
  if (m_patterns.empty() || name.empty()) return nullptr;
  const auto it = m_patternIndex.find(name);
  return it == m_patternIndex.end() ? nullptr : &m_patterns[it->second];
}

namespace {

bool Is(std::string_view a, const char* upper) {
  std::size_t i = 0;
  for (; upper[i] != 0; ++i) {
    if (i >= a.size()) return false;
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper[i]) return false;
  }
  return i == a.size();
}

}  // namespace

CEntityPen CDrawnStyle::Pen(const CEntityStyle& s, std::string_view layer,
                            const CEntityPen* byBlock) const {
  const CLayerEntry* l = Layer(layer);
  CEntityPen pen;
  // Colour.
  if (s.trueColor >= 0) {
    pen.color = TrueColor(s.trueColor);
  } else if (s.color == CEntityStyle::kByBlock) {
    pen.color = byBlock ? byBlock->color : AciColor(7);
  } else if (s.color >= 1 && s.color <= 255) {
    pen.color = AciColor(s.color);
  } else if (l != nullptr) {
    pen.color = l->trueColor >= 0 ? TrueColor(l->trueColor) : AciColor(l->color);
  } else {
    pen.color = AciColor(7);
  }
  // Linetype.
  const double own = m_ltScale * static_cast<double>(s.linetypeScale);
  if (s.linetype.empty() || Is(s.linetype, "BYLAYER")) {
    pen.pattern = l != nullptr ? Pattern(l->linetype) : nullptr;
    pen.patternScale = own;
  } else if (Is(s.linetype, "BYBLOCK")) {
    pen.pattern = byBlock ? byBlock->pattern : nullptr;
    // A scale made by Pen already holds $LTSCALE, so only the entity's own scale is multiplied in;
    // using own here would apply $LTSCALE twice.
    pen.patternScale = byBlock ? byBlock->patternScale * s.linetypeScale : own;
  } else {
    pen.pattern = Pattern(s.linetype);
    pen.patternScale = own;
  }
  // Solid pens get one scale, so that two which draw alike also compare equal.
  if (pen.pattern == nullptr) pen.patternScale = 1.0;
  // Lineweight.
  std::int32_t w = s.lineweight;
  // The order matters: if the layer's weight is itself by block, the next line resolves it, and
  // what is still negative after both takes the default.
  if (w == CEntityStyle::kWeightByLayer) w = l != nullptr ? l->lineweight : -3;
  if (w == CEntityStyle::kWeightByBlock) w = byBlock ? byBlock->lineweight : -3;
  pen.lineweight = w >= 0 ? w : m_lwDefault;
  if (pen.color == kHighlight) pen.color = RGB(0x33, 0x99, 0xFE);  // kept for the highlight
  return pen;
}

namespace {
std::mutex g_styleMutex;
std::atomic<const CDrawnStyle*> g_style{nullptr};
std::unique_ptr<CDrawnStyle> g_owned, g_previous;
}  // namespace

const CDrawnStyle& DrawnStyleOf(const CDxf& d) {
  const CDrawnStyle* p = g_style.load(std::memory_order_acquire);
  if (p != nullptr && p->IsCurrent(d)) return *p;
  std::lock_guard<std::mutex> lock(g_styleMutex);
  p = g_style.load(std::memory_order_relaxed);
  // Another thread may have built the style while this one waited for the lock.
  if (p != nullptr && p->IsCurrent(d)) return *p;
  auto fresh = std::make_unique<CDrawnStyle>();
  fresh->Build(d);
  // The replaced style stays alive until the next build, so references handed out before this one
  // still hold for that long.
  g_previous = std::move(g_owned);
  g_owned = std::move(fresh);
  g_style.store(g_owned.get(), std::memory_order_release);
  return *g_owned;
}

void PatternInPixels(const CEntityPen& pen, double pixelsPerUnit, std::vector<double>& out) {
  out.clear();
  if (pen.pattern == nullptr) return;
  const double k = pen.patternScale * pixelsPerUnit;
  // With a repeat of 0.75 and scale 1, 2 pixels per unit give 1.5 and draw solid, while 4 give 3
  // and keep the dashes.
  const double repeat = pen.pattern->repeat * k;
  // One repeat under 2 pixels draws solid, so a drawing far out does not turn to noise.
  if (!std::isfinite(repeat) || repeat < 2.0) return;
  for (double e : pen.pattern->elements) out.push_back(e * k);
}

std::int32_t LineweightPixels(std::int32_t hundredthsOfMm) {
  // 100 is 1 mm, or 3.78 pixels, drawn as 4; 25 is 0.94 and becomes 1, and the result is capped at
  // 64.
  const double px = hundredthsOfMm / 100.0 / 25.4 * 96.0;
  const long r = std::lround(px);
  return r < 1 ? 1 : r > 64 ? 64 : static_cast<std::int32_t>(r);
}

}  // namespace style
