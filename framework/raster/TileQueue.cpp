#include "framework/raster/TileQueue.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>

#include "framework/ThreadPool.h"
#include "framework/raster/Fill.h"
#include "framework/raster/Lines.h"
#include "framework/raster/Markers.h"

using namespace raster;

// Sizes the (empty) queue for an image with tiles of 2^sx x 2^sy pixels; the bins keep
// the room they had.
void CRasterQueue::Reset(i64 width, i64 height, int sx, int sy) {
  Clear();
  m_w = width;
  m_h = height;
  m_sx = sx;
  m_sy = sy;
  m_cols = ((width - 1) >> sx) + 1;
  m_rows = ((height - 1) >> sy) + 1;
  m_bins.resize(static_cast<std::size_t>(m_cols * m_rows));
}

void CRasterQueue::Line(int x0, int y0, int x1, int y1, std::uint32_t pen) {
  // What cannot set a pixel is left out (LineClipped would find nothing).
  if ((x0 < 0 && x1 < 0) || (x0 >= m_w && x1 >= m_w) || (y0 < 0 && y1 < 0) ||
      (y0 >= m_h && y1 >= m_h) || (x0 == x1 && y0 == y1))
    return;
  const i64 c0 = Col(i64{std::min(x0, x1)}), c1 = Col(i64{std::max(x0, x1)});
  const i64 r0 = Row(i64{std::min(y0, y1)}), r1 = Row(i64{std::max(y0, y1)});
  if (c0 == c1 && r0 == r1) return AddLine(Bin(c0, r0), x0, y0, x1, y1, pen);
  if (r0 == r1 || c0 == c1) {
    for (i64 r = r0; r <= r1; ++r)
      for (i64 c = c0; c <= c1; ++c) AddLine(Bin(c, r), x0, y0, x1, y1, pen);
    return;
  }
  // Over several rows and columns of tiles: per row of tiles, only the columns near
  // the line's course (a generous margin: a tile it misses just finds nothing).
  const double fx0 = x0, fy0 = y0;
  const double slope = static_cast<double>(i64{x1} - x0) / static_cast<double>(i64{y1} - y0);
  const double lo = std::min(x0, x1), hi = std::max(x0, x1);
  for (i64 r = r0; r <= r1; ++r) {
    const double ya = static_cast<double>(r << m_sy) - 2.0;
    const double yb = static_cast<double>((r + 1) << m_sy) + 1.0;
    double xa = fx0 + (ya - fy0) * slope, xb = fx0 + (yb - fy0) * slope;
    if (xa > xb) std::swap(xa, xb);
    xa = std::max(xa - 2.0, lo);
    xb = std::min(xb + 2.0, hi);
    for (i64 c = std::max(c0, ColOf(xa)); c <= std::min(c1, ColOf(xb)); ++c)
      AddLine(Bin(c, r), x0, y0, x1, y1, pen);
  }
}

void CRasterQueue::Ellipse(int x1, int y1, int x2, int y2, const Box& box, std::uint32_t pen,
                           std::uint32_t brush) {
  if (!Visible(box)) return;
  const i64 w = box.r - box.l, h = box.b - box.t;
  if (pen == brush && w <= kSmall && h <= kSmall && SolidShape(w, h)) {
    // A marker: its row table is looked up now, so the tile only stamps it.
    const auto l = static_cast<std::int32_t>(box.l), t = static_cast<std::int32_t>(box.t);
    const i64 c0 = Col(box.l), c1 = Col(box.r - 1), r0 = Row(box.t), r1 = Row(box.b - 1);
    if (c0 == c1 && r0 == r1) return AddSolid(Bin(c0, r0), l, t, m_solidIndex, pen);
    for (i64 r = r0; r <= r1; ++r)
      for (i64 c = c0; c <= c1; ++c) AddSolid(Bin(c, r), l, t, m_solidIndex, pen);
    return;
  }
  const std::uint32_t rec[6] = {kEllipse | pen, brush, Word(x1), Word(y1), Word(x2), Word(y2)};
  AddBox(rec, box);
}

