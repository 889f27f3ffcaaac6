#include "framework/raster/Images.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace raster;

namespace {
// Copies rows of pixels. Into a large image the copy streams past the cache: the
// destination is not read first, and the tile just drawn stays where it is.
void CopyPixels(std::uint32_t* dst, std::ptrdiff_t dstStride, const std::uint32_t* src,
                std::ptrdiff_t srcStride, i64 w, i64 h, bool stream) {
  const std::size_t bytes = static_cast<std::size_t>(w) * sizeof *dst;
#if defined(__SSE2__)
  if (stream && w >= 16) {
    for (i64 y = 0; y < h; ++y) {
      std::uint32_t* d = dst + y * dstStride;
      const std::uint32_t* p = src + y * srcStride;
      i64 x = 0;
      for (; x < w && (reinterpret_cast<std::uintptr_t>(d + x) & 15) != 0; ++x) d[x] = p[x];
      for (; x + 4 <= w; x += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(d + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x)));
      for (; x < w; ++x) d[x] = p[x];
    }
    _mm_sfence();
    return;
  }
#else
  (void)stream;
#endif
  for (i64 y = 0; y < h; ++y) std::memcpy(dst + y * dstStride, src + y * srcStride, bytes);
}

// A paint makes and frees an image of the window's size every time. The last large one
// freed is kept for the next (the memory stays mapped, so the next paint takes no page
// faults); reachable through the thread's slot, it is no leak.
constexpr std::size_t kKeepBytes = std::size_t{1} << 20;
struct SpareImage {
  std::uint32_t* p;
  std::size_t bytes;
};
SpareImage& Spare() {
  static thread_local SpareImage spare{nullptr, 0};
  return spare;
}
}  // namespace

void CRasterDevice::FreePixels::operator()(std::uint32_t* p) const {
  if (bytes < kKeepBytes) return std::free(p);
  SpareImage& spare = Spare();
  std::free(spare.p);
  spare = SpareImage{p, bytes};
}

namespace raster {
CRasterDevice::PixelBuffer NewImage(int width, int height) {
  if (!CRasterDevice::IsValidImageSize(width, height)) return nullptr;
  const std::size_t bytes =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(std::uint32_t);
  SpareImage& spare = Spare();
  void* p = nullptr;
  if (spare.p && spare.bytes == bytes) {
    p = spare.p;
    spare = SpareImage{nullptr, 0};
  } else {
    p = std::malloc(bytes);
  }
  return CRasterDevice::PixelBuffer(static_cast<std::uint32_t*>(p),
                                    CRasterDevice::FreePixels{bytes});
}
}  // namespace raster

bool CRasterDevice::BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
                           std::uint32_t rop) {
  if (rop != SRCCOPY) return false;
  auto* from = dynamic_cast<CRasterDevice*>(src);
  if (!from) return false;
  if (w <= 0 || h <= 0) return true;
  i64 dx = x, dy = y, sx = xSrc, sy = ySrc, cw = w, ch = h;
  const i64 shiftX = std::max<i64>({0, -dx, -sx}), shiftY = std::max<i64>({0, -dy, -sy});
  dx += shiftX;
  sx += shiftX;
  cw -= shiftX;
  dy += shiftY;
  sy += shiftY;
  ch -= shiftY;
  cw = std::min<i64>({cw, m_width - dx, from->m_width - sx});
  ch = std::min<i64>({ch, m_height - dy, from->m_height - sy});
  if (cw <= 0 || ch <= 0) return true;
  const std::size_t bytes = static_cast<std::size_t>(cw) * sizeof(std::uint32_t);

  // This image first gets what was drawn into it before the copy; a copy from another
  // image over all of it makes its pending black moot.
  RunQueue();
  if (m_black) {
    if (from != this && cw == m_width && ch == m_height)
      m_black = false;
    else
      SyncPixels();
  }
  std::uint32_t* dst0 = m_pixels + dy * m_stride + dx;
  auto copyRows = [&](i64 r0, i64 r1) {  // source rows sy + r0 .. sy + r1 - 1
    const std::uint32_t* src0 = from->m_pixels + sy * from->m_stride + sx;
    for (i64 r = r0; r < r1; ++r)
      std::memmove(dst0 + r * m_stride, src0 + r * from->m_stride, bytes);
  };

  if (from != this) {
    const auto* fromEnd = from->m_pixels + (from->m_height - 1) * from->m_stride + from->m_width;
    const auto* dstEnd = dst0 + (ch - 1) * m_stride + cw;
    const bool apart = std::less<const std::uint32_t*>()(dstEnd, from->m_pixels) ||
                       !std::less<const std::uint32_t*>()(dst0, fromEnd);
    if (apart && from->m_queue && !from->m_queue->Empty()) {
      // Each tile of the source is drawn and copied out while it is in the cache; the
      // source keeps its queue, so its own pixels need never be written (a paint's image
      // is released right after the copy).
      const Surface s{from->m_pixels, from->m_width, from->m_height, from->m_stride};
      const bool stream = cw * ch >= (i64{1} << 20);
      from->m_queue->RunOut(s, from->m_black, sx, sy, sx + cw, sy + ch,
                            [&](i64 x0, i64 y0, const Surface& t) {
                              const i64 a = std::max(x0, sx), b = std::min(x0 + t.w, sx + cw);
                              const i64 top = std::max(y0, sy), end = std::min(y0 + t.h, sy + ch);
                              if (a >= b || top >= end) return;
                              std::uint32_t* d = dst0 + (top - sy) * m_stride + (a - sx);
                              if (!t.p) {  // black
                                for (i64 y = top; y < end; ++y)
                                  std::memset(d + (y - top) * m_stride, 0,
                                              static_cast<std::size_t>(b - a) * sizeof *d);
                                return;
                              }
                              CopyPixels(d, m_stride, t.p + (top - y0) * t.stride + (a - x0),
                                         t.stride, b - a, end - top, stream);
                            });
      return true;
    }
    from->m_direct = 0;
    if (apart && from->m_black) {  // a black source: nothing to read
      for (i64 r = 0; r < ch; ++r) std::memset(dst0 + r * m_stride, 0, bytes);
      return true;
    }
    from->SyncPixels();
  }
  // Within one image a copy downwards runs bottom-up so no row is overwritten first.
  const std::uint32_t* src0 = from->m_pixels + sy * from->m_stride + sx;
  if (std::greater<const std::uint32_t*>()(dst0, src0)) {
    for (i64 r = ch - 1; r >= 0; --r)
      std::memmove(dst0 + r * m_stride, src0 + r * from->m_stride, bytes);
  } else {
    copyRows(0, ch);
  }
  return true;
}
