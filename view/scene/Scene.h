#pragma once
// What a paint derives from the drawing and the view, kept for the next paints: per
// entity its layer pen, whether it is drawn white and whether its markers show, and
// its pixel-space calls and marker discs binned by 256 x 256 tile. The calls come from
// the very emitters of the plain paint (view/EntityCalls.h), so a tile replayed from
// the scene gets the pixels the plain paint gives it.
//
// The entities are emitted in parallel chunks, each into tile bins of its own; a tile
// is drawn by replaying every chunk's calls for it in chunk order, then every chunk's
// markers: the order of the plain paint, whatever the number of chunks or threads.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/RasterDC.h"
#include "framework/raster/Surface.h"
#include "framework/raster/TileQueue.h"
#include "view/EntityCalls.h"
#include "view/PaintOptions.h"
#include "view/Palette.h"
#include "view/scene/ChunkBalance.h"
#include "view/scene/SceneRecords.h"

namespace view_detail {

class CScene {
 public:
  // The paint's pen colours (0x00RRGGBB as the raster device stores them).
  static std::uint32_t LayerColour(int layerPen);  // 0 .. 7: layer colour index - 1
  static constexpr std::uint32_t kWhite = CRasterDevice::ToRgb(palette::kWhite);
  static constexpr std::uint32_t kMarkerYellow = CRasterDevice::ToRgb(palette::kMarkerYellow);

  // Emits every entity of the records for a w x h image with the mapping; false when
  // the scene cannot hold this paint (more than 2^24 entities, out of memory, or an
  // emitter that draws from a position another entity left). Hidden layers are left
  // out; with MarkerMode::None no marker is kept.
  bool Build(const CSceneRecords& records, const CViewMapping& map, int w, int h, MarkerMode mode,
             const CLayerVisibility& layers);

  std::int64_t Entities() const { return static_cast<std::int64_t>(m_pen.size()); }
  raster::i64 Cols() const { return m_cols; }
  raster::i64 Rows() const { return m_rows; }

  // An entity's look from its flags; true when it changed (the tiles it reaches are
  // then to be drawn again: MarkTiles).
  bool Update(std::int64_t id, BYTE hover, BYTE selected);
  // The pixels an entity's calls and markers may set: columns l .. r, rows t .. b of
  // the image (l > r: none).
  struct PixelBox {
    std::int16_t l, t, r, b;
  };
  PixelBox Extent(std::int64_t id) const { return m_extent[static_cast<std::size_t>(id)]; }

  // Draws the pixels of s, the image's from column x0 and row y0 on, lying inside one
  // tile, from black: every call of the tile in paint order, clipped to s. Parts may be
  // drawn at once on several threads. With codes, the pixels take the palette's codes
  // (CRasterQueue::CPalette) instead of colours; Palette().ColourOf gives their colours
  // of the moment.
  void DrawPart(const raster::Surface& s, raster::i64 x0, raster::i64 y0, bool codes = false) const;
  CRasterQueue::CPalette Palette() const {
    return CRasterQueue::CPalette{m_colour.data(), m_markerShown.data(), kMarkerYellow};
  }
  // Whether an entity's markers are drawn: when Update changes it, the pixels its discs
  // cover need drawing again, not only a new colour.
  bool MarkersShown(std::int64_t id) const {
    return m_markerShown[static_cast<std::size_t>(id)] != 0;
  }

  // Bytes kept (the bins' room included).
  std::size_t Bytes() const;
  // Lets go of the calls and markers (DrawPart then draws nothing; the next Build makes
  // them again): kept codes need them only where markers come and go.
  void ReleaseCalls();
  bool HasCalls() const { return !m_chunks.empty() && !m_released; }

  // Calls of an entity in another layer's pen (a reference's entities on other layers)
  // go under a number of their own, a slot, coloured with the entity: white when it is,
  // else that layer's colour.
  struct PenSlot {
    std::uint32_t entity;
    std::uint32_t slot;
    std::int32_t pen;  // layer colour index 1 .. 8
    palette::FillTone tone = palette::FillTone::Pen;  // a fill's, in a tone of the pen
  };
  // A slot's colour, with its entity drawn white or not.
  static std::uint32_t SlotColour(const PenSlot& ps, bool white);

 private:
  struct Chunk {
    std::unique_ptr<CRasterQueue> calls;
    std::unique_ptr<CRasterQueue> markers;
    bool orderless = false;  // a LineTo before any MoveTo of the chunk
    std::vector<PenSlot> slots;
  };
  static constexpr std::uint8_t kHidden = 0xFF;

  MarkerMode m_mode = MarkerMode::All;
  raster::i64 m_cols = 0, m_rows = 0;
  std::vector<Chunk> m_chunks;
  std::vector<std::uint8_t> m_pen;          // layer pen 0 .. 7, kHidden
  std::vector<std::uint32_t> m_colour;      // the pen drawn with, or kSkip when hidden
  std::vector<std::uint8_t> m_markerShown;  // 1: the entity's markers are drawn
  std::vector<PixelBox> m_extent;
  std::vector<PenSlot> m_slots;  // by entity
  CChunkBalance m_balance;       // where the next build cuts its chunks
  bool m_released = false;       // ReleaseCalls
};

}  // namespace view_detail
