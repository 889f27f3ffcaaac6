#pragma once
// The queue of drawing calls, binned by tile. A tile draws every call that may reach it,
// in call order, shifted so that the tile is an image of its own: every rule of the
// primitives depends on differences of coordinates only, and clipping gives exactly the
// pixels a larger image would show, so each pixel is set by the same calls in the same
// order as when drawing at once.
//
// A bin is a run of 32-bit words. Each record starts with a word holding the kind above
// the 24-bit colour. Runs of the calls a paint makes by the thousand are packed: the
// lines of one pen that continue each other (a polyline, a spline) as their points, and
// the markers of one shape and colour as their corners, 8 bytes a call, so the queue is
// written and read in a fraction of the memory and each run is drawn by a tight loop.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/Types.h"
#include "framework/raster/Ellipses.h"
#include "framework/raster/Outline.h"
#include "framework/raster/Surface.h"

namespace raster {
// Tiles of about this many pixels (256 KB) stay in the second-level cache while they
// are drawn.
constexpr int kTileShiftX = 8;  // 256 columns
constexpr int kTileShiftY = 8;  // 256 rows
// A queue this long is drawn at once (16 MB of calls).
constexpr std::size_t kMaxQueuedWords = std::size_t{1} << 22;
}  // namespace raster

class CRasterQueue {
 public:
  using i64 = raster::i64;
  using Surface = raster::Surface;
  using Box = raster::Box;
  using Rays = raster::Rays;

  // Sizes the (empty) queue for an image with tiles of 2^sx x 2^sy pixels; the bins keep
  // the room they had.
  void Reset(i64 width, i64 height, int sx, int sy);

  bool Empty() const { return m_words == 0; }
  bool Full() const { return m_words >= raster::kMaxQueuedWords; }

  void Line(int x0, int y0, int x1, int y1, std::uint32_t pen);
  void Ellipse(int x1, int y1, int x2, int y2, const Box& box, std::uint32_t pen,
               std::uint32_t brush);
  void Arc(int x1, int y1, int x2, int y2, const Box& box, const Rays& rays, std::uint32_t pen);
  // A PolyPolygon's rings (raster/Fill.h), kept once and named in every bin its box
  // meets. False when the queue cannot take it (over 2^31 words of fills): nothing is
  // queued, and the caller draws it at once after the queue, or gives up.
  bool Fill(const CPoint* pts, const int* counts, int n, bool winding, std::uint32_t brush);

  // Draws the queued calls into the image s (the one they were queued for; all black
  // when black is set) tile by tile, each tile in place. The queue is left as it was.
  // The tiles of a long queue are drawn on the thread pool, each alone.
  void RunInPlace(const Surface& s, bool black) const;

  // Draws the queued calls over the image s as RunInPlace would, but in a scratch tile
  // that stays in the cache, and hands each finished tile to done(x0, y0, tile): the
  // pixels of columns x0 .. and rows y0 .. of the image; a tile without calls is handed
  // over as the image's own pixels, or with a null p when all black. Only the tiles that
  // meet columns cx0 .. cx1-1 and rows cy0 .. cy1-1 are drawn; s is left as it was.
  // Tiles may be handed over from several threads at once (never the same one twice).
  using TileDone = std::function<void(i64 x0, i64 y0, const Surface& tile)>;
  void RunOut(const Surface& s, bool black, i64 cx0, i64 cy0, i64 cx1, i64 cy1,
              const TileDone& done) const;

  void Clear();
  // Gives back the room of bins that hold less than half of it (a queue refilled with
  // other calls would otherwise keep the most it ever held in every bin).
  void Trim();
  // Clear, and the bins' memory goes back to the system while they keep their room: the
  // next calls find it again without asking for memory (a page-fault each page), and
  // until then it takes none. Bytes() then counts only what stays in memory.
  void Discard();

