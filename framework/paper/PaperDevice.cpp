#include "framework/paper/PaperDevice.h"

std::unique_ptr<CDCDevice> CPaperDevice::CreateCompatible() {
  std::unique_ptr<CDCDevice> inner = m_inner->CreateCompatible();
  if (!inner) return nullptr;
  auto dev = std::make_unique<CPaperDevice>(inner.get(), m_colours);
  dev->m_ownInner = std::move(inner);
  return dev;
}

bool CPaperDevice::BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
                          std::uint32_t rop) {
  // A copy between two paper devices is a copy between the devices they draw on.
  if (auto* paper = dynamic_cast<CPaperDevice*>(src)) src = paper->m_inner;
  return m_inner->BitBlt(x, y, w, h, src, xSrc, ySrc, rop);
}
