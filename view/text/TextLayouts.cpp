/*
 * Lays out the drawing's texts ahead of the paint and keeps their glyphs, bounds and baselines for
 * lookup by record. Prepare builds a snapshot: BuildKeptParts splits the text table into chunks
 * laid out in parallel, and AppendKeptText resolves, lays out and mirrors each visible record.
 * Find then reaches a kept text by the record's place in the table. Builders hold a mutex, while
 * readers load the current snapshot through an atomic pointer without locking. A snapshot replaced
 * by Prepare lives until the next build, so what Find returns must not be kept longer.
 */
#include "view/text/TextLayouts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>

#include "framework/ThreadPool.h"
#include "geometry/text/FontLibrary.h"
#include "geometry/text/GlyphCache.h"

namespace view_text {

namespace {

std::atomic<std::int64_t> g_chunk{2048};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool Finite(CWorldPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The reflection x -> L (x - p) + p, L = I - 2 n n^T for the unit normal n of the mirror.
CAffine2 Reflection(CWorldPoint n, CWorldPoint p) {
  // With n = (1, 0) and p = (5, 0), a is -1 and the shift is 5 + 5 = 10, so x becomes 10 - x and y
  // stays.
  const double a = 1.0 - 2.0 * n.x * n.x, b = -2.0 * n.x * n.y, d = 1.0 - 2.0 * n.y * n.y;
  return {a, b, b, d, p.x - (a * p.x + b * p.y), p.y - (b * p.x + d * p.y)};
}

// The text's own mirrors (generation flags, then the extrusion), as one map; false when
// there is none.
bool TextMirror(const CText& r, const CTextLayout& layout, CAffine2& out) {
  CAffine2 m;
  bool any = false;
  if (r.kind != CText::kMText) {
    const bool backwards = (r.generation & 2) != 0, upsideDown = (r.generation & 4) != 0;
    if (backwards || upsideDown) {
      // The frame's direction: along the baseline (the box's bottom), or square to its side.
      CWorldPoint dir{layout.box[1].x - layout.box[0].x, layout.box[1].y - layout.box[0].y};
      double len = std::hypot(dir.x, dir.y);
      // A box of no width has no bottom edge to follow, so its side turned a quarter clockwise
      // stands in: up (0, 1) gives (1, 0).
      if (!(len > 0.0) || !std::isfinite(len)) {
        const CWorldPoint up{layout.box[3].x - layout.box[0].x, layout.box[3].y - layout.box[0].y};
        dir = {up.y, -up.x};
        len = std::hypot(dir.x, dir.y);
      }
      // The alignment point the layout turns about.
      const int halign = r.halign >= 0 && r.halign <= 5 ? r.halign : 0;
      const int valign = r.valign >= 0 && r.valign <= 3 ? r.valign : 0;
      // Aligned by two points (3 and 5) the text turns about its first point, and so does the
      // default alignment 0, 0; the others use the second point if it is there and finite.
      const bool twoPoint = halign == 3 || halign == 5;
      const bool atSecond = !twoPoint && !(halign == 0 && valign == 0) && r.hasSecond &&
                            std::isfinite(r.x2) && std::isfinite(r.y2);
      const CWorldPoint pivot = atSecond ? CWorldPoint{r.x2, r.y2} : CWorldPoint{r.x, r.y};
      if (len > 0.0 && std::isfinite(len) && Finite(pivot)) {
        const CWorldPoint d{dir.x / len, dir.y / len};
        if (backwards && upsideDown) {
          // Both mirrors together are a half turn about the pivot, which needs no direction: x
          // becomes 2 * pivot.x - x.
          m = {-1.0, 0.0, 0.0, -1.0, 2.0 * pivot.x, 2.0 * pivot.y};
        } else if (backwards) {
          m = Reflection(d, pivot);  // across the line square to the baseline
        } else {
          m = Reflection({-d.y, d.x}, pivot);  // across the baseline
        }
        any = true;
      }
    }
    if (r.extrusionZ < 0.0) {
      // Multiplied on the left, so it acts after the flags' mirrors, whose pivot is given in the
      // text's own coordinates.
      m = CAffine2::Scale(-1.0, 1.0) * m;
      any = true;
    }
  } else if (r.extrusionZ < 0.0) {
    // Seen from above, a paragraph text whose extrusion points down keeps its direction
    // and flips its up: mirrored across its baseline's line through the insertion point.
    const CWorldPoint dir{layout.box[1].x - layout.box[0].x, layout.box[1].y - layout.box[0].y};
    const double len = std::hypot(dir.x, dir.y);
    const CWorldPoint pivot{r.x, r.y};
    if (len > 0.0 && std::isfinite(len) && Finite(pivot)) {
      m = Reflection({-dir.y / len, dir.x / len}, pivot);
      any = true;
    }
  }
  out = m;
  return any;
}

void Include(CKeptText& k, CWorldPoint p, bool& has) {
  if (!Finite(p)) return;
  // The first finite point replaces the box instead of growing it, so the placeholder set earlier
  // does not stretch it.
  if (!has) {
    k.lo = k.hi = p;
    has = true;
    return;
  }
  k.lo = {std::min(k.lo.x, p.x), std::min(k.lo.y, p.y)};
  k.hi = {std::max(k.hi.x, p.x), std::max(k.hi.y, p.y)};
}

}  // namespace

CStyleTable::CStyleTable(const std::vector<CTextStyle>& styles) : m_styles(styles) {
  for (std::size_t i = 0; i < m_styles.size(); ++i) m_byName.emplace(Lower(m_styles[i].name), i);
}

const CTextStyle* CStyleTable::Find(std::string_view name) const {
  if (m_byName.empty()) return nullptr;
  auto it = m_byName.find(Lower(name));
  // An unknown name falls back to the style called standard, and without one the caller gets null
  // and uses its own defaults.
  if (it == m_byName.end()) it = m_byName.find("standard");
  return it == m_byName.end() ? nullptr : &m_styles[it->second];
}

CResolvedText ResolveText(const CText& r, const CStyleTable& styles) {
  CResolvedText out;
  const CTextStyle* s = styles.Find(r.style);
  if (s) out.font = s->font;
  // Only exactly 0 means no height of its own; then the style's fixed height is used if positive,
  // and 2.5 as the last resort.
  if (r.height != 0.0) {
    out.height = r.height;
  } else if (s && std::isfinite(s->fixedHeight) && s->fixedHeight > 0.0) {
    out.height = s->fixedHeight;
  } else {
    out.height = 2.5;
  }
  const double styleWidth = s ? s->widthFactor : 1.0;
  const double styleOblique = s ? s->oblique : 0.0;
  if (r.kind == CText::kMText) {
    out.widthFactor = styleWidth;
    out.oblique = styleOblique;
  } else {
    // 1 and 0 count as not given here, so the style's width factor and oblique angle take their
    // place.
    out.widthFactor = r.widthFactor != 1.0 ? r.widthFactor : styleWidth;
    out.oblique = r.oblique != 0.0 ? r.oblique : styleOblique;
  }
  return out;
}

CTextInput TextInputFor(const CText& r, const CResolvedText& resolved) {
  CTextInput in;
  in.text = r.Shown();
  in.font = resolved.font;
  in.insert = {r.x, r.y};
  in.align = {r.x2, r.y2};
  in.hasAlign = r.hasSecond;
  in.height = resolved.height;
  in.rotation = r.rotation;
  in.widthFactor = resolved.widthFactor;
  in.oblique = resolved.oblique;
  in.halign = r.halign;
  in.valign = r.valign;
  return in;
}

CMTextInput MTextInputFor(const CText& r, const CResolvedText& resolved) {
  CMTextInput in;
  in.text = r.Shown();
  in.font = resolved.font;
  in.insert = {r.x, r.y};
  // For a paragraph text the second point is a direction, and (0, 0) is passed when there is none.
  in.direction = r.hasSecond ? CWorldPoint{r.x2, r.y2} : CWorldPoint{0.0, 0.0};
  in.height = resolved.height;
  in.rotation = r.rotation;
  // A paragraph text carries its width in the record's widthFactor, which is why ResolveText takes
  // the factor from the style alone for this kind.
  in.width = r.widthFactor;
  in.lineSpacing = r.lineSpacing;
  in.columns = r.columns;
  in.columnWidth = r.columnWidth;
  in.columnGutter = r.columnGutter;
  in.columnHeight = r.columnHeight;
  in.attachment = r.attachment;
  in.widthFactor = resolved.widthFactor;
  in.oblique = resolved.oblique;
  return in;
}

// Adds exactly one entry to out.texts for every record, hidden ones included, because Find turns a
// record's position into an index. The text's glyphs are the count entries from first in
// out.glyphs.
void AppendKeptText(const CText& r, const CStyleTable& styles, CGlyphCache& cache,
                    CKeptScratch& scratch, CKeptSet& out) {
  CKeptText k;
  k.x = r.x;
  k.y = r.y;
  k.textSize = static_cast<std::uint32_t>(std::min<std::size_t>(r.Shown().size(), 0xFFFFFFFFu));
  k.first = out.glyphs.size();
  const bool invisible = r.Hidden();
  const CWorldPoint insert{r.extrusionZ < 0.0 && r.kind != CText::kMText ? -r.x : r.x, r.y};
  k.lo = k.hi = k.greek0 = k.greek1 = Finite(insert) ? insert : CWorldPoint{0.0, 0.0};
  if (invisible) {
    out.texts.push_back(k);
    return;
  }
  k.drawn = true;
  const CResolvedText resolved = ResolveText(r, styles);
  k.height = resolved.height;
  CTextLayout& layout = scratch.layout;
  double descentShare = 0.0;  // the baseline's place between the box's bottom and top
  if (r.kind == CText::kMText) {
    LayoutMText(MTextInputFor(r, resolved), cache, layout);
  } else {
    LayoutText(TextInputFor(r, resolved), cache, layout);
    if (!scratch.known || scratch.font != resolved.font) {
      scratch.font = resolved.font;
      scratch.descentShare = 0.0;
      scratch.known = true;
      const CFontMetrics* fm = cache.Library().Metrics(cache.Library().FontFor(resolved.font));
      // The box is taken as descent below the baseline and 1 above it: a descent of 0.25 gives
      // 0.25 / 1.25 = 0.2 of the height.
      if (fm && std::isfinite(fm->descent) && fm->descent >= 0.0)
        scratch.descentShare = fm->descent / (fm->descent + 1.0);
    }
    descentShare = scratch.descentShare;
  }
  CAffine2 mirror;
  const bool mirrored = TextMirror(r, layout, mirror);
  auto place = [&](CWorldPoint p) { return mirrored ? mirror.Map(p) : p; };
  const CWorldPoint b0 = layout.box[0], b1 = layout.box[1], b2 = layout.box[2], b3 = layout.box[3];
  const CWorldPoint g0{b0.x + (b3.x - b0.x) * descentShare, b0.y + (b3.y - b0.y) * descentShare};
  const CWorldPoint g1{b1.x + (b2.x - b1.x) * descentShare, b1.y + (b2.y - b1.y) * descentShare};
  k.greek0 = place(g0);
  k.greek1 = place(g1);
  bool has = false;
  Include(k, k.greek0, has);
  Include(k, k.greek1, has);
  if (layout.hasInk) {
    const CWorldPoint corners[4] = {layout.inkMin,
                                    {layout.inkMax.x, layout.inkMin.y},
                                    layout.inkMax,
                                    {layout.inkMin.x, layout.inkMax.y}};
    // The corners are mapped first and bounded afterwards, as a mirrored box no longer has its
    // minimum at the same corner.
    for (const CWorldPoint& c : corners) Include(k, place(c), has);
  }
  if (!has) k.lo = k.hi = k.greek0 = k.greek1 = {0.0, 0.0};
  for (const CPlacedGlyph& pg : layout.glyphs) {
    const CAffine2 m = mirrored ? mirror * pg.map : pg.map;
    if (!m.IsFinite()) continue;
    // Neighbouring glyphs with the same linear part share one entry, so ten letters placed alike
    // store one matrix and ten offsets. k.count > 0 keeps a text from sharing with the one before
    // it.
    const bool same = out.linears.size() > 0 && k.count > 0 && out.linears.back().a == m.a &&
                      out.linears.back().b == m.b && out.linears.back().c == m.c &&
                      out.linears.back().d == m.d;
    if (!same) out.linears.push_back({m.a, m.b, m.c, m.d});
    out.glyphs.push_back({pg.glyph, m.e, m.f, static_cast<std::uint32_t>(out.linears.size() - 1)});
    ++k.count;
  }
  out.texts.push_back(k);
}

std::vector<CKeptSet> BuildKeptParts(const CText* table, std::int32_t n, std::int64_t chunk,
                                     const CStyleTable& styles, CGlyphCache& cache) {
  if (table == nullptr || n <= 0) return {};
  chunk = std::max<std::int64_t>(1, chunk);
  // Rounded up: 5000 records in chunks of 2048 make 3 pieces, the last with 904.
  const std::int64_t pieces = (n + chunk - 1) / chunk;
  std::vector<CKeptSet> parts(static_cast<std::size_t>(pieces));
  CThreadPool::Instance().ParallelFor(pieces, [&](std::int64_t p) {
    // Each piece writes only its own part and has its own scratch, so the parts need no lock.
    CKeptSet& part = parts[static_cast<std::size_t>(p)];
    CKeptScratch scratch;
    const std::int64_t begin = p * chunk, end = std::min<std::int64_t>(n, begin + chunk);
    part.texts.reserve(static_cast<std::size_t>(end - begin));
    for (std::int64_t i = begin; i < end; ++i)
      AppendKeptText(table[i], styles, cache, scratch, part);
    part.glyphs.shrink_to_fit();
    part.linears.shrink_to_fit();
  });
  return parts;
}

CTextLayouts& CTextLayouts::Shared() {
  static CTextLayouts layouts;
  return layouts;
}

CTextLayouts::CTextLayouts() : m_owned(std::make_unique<CSnapshot>()) {
  m_current.store(m_owned.get());
}

CTextLayouts::~CTextLayouts() = default;

void CTextLayouts::SetChunkForTesting(std::int64_t records) { g_chunk.store(records); }

void CTextLayouts::Prepare(const CDxf& d) { Prepare(d, CGlyphCache::Shared()); }

void CTextLayouts::Prepare(const CDxf& d, CGlyphCache& cache) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_arrowSize.store(d.arrowSize, std::memory_order_relaxed);
  const std::int32_t n = d.texts != nullptr && d.textCount > 0 ? d.textCount : 0;
  const CSnapshot& now = *m_owned;
  // m_builds > 0 forces the first build, as the initial snapshot could match a drawing without
  // texts and its styles would be missed.
  if (m_builds > 0 && now.generation == d.tablesGeneration && now.table == d.texts &&
      now.count == n)
    return;
  auto next = std::make_unique<CSnapshot>();
  next->styles = CStyleTable(d.styles);
  // The chunk is stored with the snapshot because Find must divide by the size the parts were
  // built with, whatever g_chunk holds by then.
  next->chunk = std::max<std::int64_t>(1, g_chunk.load());
  next->parts = BuildKeptParts(d.texts, n, next->chunk, next->styles, cache);
  next->generation = d.tablesGeneration;
  next->table = d.texts;
  next->count = n;
  m_current.store(next.get(), std::memory_order_release);
  m_previous = std::move(m_owned);
  m_owned = std::move(next);
  ++m_builds;
}

void CTextLayouts::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto empty = std::make_unique<CSnapshot>();
  m_current.store(empty.get(), std::memory_order_release);
  // Unlike Prepare, this frees the old snapshots at once, so nothing obtained from Find or Styles
  // may be in use any more.
  m_previous.reset();
  m_owned = std::move(empty);
  m_arrowSize.store(0.18, std::memory_order_relaxed);
}