  // A kept scene's queue: the colour of each call is an entity number (below 2^24),
  // and a tile is drawn with the entities' colours of the moment. lines[id] colours an
  // entity's lines and arcs (kSkip: left out); markerShown[id] says whether its discs
  // (and any other ellipse) are drawn, in `marker`.
  //
  // With `codes` set, a tile is drawn in codes instead of colours: each pixel takes the
  // code of the last call that sets it, the entity number + 1 for a line or arc and
  // kMarkerCode for a disc (0 where nothing is drawn). The colour of every pixel is then
  // ColourOf(code): the very pixels of drawing in colours, and an entity whose colour
  // changes is redrawn by looking its codes up again.
  struct CPalette {
    const std::uint32_t* lines;
    const std::uint8_t* markerShown;
    std::uint32_t marker;
    bool codes = false;
    std::uint32_t ColourOf(std::uint32_t code) const {
      return code == 0 ? 0 : code == kMarkerCode ? marker : lines[code - 1];
    }
  };
  static constexpr std::uint32_t kSkip = 0xFFFFFFFFu;
  static constexpr std::uint32_t kMaxEntity = 0xFFFFFFu;
  static constexpr std::uint32_t kMarkerCode = 0xFF000000u;
  // Blocks of 16 x 16 pixels of a surface (up to a tile) that something drawn later
  // covers wholly: a line or arc whose pixels all lie in such blocks can be left out,
  // since every pixel it would set is overwritten. The blocks at the right and bottom
  // edges count only their pixels inside the surface.
  struct CCover {
    static constexpr int kShift = 4;
    static constexpr int kMaxBlocks = 16;  // a side of a 256-pixel tile
    i64 w = 0, h = 0;                      // the surface
    std::uint32_t rows[kMaxBlocks] = {};   // per block row, a bit per covered block column
    // Marks the blocks whose pixels of `layer` (w x h, at most a tile) are all non-zero;
    // true when every block is.
    bool Take(const Surface& layer);
    // Whether every pixel of columns ax .. bx and rows ay .. by (either order, in the
    // surface's coordinates, clamped to it) lies in covered blocks.
    bool Covered(i64 ax, i64 ay, i64 bx, i64 by) const {
      if (ax > bx) std::swap(ax, bx);
      if (ay > by) std::swap(ay, by);
      ax = std::max<i64>(ax, 0) >> kShift;
      bx = std::min<i64>(bx, w - 1) >> kShift;
      ay = std::max<i64>(ay, 0) >> kShift;
      by = std::min<i64>(by, h - 1) >> kShift;
      if (ax > bx || ay > by) return true;  // no pixel of the surface
      const std::uint32_t bits = ((std::uint32_t{2} << bx) - 1) & ~((std::uint32_t{1} << ax) - 1);
      for (i64 r = ay; r <= by; ++r)
        if ((rows[r] & bits) != bits) return false;
      return true;
    }
  };

  // Draws the calls of tile (c, r) over `tile`, the pixels of that tile (clipped to the
  // image): nothing else is touched. Several tiles may be drawn at once.
  void DrawTile(const Surface& tile, i64 c, i64 r, const CPalette& palette) const;
  // The same into part of tile (c, r): s holds the image's pixels from column x0 and
  // row y0 on (inside the tile); only they are touched. With a cover (of s), the lines
  // and arcs that lie wholly in its covered blocks are left out.
  void DrawTilePart(const Surface& s, i64 c, i64 r, i64 x0, i64 y0, const CPalette& palette,
                    const CCover* cover = nullptr) const;
  bool TileEmpty(i64 c, i64 r) const { return Bin(c, r).size == 0; }
  i64 Cols() const { return m_cols; }
  i64 Rows() const { return m_rows; }
  // The tile column and row of a pixel, clamped to the image.
  i64 TileCol(i64 x) const { return Col(x); }
  i64 TileRow(i64 y) const { return Row(y); }
  // Bytes the queue holds (its room included).
  std::size_t Bytes() const;

 private:
  // The record kinds, above the 24-bit colour of the first word.
  enum : std::uint32_t {
    kPoly = 0,          // colour, n, x0, y0, then n points: n lines joined end to end
    kSolid = 1u << 24,  // colour, n, shape, then n corners: small one-colour ellipses
    // The same with every point or corner packed into one word (x in the low half, y in
    // the high half, each a 16-bit signed value): the calls of a paint mostly lie near
    // the image, and half the words are half the memory to write and read.
    kPoly16 = 4u << 24,   // colour, n, then n + 1 packed points
    kSolid16 = 5u << 24,  // colour, n, shape, then n packed corners
    kEllipse = 2u << 24,  // pen, brush, the box corners as given
    kArc = 3u << 24,      // pen, rays, the box corners as given
    kFill = 6u << 24,     // brush, the fill's first word in m_fills
    kKindBits = 0xFFu << 24,
    kColourBits = 0xFFFFFFu
  };
  static constexpr std::size_t kNoRun = ~std::size_t{0};

