#include "framework/vector/VectorDevice.h"

#include <algorithm>
#include <new>

#include "framework/RasterDC.h"

namespace {

class CVectorBitmap : public CBitmapData {
 public:
  CVectorBitmap(int w, int h) : CBitmapData(w, h), picture(w, h) {}
  CVectorPicture picture;
};

CVectorRect Intersect(const CVectorRect& a, const CVectorRect& b) {
  return CVectorRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                     std::min(a.y1, b.y1)};
}

CVectorRect Move(const CVectorRect& r, std::int64_t dx, std::int64_t dy) {
  return CVectorRect{r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy};
}

}  // namespace

CVectorPicture::CVectorPicture(int w, int h) : width(w), height(h) { Clear(); }

void CVectorPicture::Clear() {
  layers.assign(1, CVectorLayer{0, 0, Bounds()});
  items.clear();
  points.clear();
}

CVectorDevice::CVectorDevice(int width, int height) {
  if (!CRasterDevice::IsValidImageSize(width, height)) width = height = 0;
  m_page = std::make_unique<CVectorPicture>(width, height);
  m_picture = m_page.get();
}

CVectorDevice::CVectorDevice() : m_offScreen(true) {}

CVectorDevice::~CVectorDevice() = default;

std::unique_ptr<CDCDevice> CVectorDevice::CreateCompatible() {
  return std::unique_ptr<CDCDevice>(new (std::nothrow) CVectorDevice());
}

std::unique_ptr<CBitmapData> CVectorDevice::CreateBitmap(int w, int h) {
  if (!CRasterDevice::IsValidImageSize(w, h)) return nullptr;
  return std::unique_ptr<CBitmapData>(new (std::nothrow) CVectorBitmap(w, h));
}

void CVectorDevice::SelectBitmap(CBitmapData* bitmap) {
  if (!m_offScreen) return;
  EndPath();
  auto* b = dynamic_cast<CVectorBitmap*>(bitmap);
  m_picture = b ? &b->picture : nullptr;
}

void CVectorDevice::SetPen(const CPen& pen) {
  EndPath();
  m_pen = pen.m_color;
}

void CVectorDevice::SetBrush(const CBrush& brush) { m_brush = brush.m_color; }

void CVectorDevice::MoveTo(int x, int y) {
  EndPath();
  m_pos = CPoint(x, y);
}

void CVectorDevice::LineTo(int x, int y) {
  const CPoint to(x, y);
  if (to == m_pos) return;  // a line of no length draws nothing
  const CPoint from = m_pos;
  m_pos = to;
  if (!m_picture || m_picture->width == 0) return;
  std::vector<CVectorItem>& items = m_picture->items;
  if (m_openPath >= 0 && static_cast<std::size_t>(m_openPath) + 1 == items.size()) {
    m_picture->points.push_back(to);
    ++items.back().count;
    return;
  }
  CVectorItem item;
  item.kind = CVectorItem::Path;
  item.pen = m_pen;
  item.first = m_picture->points.size();
  item.count = 2;
  m_picture->points.push_back(from);
  m_picture->points.push_back(to);
  items.push_back(item);
  m_openPath = static_cast<std::int64_t>(items.size()) - 1;
}

void CVectorDevice::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  EndPath();
  if (!m_picture || m_picture->width == 0) return;
  CVectorItem item;
  item.kind = CVectorItem::Arc;
  item.pen = m_pen;
  const int args[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  std::copy_n(args, 8, item.args);
  m_picture->items.push_back(item);
}

void CVectorDevice::Ellipse(int x1, int y1, int x2, int y2) {
  EndPath();
  if (!m_picture || m_picture->width == 0) return;
  CVectorItem item;
  item.kind = CVectorItem::Ellipse;
  item.pen = m_pen;
  item.brush = m_brush;
  const int args[4] = {x1, y1, x2, y2};
  std::copy_n(args, 4, item.args);
  m_picture->items.push_back(item);
}

bool CVectorDevice::BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
                           std::uint32_t rop) {
  EndPath();
  auto* from = dynamic_cast<CVectorDevice*>(src);
  if (rop != SRCCOPY || from == nullptr) return false;
  if (w <= 0 || h <= 0 || !m_picture || !from->m_picture) return true;
  from->EndPath();
  CVectorPicture& dst = *m_picture;
  // Copy first when both are the same picture: the copy must not see itself.
  const CVectorPicture* source = from->m_picture;
  std::unique_ptr<CVectorPicture> snapshot;
  if (source == &dst) {
    snapshot = std::make_unique<CVectorPicture>(dst);
    source = snapshot.get();
  }
  const std::int64_t dx = std::int64_t{x} - xSrc, dy = std::int64_t{y} - ySrc;
  const CVectorRect wanted{xSrc, ySrc, std::int64_t{xSrc} + w, std::int64_t{ySrc} + h};
  const CVectorRect region =
      Intersect(Move(Intersect(wanted, source->Bounds()), dx, dy), dst.Bounds());
  if (region.Empty()) return true;

  // The copied rectangle is black first, unless nothing has been drawn under it.
  if (!dst.items.empty()) {
    CVectorItem black;
    black.kind = CVectorItem::Black;
    black.layer = static_cast<std::uint32_t>(dst.layers.size());
    dst.layers.push_back(CVectorLayer{0, 0, region});
    dst.items.push_back(black);
  }
  // Each of the source's layers becomes one here, moved and clipped to the copy.
  std::vector<std::int64_t> layerMap(source->layers.size(), -1);
  for (std::size_t i = 0; i < source->layers.size(); ++i) {
    const CVectorLayer& l = source->layers[i];
    CVectorLayer moved{l.dx + dx, l.dy + dy, Intersect(Move(l.clip, dx, dy), region)};
    if (moved.clip.Empty()) continue;
    layerMap[i] = static_cast<std::int64_t>(dst.layers.size());
    dst.layers.push_back(moved);
  }
  const std::size_t pointBase = dst.points.size();
  dst.points.insert(dst.points.end(), source->points.begin(), source->points.end());
  dst.items.reserve(dst.items.size() + source->items.size());
  for (CVectorItem item : source->items) {
    if (layerMap[item.layer] < 0) continue;
    item.layer = static_cast<std::uint32_t>(layerMap[item.layer]);
    item.first += pointBase;
    dst.items.push_back(item);
  }
  return true;
}