std::size_t CTextLayouts::Glyphs() const {
  std::size_t n = 0;
  for (const CKeptSet& p : m_current.load(std::memory_order_acquire)->parts) n += p.glyphs.size();
  return n;
}

std::size_t CTextLayouts::Bytes() const {
  const CSnapshot& s = *m_current.load(std::memory_order_acquire);
  std::size_t n = s.parts.capacity() * sizeof(CKeptSet);
  for (const CKeptSet& p : s.parts) n += p.Bytes();
  return n;
}

const CStyleTable& CTextLayouts::Styles() const {
  return m_current.load(std::memory_order_acquire)->styles;
}

CKeptLookup CTextLayouts::Find(const CText& r) const {
  const CSnapshot& s = *m_current.load(std::memory_order_acquire);
  if (s.table == nullptr || s.count <= 0) return {};
  // std::less orders pointers into different arrays too, which the built-in < does not promise,
  // and r may lie outside the table.
  const std::less<const CText*> before;
  if (before(&r, s.table) || !before(&r, s.table + s.count)) return {};
  const std::int64_t i = &r - s.table;
  const std::size_t part = static_cast<std::size_t>(i / s.chunk);
  const std::size_t at = static_cast<std::size_t>(i % s.chunk);
  if (part >= s.parts.size() || at >= s.parts[part].texts.size()) return {};
  const CKeptSet& set = s.parts[part];
  const CKeptText& k = set.texts[at];
  // Same place and length, or the record changed (or is another drawing's): made anew.
  const bool same = (k.x == r.x || (k.x != k.x && r.x != r.x)) &&
                    (k.y == r.y || (k.y != k.y && r.y != r.y)) &&
                    k.textSize == std::min<std::size_t>(r.Shown().size(), 0xFFFFFFFFu);
  // NaN coordinates match NaN above, since otherwise a record that has one would be refused each
  // time.
  if (!same) return {};
  return {&k, &set};
}

}  // namespace view_text