  struct CBin {
    std::vector<std::uint32_t> words;  // its size is the room; `size` words are used
    std::size_t size = 0;
    std::size_t run = kNoRun;  // the count word of the run that may be continued
    std::uint32_t runHead = 0;
    std::int32_t lastX = 0, lastY = 0;  // a line run's last point
    std::uint32_t runShape = 0;

    std::uint32_t* Grow(std::size_t n) {
      if (size + n > words.size()) words.resize(std::max<std::size_t>(2 * words.size(), 256));
      std::uint32_t* p = words.data() + size;
      size += n;
      return p;
    }
    void Clear() {
      size = 0;
      run = kNoRun;
    }
  };

  // Whether a w x h box has a row table; the last size asked is remembered, since the
  // markers all have one.
  bool SolidShape(i64 w, i64 h);

  static std::uint32_t Word(std::int32_t v) { return static_cast<std::uint32_t>(v); }
  static bool Fits16(std::int32_t x, std::int32_t y) {
    return x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767;
  }
  static std::uint32_t Pack(std::int32_t x, std::int32_t y) {
    return (static_cast<std::uint32_t>(x) & 0xFFFFu) | static_cast<std::uint32_t>(y) << 16;
  }
  static std::int32_t Int(std::uint32_t w) { return static_cast<std::int32_t>(w); }

  // The tile column and row of a pixel coordinate, clamped to the image.
  i64 Col(i64 x) const { return std::clamp<i64>(x, 0, m_w - 1) >> m_sx; }
  i64 Row(i64 y) const { return std::clamp<i64>(y, 0, m_h - 1) >> m_sy; }
  i64 ColOf(double x) const {
    return x <= 0                              ? 0
           : x >= static_cast<double>(m_w - 1) ? (m_w - 1) >> m_sx
                                               : static_cast<i64>(x) >> m_sx;
  }
  CBin& Bin(i64 c, i64 r) { return m_bins[static_cast<std::size_t>(r * m_cols + c)]; }
  const CBin& Bin(i64 c, i64 r) const { return m_bins[static_cast<std::size_t>(r * m_cols + c)]; }

  bool Visible(const Box& b) const { return b.r > 0 && b.l < m_w && b.b > 0 && b.t < m_h; }

  void AddLine(CBin& bin, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
               std::uint32_t pen);
  void AddSolid(CBin& bin, std::int32_t l, std::int32_t t, std::uint32_t shape,
                std::uint32_t colour);
  void AddBox(const std::uint32_t (&rec)[6], const Box& box);
  // fn(c, r) for the tiles of columns c0 .. c1-1 and rows r0 .. r1-1, in parallel when
  // the queue is long.
  void ForTiles(i64 c0, i64 r0, i64 c1, i64 r1, const std::function<void(i64 c, i64 r)>& fn) const;
  void DrawBin(const Surface& tile, i64 x0, i64 y0, const std::uint32_t* w,
               const std::uint32_t* end) const;
  template <class Colours>
  void DrawRecords(const Surface& tile, i64 x0, i64 y0, const std::uint32_t* w,
                   const std::uint32_t* end, const Colours& colours,
                   const CCover* cover = nullptr) const;

  i64 m_solidW = 0, m_solidH = 0;
  bool m_solidOk = false;
  std::uint32_t m_solidIndex = 0;
  i64 m_w = 0, m_h = 0, m_cols = 1, m_rows = 1;
  int m_sx = 0, m_sy = 0;
  std::size_t m_words = 0;   // words queued
  bool m_discarded = false;  // the bins' room is not in memory (Discard)
  std::vector<Rays> m_rays;
  std::vector<std::uint32_t> m_fills;  // per fill: mode, n, n counts, the points' x, y
  std::vector<CBin> m_bins;  // per tile, the calls that may reach it
};

namespace raster {
// A paint makes a new off-screen device each time; the queue's memory (megabytes for a
// large drawing) passes from one to the next instead of being grown and faulted in again.
// The spare of this thread, or a new queue (null when out of memory).
CRasterQueue* TakeQueue();
// Hands a queue that is no longer needed to the next device.
void DropQueue(std::unique_ptr<CRasterQueue>& queue);
}  // namespace raster