void CRasterQueue::Arc(int x1, int y1, int x2, int y2, const Box& box, const Rays& rays,
                       std::uint32_t pen) {
  if (!Visible(box)) return;
  const auto index = static_cast<std::uint32_t>(m_rays.size());
  m_rays.push_back(rays);
  const std::uint32_t rec[6] = {kArc | pen, index, Word(x1), Word(y1), Word(x2), Word(y2)};
  AddBox(rec, box);
}

// Draws the queued calls into the image s (the one they were queued for; all black
// when black is set) tile by tile, each tile in place. The queue is left as it was.
namespace {
// Below this many queued words a frame is drawn on the calling thread: waking the pool
// would cost more than the drawing.
constexpr std::size_t kParallelWords = std::size_t{1} << 14;

// The scratch tile of the thread drawing it.
std::uint32_t* ScratchTile(std::size_t pixels) {
  static thread_local std::vector<std::uint32_t> scratch;
  if (scratch.size() < pixels) scratch.resize(pixels);
  return scratch.data();
}
}  // namespace

void CRasterQueue::ForTiles(i64 c0, i64 r0, i64 c1, i64 r1,
                            const std::function<void(i64 c, i64 r)>& fn) const {
  if (c0 >= c1 || r0 >= r1) return;
  const i64 cols = c1 - c0, n = cols * (r1 - r0);
  // Each tile is drawn alone, its calls in call order, into pixels of its own: the
  // threads never touch the same pixel, so the image does not depend on their number.
  auto one = [&](std::int64_t k) { fn(c0 + k % cols, r0 + k / cols); };
  if (n == 1 || m_words < kParallelWords) {
    for (i64 k = 0; k < n; ++k) one(k);
    return;
  }
  CThreadPool::Instance().ParallelFor(n, one);
}

bool CRasterQueue::Fill(const CPoint* pts, const int* counts, int n, bool winding,
                        std::uint32_t brush) {
  std::size_t points = 0;
  i64 l = 0, t = 0, r = 0, b = 0;
  bool any = false;
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < counts[k]; ++i) {
      const CPoint& p = pts[points + static_cast<std::size_t>(i)];
      if (!any) {
        l = r = p.x;
        t = b = p.y;
        any = true;
      }
      l = std::min<i64>(l, p.x), r = std::max<i64>(r, p.x);
      t = std::min<i64>(t, p.y), b = std::max<i64>(b, p.y);
    }
    points += static_cast<std::size_t>(counts[k]);
  }
  // The pixels it can set: centres inside [l, r) x [t, b).
  if (!any || r <= l || b <= t || r <= 0 || l >= m_w || b <= 0 || t >= m_h) return true;
  const std::size_t words = 2 + static_cast<std::size_t>(n) + 2 * points;
  if (m_fills.size() + words > (std::size_t{1} << 31)) return false;
  const auto first = static_cast<std::uint32_t>(m_fills.size());
  m_fills.reserve(m_fills.size() + words);
  m_fills.push_back(winding ? 2 : 1);
  m_fills.push_back(static_cast<std::uint32_t>(n));
  for (int k = 0; k < n; ++k) m_fills.push_back(static_cast<std::uint32_t>(counts[k]));
  for (std::size_t i = 0; i < points; ++i) {
    m_fills.push_back(Word(pts[i].x));
    m_fills.push_back(Word(pts[i].y));
  }
  m_words += words;
  const i64 c0 = Col(l), c1 = Col(r - 1), r0 = Row(t), r1 = Row(b - 1);
  for (i64 row = r0; row <= r1; ++row)
    for (i64 c = c0; c <= c1; ++c) {
      CBin& bin = Bin(c, row);
      std::uint32_t* p = bin.Grow(2);
      p[0] = kFill | brush;
      p[1] = first;
      bin.run = kNoRun;
      m_words += 2;
    }
  return true;
}

