#pragma once
// Images of the raster device: the off-screen bitmaps a paint composes in, the pixel
// memory they take (one large block is kept for the next paint) and block copies.
#include <cstdint>
#include <memory>

#include "framework/RasterDC.h"
#include "framework/raster/TileQueue.h"

class CRasterBitmap : public CBitmapData {
 public:
  CRasterBitmap(int w, int h, CRasterDevice::PixelBuffer pixels)
      : CBitmapData(w, h), m_pixels(std::move(pixels)), m_w(w), m_h(h) {}
  // Deleting a bitmap that is still selected leaves its device with no image rather
  // than with a dangling one.
  ~CRasterBitmap() override {
    if (m_device) m_device->DetachBitmap(false);
    raster::DropQueue(m_queue);
  }
  CRasterDevice::PixelBuffer m_pixels;
  const int m_w;
  const int m_h;
  // The image is m_pixels (or all black while m_black is set) with the calls of m_queue
  // drawn over it: a bitmap leaves its device as it was drawn, not yet rasterised.
  bool m_black = true;
  std::unique_ptr<CRasterQueue> m_queue;
  CRasterDevice* m_device = nullptr;
};

namespace raster {
// Uninitialised: the owner writes its black when it first draws or is read. Null for a
// size outside the device's limits or when out of memory.
CRasterDevice::PixelBuffer NewImage(int width, int height);
}  // namespace raster
