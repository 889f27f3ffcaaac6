/*
 * Discards drawing calls and adds no state of its own, so results vary only with the bitmap size
 * and the copy source.
 */
#include "framework/NullDC.h"

#include "framework/RasterDC.h"

std::unique_ptr<CDCDevice> CNullDevice::CreateCompatible() {
  return std::make_unique<CNullDevice>();
}

std::unique_ptr<CBitmapData> CNullDevice::CreateBitmap(int w, int h) {
  // The raster device's limits apply: 40000 x 10 returns null because one side exceeds 32768.
  if (!CRasterDevice::IsValidImageSize(w, h)) return nullptr;
  return std::make_unique<CBitmapData>(w, h);
}

void CNullDevice::SelectBitmap(CBitmapData*) {}
void CNullDevice::SetPen(const CPen&) {}
void CNullDevice::SetBrush(const CBrush&) {}
void CNullDevice::MoveTo(int, int) {}
void CNullDevice::LineTo(int, int) {}
void CNullDevice::Arc(int, int, int, int, int, int, int, int) {}
void CNullDevice::Ellipse(int, int, int, int) {}
void CNullDevice::SetPolyFillMode(int) {}
void CNullDevice::PolyPolygon(const CPoint*, const int*, int) {}

// Succeeds for any non-null source; rop and sizes are ignored, while the raster device fails any
// rop but SRCCOPY.
bool CNullDevice::BitBlt(int, int, int, int, CDCDevice* src, int, int, std::uint32_t) {
  return src != nullptr;
}