void CRasterQueue::RunInPlace(const Surface& s, bool black) const {
  ForTiles(0, 0, m_cols, m_rows, [&](i64 c, i64 r) {
    const i64 x0 = c << m_sx, y0 = r << m_sy;
    const Surface tile{s.p + y0 * s.stride + x0, std::min(m_w - x0, i64{1} << m_sx),
                       std::min(m_h - y0, i64{1} << m_sy), s.stride};
    if (black)
      for (i64 y = 0; y < tile.h; ++y)
        std::memset(tile.p + y * tile.stride, 0, static_cast<std::size_t>(tile.w) * sizeof *s.p);
    const CBin& bin = Bin(c, r);
    DrawBin(tile, x0, y0, bin.words.data(), bin.words.data() + bin.size);
  });
}

void CRasterQueue::RunOut(const Surface& s, bool black, i64 cx0, i64 cy0, i64 cx1, i64 cy1,
                          const TileDone& done) const {
  const i64 tw = i64{1} << m_sx, th = i64{1} << m_sy;
  const i64 c0 = std::max<i64>(cx0, 0) >> m_sx, r0 = std::max<i64>(cy0, 0) >> m_sy;
  i64 c1 = c0, r1 = r0;
  while (c1 < m_cols && (c1 << m_sx) < cx1) ++c1;
  while (r1 < m_rows && (r1 << m_sy) < cy1) ++r1;
  ForTiles(c0, r0, c1, r1, [&](i64 c, i64 r) {
    const i64 x0 = c << m_sx, y0 = r << m_sy;
    const i64 w = std::min(m_w - x0, tw), h = std::min(m_h - y0, th);
    const CBin& bin = Bin(c, r);
    if (bin.size == 0) {
      done(x0, y0, Surface{black ? nullptr : s.p + y0 * s.stride + x0, w, h, s.stride});
      return;
    }
    const Surface tile{ScratchTile(static_cast<std::size_t>(tw * th)), w, h,
                       static_cast<std::ptrdiff_t>(tw)};
    const std::size_t rowBytes = static_cast<std::size_t>(w) * sizeof *s.p;
    for (i64 y = 0; y < h; ++y) {
      if (black)
        std::memset(tile.p + y * tile.stride, 0, rowBytes);
      else
        std::memcpy(tile.p + y * tile.stride, s.p + (y0 + y) * s.stride + x0, rowBytes);
    }
    DrawBin(tile, x0, y0, bin.words.data(), bin.words.data() + bin.size);
    done(x0, y0, tile);
  });
}

void CRasterQueue::Clear() {
  for (auto& bin : m_bins) bin.Clear();
  m_words = 0;
  m_rays.clear();
  m_fills.clear();
  m_discarded = false;
}

namespace {
// Blocks of bins from this size on keep their room when discarded.
constexpr std::size_t kKeepRoomBytes = 64 * 1024;
}  // namespace

void CRasterQueue::Discard() {
  Clear();
  m_discarded = true;
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // The whole pages inside a block: only its own values live there.
  auto discard = [page](const void* p, std::size_t bytes) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t from = (a + page - 1) / page * page, to = (a + bytes) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  };
  for (CBin& bin : m_bins) {
    // A small block is freed (asked for again it costs little); a large one keeps its
    // room but not its pages.
    if (bin.words.size() * sizeof(std::uint32_t) < kKeepRoomBytes)
      std::vector<std::uint32_t>().swap(bin.words);
    else
      discard(bin.words.data(), bin.words.size() * sizeof(std::uint32_t));
  }
  discard(m_rays.data(), m_rays.capacity() * sizeof(Rays));
  discard(m_fills.data(), m_fills.capacity() * sizeof(std::uint32_t));
}

void CRasterQueue::Trim() {
  for (CBin& bin : m_bins)
    if (bin.words.size() > 2 * bin.size + 256) {
      bin.words.resize(std::max<std::size_t>(bin.size, 256));
      bin.words.shrink_to_fit();
    }
}

