#pragma once
// The window's paint with retained work. While the drawing, the view state, the client
// size and the paint options stay the same, the scene (view/scene/Scene.h), the codes of
// the last frame (per pixel, which entity's call or which marker set it last) and the
// frame itself are kept:
// - a paint where only flags changed gives the pixels that the changed entities may
//   reach the colours of their codes again; where an entity's markers came or went
//   (markers on hovered and selected entities only), it draws those pixels again from
//   black by replaying the tile's calls in paint order;
// - a paint where only the band moved puts back the rows and columns of the old band
//   from the codes and draws the axes and the new band;
// - a paint that changes nothing is one copy of the last frame;
// - anything else (a load, a resize, any change of scale or offsets, of the marker mode
//   or of the hidden layers) builds the scene anew on every core.
// Every frame therefore has the pixels of a fresh paint. Flag changes reach the scene
// through the view's pick tests (Changed, AllChanged), the only code that writes them.
//
// Memory. Where markers never come or go (shown for every entity or for none) the codes
// answer every change of flags, so the scene's calls are let go at the first paint that
// is not a new view: their pages go back to the system, and between paints the kept
// work is the codes, the frame and a few bytes an entity. While new views follow one
// another (a drag, turns of the wheel) the calls' memory stays, so each new scene refills
// it without asking the system for pages again.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/DC.h"
#include "view/PaintOptions.h"
#include "view/scene/Scene.h"

namespace view_detail {

class CRetainedPaint {
 public:
  // Where markers never come or go (All, None), a scene whose calls and bins hold more
  // than this many bytes lets go of its calls right after a new view: between paints a
  // large drawing's view then keeps only the codes, the frames and about 20 bytes an
  // entity. A smaller scene keeps them through a run of new views (a drag, a turn of the
  // wheel), which then refill them without asking for memory again (1-2 ms a view at
  // 100k entities), and lets go of them at the first paint that is no new view.
  static constexpr std::size_t kKeepCallsBytes = std::size_t{64} << 20;
  // Tests: another bound (0: every scene lets go at once; SIZE_MAX: every scene keeps its
  // calls through a run of new views); ResetKeepCallsBytesForTesting restores the default.
  static void SetKeepCallsBytesForTesting(std::size_t bytes);
  static void ResetKeepCallsBytesForTesting();

  // What the kept work was made from.
  struct Key {
    std::uint64_t generation = ~std::uint64_t{0};
    const void* tables[13] = {};
    std::int32_t counts[13] = {};
    const void* blocks = nullptr;
    std::size_t blockCount = 0;
    double scale = 0;
    std::int32_t offX = 0, offY = 0, w = 0, h = 0;
    MarkerMode mode = MarkerMode::All;
    std::set<std::string, std::less<>> hidden;
    std::set<std::string, std::less<>> off;
    PaintStyle style = PaintStyle::Workshop;
    bool lineweights = false;
    bool operator==(const Key&) const = default;
  };
  // What is drawn over the entities and markers.
  struct Overlay {
    bool banding = false;
    CPoint start, end;
    bool operator==(const Overlay& o) const {
      return banding == o.banding && start.x == o.start.x && start.y == o.start.y &&
             end.x == o.end.x && end.y == o.end.y;
    }
  };

  // Paints the frame for key and overlay into target at (left, top); false when the
  // retained work cannot serve this paint (the caller then paints plainly).
  bool Paint(const Key& key, const Overlay& overlay, CDC* target, int left, int top);

  // An entity's flags may have changed (its number in the paint's order), or anyone's.
  void Changed(std::uint32_t id) {
    if (!m_valid || m_allChanged) return;
    if (m_changed.size() >= kMaxChanges) {
      m_allChanged = true;
      m_changed.clear();
      return;
    }
    m_changed.push_back(id);
  }
  void AllChanged() {
    m_allChanged = true;
    m_changed.clear();
  }
  void Invalidate() { m_valid = false; }

  // Bytes kept: the scene and the two frames.
  std::size_t Bytes() const;
  // Pixels drawn again by the last paint (all of them for a new scene).
  std::int64_t LastPixelsDrawn() const { return m_lastPixels; }

 private:
  static constexpr std::size_t kMaxChanges = std::size_t{1} << 16;

  // A rectangle of the image inside one tile: columns l .. r-1, rows t .. b-1.
  struct Part {
    raster::i64 l, t, r, b;
  };
  // Rows of the bands that a new scene's tiles are cut into, and the fewest rows of a
  // band of a change's rectangle.
  static constexpr raster::i64 kRebuildRows = 128;
  static constexpr raster::i64 kChangeRows = 16;
  static constexpr raster::i64 kColourRows = 64;

  bool Rebuild(const Key& key);
  // Draws the parts' codes and colours.
  void DrawParts(const std::vector<Part>& parts);
  // Gives the parts the colours of their codes.
  void ColourParts(const std::vector<Part>& parts);
  // The parts, per tile, that the entities' calls and markers may reach, in bands of at
  // least minRows rows.
  void MarkDirty(const std::vector<std::int64_t>& ids, raster::i64 minRows,
                 std::vector<Part>& parts);
  static void AddParts(raster::i64 l, raster::i64 t, raster::i64 r, raster::i64 b, raster::i64 rows,
                       std::vector<Part>& parts);
  void DrawOverlay(const Key& key, const Overlay& overlay);
  void RestoreBand(const Overlay& old);

  bool m_valid = false;
  Key m_key;
  Overlay m_overlay;
  CScene m_scene;
  // Per pixel, the code of the call that set it last among the entities and markers
  // (CRasterQueue::CPalette): the entities' image in the colours of the moment.
  std::vector<std::uint32_t> m_codes;
  std::vector<std::uint32_t> m_frame;  // with the axes and the band
  bool m_allChanged = false;
  std::vector<std::uint32_t> m_changed;
  std::vector<Part> m_dirty;  // per tile
  std::int64_t m_lastPixels = 0;
};

}  // namespace view_detail
