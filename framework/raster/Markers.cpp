#include "framework/raster/Markers.h"

#include <cstring>
#include <memory>

namespace raster {
namespace {

void BuildSmall(SmallShape& shape, int w, int h) {
  shape.built = true;
  shape.ok = false;
  std::uint32_t scratch[kSmall * kSmall] = {};
  const Surface s{scratch, kSmall, kSmall, kSmall};
  const Geo g = MakeGeo(MakeBox(0, 0, w, h));
  constexpr std::uint32_t kPen = 1, kBrush = 2;
  FillInside(s, g, kBrush);
  WalkOutline<false>(g, s.w, s.h, Plot<false, NoSector>{s, kPen, NoSector{}});
  for (int y = 0; y < kSmall; ++y) {
    const std::uint32_t* row = scratch + y * kSmall;
    int x0 = -1, x1 = -2, b0 = 0, b1 = -1;
    for (int x = 0; x < kSmall; ++x) {
      if (row[x] == 0) continue;
      if (x0 < 0) x0 = x;
      x1 = x;
      if (row[x] == kBrush) {
        if (b1 < b0) b0 = x;
        b1 = x;
      }
    }
    if (y >= h && x0 >= 0) return;  // cannot happen: the shape stays in its box
    // The row must be exactly: outline, then fill, then outline, all contiguous.
    for (int x = 0; x < kSmall; ++x) {
      const bool inOuter = x >= x0 && x <= x1;
      const bool inFill = x >= b0 && x <= b1;
      const std::uint32_t want = !inOuter ? 0 : (inFill ? kBrush : kPen);
      if (row[x] != want) return;
    }
    if (y < h) {
      if (x0 < 0) x0 = 0, x1 = -1;
      shape.rows[y] = SmallRow{static_cast<std::int8_t>(x0), static_cast<std::int8_t>(x1),
                               static_cast<std::int8_t>(b0), static_cast<std::int8_t>(b1)};
    }
  }
  shape.ok = true;
  shape.midRows = true;
  for (int y = 0; y < h; ++y) {
    const int n = shape.rows[y].x1 - shape.rows[y].x0 + 1;
    if (n != 0 && (n < 4 || n > 8)) shape.midRows = false;
  }
}

SmallShape* SmallTable() {
  static thread_local std::unique_ptr<SmallShape[]> table;
  if (!table) table = std::make_unique<SmallShape[]>(kSmall * kSmall);
  return table.get();
}

// A filled shape in one colour inside the image: one run a row.
inline void StampSolid(const Surface& s, const SmallShape& shape, i64 l, i64 t, int rows,
                       std::uint32_t c) {
  std::uint32_t* p = s.p + t * s.stride + l;
  const std::ptrdiff_t stride = s.stride;
  if (shape.midRows) {  // the 8 x 8 marker's rows: 4, 6 and 8 pixels
    // The row table is copied out first: the pixel stores are byte copies, which could
    // otherwise alias it and force a reload after each store.
    int from[kSmall], to[kSmall];
    for (int j = 0; j < rows; ++j) {
      from[j] = shape.rows[j].x0;
      to[j] = shape.rows[j].x1 - 3;
    }
    const std::uint32_t q[4] = {c, c, c, c};
    for (int j = 0; j < rows; ++j, p += stride) {
      if (from[j] > to[j] + 3) continue;
      std::memcpy(p + from[j], q, sizeof q);
      std::memcpy(p + to[j], q, sizeof q);
    }
    return;
  }
  for (int j = 0; j < rows; ++j, p += stride) {
    const SmallRow& r = shape.rows[j];
    if (r.x0 <= r.x1) FillRun(p + r.x0, r.x1 - r.x0 + 1, c);
  }
}

// Draws a small shape in its box: filled (pen outline and brush inside) or outline only.
template <bool kClip>
void Stamp(const Surface& s, const SmallShape& shape, const Box& box, bool filled,
           std::uint32_t pen, std::uint32_t brush) {
  const int rows = static_cast<int>(box.b - box.t);
  if (!kClip && filled && pen == brush) return StampSolid(s, shape, box.l, box.t, rows, pen);
  auto span = [&](i64 y, i64 a, i64 b, std::uint32_t c) {
    if (a > b) return;
    if constexpr (kClip)
      SpanClipped(s, y, a, b, c);
    else
      Span(s, y, a, b, c);
  };
  for (int j = 0; j < rows; ++j) {
    const i64 y = box.t + j;
    if (kClip && (y < 0 || y >= s.h)) continue;
    const SmallRow& r = shape.rows[j];
    const i64 x0 = box.l + r.x0, x1 = box.l + r.x1;
    if (r.b0 > r.b1) {
      span(y, x0, x1, pen);
    } else if (filled) {
      if (pen == brush) {
        span(y, x0, x1, pen);
      } else {
        span(y, x0, box.l + r.b0 - 1, pen);
        span(y, box.l + r.b0, box.l + r.b1, brush);
        span(y, box.l + r.b1 + 1, x1, pen);
      }
    } else {
      span(y, x0, box.l + r.b0 - 1, pen);
      span(y, box.l + r.b1 + 1, x1, pen);
    }
  }
}

}  // namespace

const SmallShape& Small(int w, int h) {
  SmallShape& shape = SmallTable()[SmallIndex(w, h)];
  if (!shape.built) BuildSmall(shape, w, h);
  return shape;
}

bool StampSmall(const Surface& s, const Box& box, bool filled, std::uint32_t pen,
                std::uint32_t brush) {
  const i64 w = box.r - box.l, h = box.b - box.t;
  if (w > kSmall || h > kSmall) return false;
  const SmallShape& shape = Small(static_cast<int>(w), static_cast<int>(h));
  if (!shape.ok) return false;
  if (box.l >= 0 && box.t >= 0 && box.r <= s.w && box.b <= s.h)
    Stamp<false>(s, shape, box, filled, pen, brush);
  else
    Stamp<true>(s, shape, box, filled, pen, brush);
  return true;
}

void DrawSolidRun(const Surface& tile, i64 x0, i64 y0, int shapeIndex, std::uint32_t colour,
                  const std::uint32_t* p, std::uint32_t n, bool packed) {
  auto Int = [](std::uint32_t w) { return static_cast<std::int32_t>(w); };
  const i64 sw = shapeIndex / kSmall + 1, sh = shapeIndex % kSmall + 1;
  // This thread's table (built when missing: a queue may be drawn on another), and the
  // row table of the run's shape, read once for all its markers; both only once a disc
  // of the run reaches the tile.
  const SmallShape* shape = nullptr;
  int from[kSmall], to[kSmall];
  std::uint32_t q[4];
  for (std::uint32_t i = 0; i < n; ++i) {
    const i64 l = (packed ? static_cast<std::int16_t>(p[i] & 0xFFFFu) : Int(p[2 * i])) - x0;
    const i64 t = (packed ? static_cast<std::int16_t>(p[i] >> 16) : Int(p[2 * i + 1])) - y0;
    if (l >= tile.w || t >= tile.h || l + sw <= 0 || t + sh <= 0) continue;  // none of it here
    if (!shape) {
      shape = &Small(static_cast<int>(sw), static_cast<int>(sh));
      for (int j = 0; j < sh; ++j) {
        from[j] = shape->rows[j].x0;
        to[j] = shape->rows[j].x1 - 3;
      }
      for (std::uint32_t& c : q) c = colour;
    }
    if (l < 0 || t < 0 || l + sw > tile.w || t + sh > tile.h) {
      Stamp<true>(tile, *shape, Box{l, t, l + sw, t + sh}, true, colour, colour);
    } else if (shape->midRows) {
      std::uint32_t* row = tile.p + t * tile.stride + l;
      for (int j = 0; j < sh; ++j, row += tile.stride) {
        if (from[j] > to[j] + 3) continue;
        std::memcpy(row + from[j], q, sizeof q);
        std::memcpy(row + to[j], q, sizeof q);
      }
    } else {
      StampSolid(tile, *shape, l, t, static_cast<int>(sh), colour);
    }
  }
}

}  // namespace raster