bool CRasterQueue::SolidShape(i64 w, i64 h) {
  if (w != m_solidW || h != m_solidH) {
    m_solidW = w;
    m_solidH = h;
    m_solidOk = Small(static_cast<int>(w), static_cast<int>(h)).ok;
    m_solidIndex = static_cast<std::uint32_t>(SmallIndex(static_cast<int>(w), static_cast<int>(h)));
  }
  return m_solidOk;
}

void CRasterQueue::AddLine(CBin& bin, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                           std::int32_t y1, std::uint32_t pen) {
  const bool packed = Fits16(x0, y0) && Fits16(x1, y1);
  const std::uint32_t head = (packed ? kPoly16 : kPoly) | pen;
  if (bin.run != kNoRun && bin.runHead == head && bin.lastX == x0 && bin.lastY == y0) {
    // The line goes on from the run's last point: one more point.
    if (packed) {
      *bin.Grow(1) = Pack(x1, y1);
      m_words += 1;
    } else {
      std::uint32_t* p = bin.Grow(2);
      p[0] = Word(x1);
      p[1] = Word(y1);
      m_words += 2;
    }
    ++bin.words[bin.run];
  } else if (packed) {
    std::uint32_t* p = bin.Grow(4);
    p[0] = head;
    p[1] = 1;
    p[2] = Pack(x0, y0);
    p[3] = Pack(x1, y1);
    bin.run = static_cast<std::size_t>(p + 1 - bin.words.data());
    bin.runHead = head;
    m_words += 4;
  } else {
    std::uint32_t* p = bin.Grow(6);
    p[0] = head;
    p[1] = 1;
    p[2] = Word(x0);
    p[3] = Word(y0);
    p[4] = Word(x1);
    p[5] = Word(y1);
    bin.run = static_cast<std::size_t>(p + 1 - bin.words.data());
    bin.runHead = head;
    m_words += 6;
  }
  bin.lastX = x1;
  bin.lastY = y1;
}

void CRasterQueue::AddSolid(CBin& bin, std::int32_t l, std::int32_t t, std::uint32_t shape,
                            std::uint32_t colour) {
  const bool packed = Fits16(l, t);
  const std::uint32_t head = (packed ? kSolid16 : kSolid) | colour;
  if (bin.run != kNoRun && bin.runHead == head && bin.runShape == shape) {
    if (packed) {
      *bin.Grow(1) = Pack(l, t);
      m_words += 1;
    } else {
      std::uint32_t* p = bin.Grow(2);
      p[0] = Word(l);
      p[1] = Word(t);
      m_words += 2;
    }
    ++bin.words[bin.run];
    return;
  }
  std::uint32_t* p = bin.Grow(packed ? 4 : 5);
  p[0] = head;
  p[1] = 1;
  p[2] = shape;
  if (packed) {
    p[3] = Pack(l, t);
  } else {
    p[3] = Word(l);
    p[4] = Word(t);
  }
  bin.run = static_cast<std::size_t>(p + 1 - bin.words.data());
  bin.runHead = head;
  bin.runShape = shape;
  m_words += packed ? 4 : 5;
}

void CRasterQueue::AddBox(const std::uint32_t (&rec)[6], const Box& box) {
  const i64 c0 = Col(box.l), c1 = Col(box.r - 1), r0 = Row(box.t), r1 = Row(box.b - 1);
  for (i64 r = r0; r <= r1; ++r)
    for (i64 c = c0; c <= c1; ++c) {
      CBin& bin = Bin(c, r);
      std::memcpy(bin.Grow(6), rec, sizeof rec);
      bin.run = kNoRun;
      m_words += 6;
    }
}

namespace {
// Both ends beyond one edge of the tile: the line sets none of its pixels. A part of a
// tile drawn again meets many such lines, cheaper left out here than clipped.
inline bool Outside(const raster::Surface& s, raster::i64 x0, raster::i64 y0, raster::i64 x1,
                    raster::i64 y1) {
  return (x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= s.w && x1 >= s.w) ||
         (y0 >= s.h && y1 >= s.h);
}

// The low 16 bits of a packed word as a signed value.
inline raster::i64 Unpack16(std::uint32_t w) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(w & 0xFFFFu));
}

// The device's colours: the record's own.
struct OwnColours {
  std::uint32_t Line(std::uint32_t c) const { return c; }
  std::uint32_t Marker(std::uint32_t c) const { return c; }
};
// A kept scene's: the record's colour field is an entity, looked up per record.
struct PaletteColours {
  const CRasterQueue::CPalette& p;
  std::uint32_t Line(std::uint32_t id) const { return p.lines[id]; }
  std::uint32_t Marker(std::uint32_t id) const {
    return p.markerShown[id] != 0 ? p.marker : CRasterQueue::kSkip;
  }
};
// The same in codes: the entity number + 1, or the disc code.
struct PaletteCodes {
  const CRasterQueue::CPalette& p;
  std::uint32_t Line(std::uint32_t id) const {
    return p.lines[id] == CRasterQueue::kSkip ? CRasterQueue::kSkip : id + 1;
  }
  std::uint32_t Marker(std::uint32_t id) const {
    return p.markerShown[id] != 0 ? CRasterQueue::kMarkerCode : CRasterQueue::kSkip;
  }
};
}  // namespace

bool CRasterQueue::CCover::Take(const Surface& layer) {
  w = layer.w;
  h = layer.h;
  const i64 bw = (w + (1 << kShift) - 1) >> kShift, bh = (h + (1 << kShift) - 1) >> kShift;
  bool all = true;
  for (i64 br = 0; br < bh; ++br) {
    // A column of blocks is covered while every row of it has no zero pixel.
    std::uint32_t bits = (std::uint32_t{1} << bw) - 1;
    const i64 y1 = std::min(h, (br + 1) << kShift);
    for (i64 y = br << kShift; y < y1 && bits != 0; ++y) {
      const std::uint32_t* row = layer.p + y * layer.stride;
      for (i64 b = 0; b < bw; ++b) {
        if (!(bits >> b & 1)) continue;
        const i64 xa = b << kShift, xb = std::min(w, (b + 1) << kShift);
        std::uint32_t zero = 0;
        for (i64 x = xa; x < xb; ++x) zero |= row[x] == 0;
        if (zero) bits &= ~(std::uint32_t{1} << b);
      }
    }
    rows[br] = bits;
    all = all && bits == (std::uint32_t{1} << bw) - 1;
  }
  for (i64 br = bh; br < kMaxBlocks; ++br) rows[br] = 0;
  return all;
}

template <class Colours>
void CRasterQueue::DrawRecords(const Surface& tile, i64 x0, i64 y0, const std::uint32_t* w,
                               const std::uint32_t* end, const Colours& colours,
                               const CCover* cover) const {
  auto hidden = [cover](i64 ax, i64 ay, i64 bx, i64 by) {
    return cover != nullptr && cover->Covered(ax, ay, bx, by);
  };
  while (w < end) {
    const std::uint32_t field = w[0] & kColourBits, kind = w[0] & kKindBits;
    if (kind == kPoly) {
      const std::uint32_t n = w[1];
      const std::uint32_t colour = colours.Line(field);
      if (colour != kSkip) {
        const std::uint32_t* p = w + 2;
        i64 px = Int(p[0]) - x0, py = Int(p[1]) - y0;
        for (std::uint32_t i = 1; i <= n; ++i) {
          const i64 qx = Int(p[2 * i]) - x0, qy = Int(p[2 * i + 1]) - y0;
          if (!Outside(tile, px, py, qx, qy) && !hidden(px, py, qx, qy))
            DrawLine(tile, px, py, qx, qy, colour);
          px = qx;
          py = qy;
        }
      }
      w += 4 + 2 * std::size_t{n};
    } else if (kind == kPoly16) {
      const std::uint32_t n = w[1];
      const std::uint32_t colour = colours.Line(field);
      if (colour != kSkip) {
        const std::uint32_t* p = w + 2;
        i64 px = Unpack16(p[0]) - x0, py = Unpack16(p[0] >> 16) - y0;
        for (std::uint32_t i = 1; i <= n; ++i) {
          const i64 qx = Unpack16(p[i]) - x0, qy = Unpack16(p[i] >> 16) - y0;
          if (!Outside(tile, px, py, qx, qy) && !hidden(px, py, qx, qy))
            DrawLine(tile, px, py, qx, qy, colour);
          px = qx;
          py = qy;
        }
      }
      w += 3 + std::size_t{n};
    } else if (kind == kSolid || kind == kSolid16) {
      const std::uint32_t n = w[1];
      const std::uint32_t colour = colours.Marker(field);
      if (colour != kSkip)
        DrawSolidRun(tile, x0, y0, static_cast<int>(w[2]), colour, w + 3, n, kind == kSolid16);
      w += 3 + (kind == kSolid16 ? 1 : 2) * std::size_t{n};
    } else if (kind == kFill) {
      const std::uint32_t colour = colours.Line(field);
      if (colour != kSkip) DrawFillWords(tile, x0, y0, m_fills.data() + w[1], colour);
      w += 2;
    } else {
      Box box = MakeBox(Int(w[2]), Int(w[3]), Int(w[4]), Int(w[5]));
      box.l -= x0;
      box.r -= x0;
      box.t -= y0;
      box.b -= y0;
      if (kind == kEllipse) {
        const std::uint32_t pen = colours.Marker(field);
        if (pen != kSkip) DrawEllipse(tile, box, pen, colours.Marker(w[1]));
      } else {
        const std::uint32_t pen = colours.Line(field);
        if (pen != kSkip && !hidden(box.l, box.t, box.r - 1, box.b - 1))
          DrawArc(tile, box, m_rays[w[1]], pen);
      }
      w += 6;
    }
  }
}

void CRasterQueue::DrawBin(const Surface& tile, i64 x0, i64 y0, const std::uint32_t* w,
                           const std::uint32_t* end) const {
  DrawRecords(tile, x0, y0, w, end, OwnColours{});
}

void CRasterQueue::DrawTile(const Surface& tile, i64 c, i64 r, const CPalette& palette) const {
  DrawTilePart(tile, c, r, c << m_sx, r << m_sy, palette);
}

void CRasterQueue::DrawTilePart(const Surface& s, i64 c, i64 r, i64 x0, i64 y0,
                                const CPalette& palette, const CCover* cover) const {
  const CBin& bin = Bin(c, r);
  if (palette.codes)
    DrawRecords(s, x0, y0, bin.words.data(), bin.words.data() + bin.size, PaletteCodes{palette},
                cover);
  else
    DrawRecords(s, x0, y0, bin.words.data(), bin.words.data() + bin.size, PaletteColours{palette},
                cover);
}

std::size_t CRasterQueue::Bytes() const {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t rays = m_rays.capacity() * sizeof(Rays);
  const std::size_t fills = m_fills.capacity() * sizeof(std::uint32_t);
  std::size_t n =
      (m_discarded ? std::min(rays, 2 * page) + std::min(fills, 2 * page) : rays + fills) +
      m_bins.capacity() * sizeof(CBin);
  for (const CBin& bin : m_bins) {
    const std::size_t room = bin.words.capacity() * sizeof(std::uint32_t);
    // Discarded, a block keeps in memory at most the two pages it shares at its ends.
    n += m_discarded ? std::min(room, 2 * page) : room;
  }
  return n;
}

namespace raster {
namespace {
// Reachable through the thread's slot, it is no leak.
CRasterQueue*& SpareQueue() {
  static thread_local CRasterQueue* spare = nullptr;
  return spare;
}
}  // namespace

CRasterQueue* TakeQueue() {
  CRasterQueue*& spare = SpareQueue();
  CRasterQueue* q = spare ? spare : new (std::nothrow) CRasterQueue();
  spare = nullptr;
  return q;
}

void DropQueue(std::unique_ptr<CRasterQueue>& queue) {
  if (!queue) return;
  queue->Clear();
  CRasterQueue*& spare = SpareQueue();
  if (!spare)
    spare = queue.release();
  else
    queue.reset();
}
}  // namespace raster
