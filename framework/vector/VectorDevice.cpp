/*
 * Records drawing calls as items in a CVectorPicture instead of painting pixels. m_slot points at
 * the shared pointer of the picture being drawn, either the device's own page or that of a
 * selected bitmap. Joined lines grow one open path, which the other drawing calls and changes of
 * pen or target end first; a finished item that matches the one before it is dropped by
 * DropRepeat. BitBlt stores a reference to the source picture rather than its items. That works
 * because drawing goes through Drawable, which clones a picture that someone else still holds.
 */
#include "framework/vector/VectorDevice.h"

#include <algorithm>
#include <limits>
#include <new>

#include "framework/RasterDC.h"

namespace {

// A device selecting this bitmap keeps the address of picture, so the bitmap must outlive the
// selection.
class CVectorBitmap : public CBitmapData {
 public:
  CVectorBitmap(int w, int h)
      : CBitmapData(w, h), picture(std::make_shared<CVectorPicture>(w, h)) {}
  std::shared_ptr<CVectorPicture> picture;
};

// Rectangles that do not meet give an inverted result: 0..10 and 20..30 give x0 = 20, x1 = 10.
// Moving it or intersecting it again leaves it inverted, so BitBlt can test once at the end.
CVectorRect Intersect(const CVectorRect& a, const CVectorRect& b) {
  return CVectorRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                     std::min(a.y1, b.y1)};
}

CVectorRect Move(const CVectorRect& r, std::int64_t dx, std::int64_t dy) {
  return CVectorRect{r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy};
}

// An index an item can hold.
std::uint32_t Index(std::size_t n) {
  if (n >= std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  return static_cast<std::uint32_t>(n);
}

}  // namespace

CVectorDevice::CVectorDevice(int width, int height) {
  // A refused size leaves a picture of zero width, which Drawable turns down, so later calls
  // record nothing.
  if (!CRasterDevice::IsValidImageSize(width, height)) width = height = 0;
  m_page = std::make_shared<CVectorPicture>(width, height);
  m_slot = &m_page;
}

// Sheets are held to kMaxSheetSide instead of the raster image limits; a refused size ends as an
// empty picture here too.
CVectorDevice::CVectorDevice(int width, int height, Sheet) {
  if (width < 1 || height < 1 || width > kMaxSheetSide || height > kMaxSheetSide)
    width = height = 0;
  m_page = std::make_shared<CVectorPicture>(width, height);
  m_slot = &m_page;
}

CVectorDevice::CVectorDevice() : m_offScreen(true) {}

CVectorDevice::~CVectorDevice() = default;

// Gives the picture to change, or null when there is none or it is empty. It may put a new picture
// in the slot, so pointers into the old one must not be kept across the call. m_openPath is an
// index and stays right in the clone.
CVectorPicture* CVectorDevice::Drawable() {
  if (!m_slot || !*m_slot || (*m_slot)->width == 0) return nullptr;
  if (m_slot->use_count() > 1) {
    // A copy made earlier keeps what it copied; the drawing goes on in a picture of its own.
    *m_slot = std::make_shared<CVectorPicture>(**m_slot);
  }
  return m_slot->get();
}

std::unique_ptr<CDCDevice> CVectorDevice::CreateCompatible() {
  return std::unique_ptr<CDCDevice>(new (std::nothrow) CVectorDevice());
}

std::unique_ptr<CBitmapData> CVectorDevice::CreateBitmap(int w, int h) {
  if (!CRasterDevice::IsValidImageSize(w, h)) return nullptr;
  return std::unique_ptr<CBitmapData>(new (std::nothrow) CVectorBitmap(w, h));
}

void CVectorDevice::SelectBitmap(CBitmapData* bitmap) {
  if (!m_offScreen) return;
  // Must come before the slot changes, as the open path lies in the old picture.
  EndPath();
  auto* b = dynamic_cast<CVectorBitmap*>(bitmap);
  // The address is kept, not a second shared pointer: that would raise the use count and force a
  // clone, and the clone would never reach the bitmap.
  m_slot = b ? &b->picture : nullptr;
}

// A path can be compared only once it is complete, so its repeat check waits until here. The index
// test makes sure the path is still the last item.
void CVectorDevice::EndPath() {
  if (m_openPath >= 0 && m_slot && *m_slot) {
    CVectorPicture& pic = **m_slot;
    if (static_cast<std::size_t>(m_openPath) + 1 == pic.items.size()) DropRepeat(pic);
  }
  m_openPath = -1;
}

// Removes the last item when kind, pen and geometry match the one before. With two equal two-point
// paths at points 0 and 2, the points are cut back to 2 and the second item goes. Only neighbours
// are compared.
void CVectorDevice::DropRepeat(CVectorPicture& pic) {
  std::vector<CVectorItem>& items = pic.items;
  if (items.size() < 2) return;
  const CVectorItem& last = items.back();
  const CVectorItem& before = items[items.size() - 2];
  if (last.kind != before.kind || last.pen != before.pen) return;
  switch (last.kind) {
    case CVectorItem::Path: {
      if (last.count != before.count) return;
      const CPoint* a = pic.points.data() + before.first;
      const CPoint* b = pic.points.data() + last.first;
      for (std::uint32_t i = 0; i < last.count; ++i)
        if (!(a[i] == b[i])) return;
      // The path's points are the last ones kept.
      pic.points.resize(last.first);
      break;
    }
    case CVectorItem::Arc:
      if (!std::equal(last.args, last.args + 8, before.args)) return;
      break;
    case CVectorItem::Ellipse:
      if (last.brush != before.brush || !std::equal(last.args, last.args + 4, before.args)) return;
      break;
    case CVectorItem::Fill: {
      if (last.brush != before.brush || last.count != before.count ||
          last.args[1] != before.args[1] || last.args[2] != before.args[2])
        return;
      const CPoint* a = pic.points.data() + before.first;
      const CPoint* b = pic.points.data() + last.first;
      for (std::uint32_t i = 0; i < last.count; ++i)
        if (!(a[i] == b[i])) return;
      const int* ra = pic.rings.data() + before.args[0];
      const int* rb = pic.rings.data() + last.args[0];
      // Equal points can still be split differently, as 3 + 5 or 4 + 4, so the ring sizes must
      // match too.
      if (!std::equal(rb, rb + last.args[1], ra)) return;
      // The fill's points and rings are the last ones kept.
      pic.points.resize(last.first);
      pic.rings.resize(static_cast<std::size_t>(last.args[0]));
      break;
    }
    // Black and Copy items are never dropped.
    default:
      return;
  }
  items.pop_back();
}

void CVectorDevice::SetPen(const CPen& pen) {
  // A path item holds a single pen, so lines in the new one need a new item.
  EndPath();
  m_pen = pen.m_color;
  // The clamp makes the width fit 16 bits: 70000 becomes 4096 and -3 becomes 0.
  m_penWidth = static_cast<std::uint16_t>(std::clamp(pen.m_width, 0, 4096));
  CPen one = pen;
  // The stroker works with a pen one pixel wide; the real width is stored in the items through
  // m_penWidth.
  one.m_width = 1;
  m_plainPen = one.Plain();
  if (!m_plainPen) m_stroker.SetPen(one);
}

void CVectorDevice::SetBrush(const CBrush& brush) { m_brush = brush.m_color; }

void CVectorDevice::MoveTo(int x, int y) {
  // Without this the next line would be joined to the old path, whose last point is no longer the
  // current position.
  EndPath();
  m_pos = CPoint(x, y);
  if (!m_plainPen) m_stroker.Restart();
}

void CVectorDevice::LineTo(int x, int y) {
  if (!m_plainPen) {
    const CPoint from = m_pos;
    m_stroker.SetClip(Width(), Height());
    m_stroker.Line(from.x, from.y, x, y,
                   pen::Both{[&](int ax, int ay, int bx, int by) {
                               // Each piece from the stroker becomes a path of its own, so gaps
                               // between pieces stay open. Doing this moves m_pos, which is why
                               // the start was saved and the true end is set afterwards.
                               EndPath();
                               m_pos = CPoint(ax, ay);
                               PlainLineTo(bx, by);
                             },
                             [](const CPoint*, int) {}});
    EndPath();
    m_pos = CPoint(x, y);
    return;
  }
  PlainLineTo(x, y);
}

void CVectorDevice::PlainLineTo(int x, int y) {
  const CPoint to(x, y);
  // The path stays open, so the next line still joins it.
  if (to == m_pos) return;  // a line of no length draws nothing
  const CPoint from = m_pos;
  // The position moves even when nothing can be recorded, so later lines start in the right place.
  m_pos = to;
  CVectorPicture* pic = Drawable();
  if (!pic) return;
  // Wholly beyond one edge (a pixel's margin kept for the line's width): nothing of it
  // shows. The path goes on from `to` with the next line that can.
  const std::int64_t w = pic->width, h = pic->height;
  // In a picture 100 wide, a line from x = 101 to 150 is dropped, while one from 100 to 150 is
  // kept. A line beyond two different edges is kept as well, since it may cross the picture.
  if ((from.x < -1 && to.x < -1) || (from.y < -1 && to.y < -1) || (from.x > w && to.x > w) ||
      (from.y > h && to.y > h)) {
    // Left open, the path would take the next line's end as its next point and draw straight
    // across the skipped part.
    EndPath();
    return;
  }
  std::vector<CVectorItem>& items = pic->items;
  if (m_openPath >= 0 && static_cast<std::size_t>(m_openPath) + 1 == items.size()) {
    pic->points.push_back(to);
    items.back().count = Index(std::size_t{items.back().count} + 1);
    return;
  }
  CVectorItem item;
  item.kind = CVectorItem::Path;
  item.pen = m_pen;
  item.width = m_penWidth;
  item.first = Index(pic->points.size() + 1) - 1;  // room for both points
  item.count = 2;
  pic->points.push_back(from);
  pic->points.push_back(to);
  items.push_back(item);
  m_openPath = static_cast<std::int64_t>(items.size()) - 1;
}

void CVectorDevice::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (!m_plainPen) {
    const CPoint pos = m_pos;
    m_stroker.ArcPoints(x1, y1, x2, y2, x3, y3, x4, y4, m_arcPoints);
    m_stroker.Run(m_arcPoints, pen::Both{[&](int ax, int ay, int bx, int by) {
                                           EndPath();
                                           m_pos = CPoint(ax, ay);
                                           PlainLineTo(bx, by);
                                         },
                                         [](const CPoint*, int) {}});
    EndPath();
    // An arc leaves the current position alone, but the pieces moved it.
    m_pos = pos;
    return;
  }
  EndPath();
  CVectorPicture* pic = Drawable();
  if (!pic) return;
  CVectorItem item;
  item.kind = CVectorItem::Arc;
  item.pen = m_pen;
  item.width = m_penWidth;
  const int args[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  std::copy_n(args, 8, item.args);
  pic->items.push_back(item);
  DropRepeat(*pic);
}

void CVectorDevice::Ellipse(int x1, int y1, int x2, int y2) {
  EndPath();
  CVectorPicture* pic = Drawable();
  if (!pic) return;
  CVectorItem item;
  item.kind = CVectorItem::Ellipse;
  item.pen = m_pen;
  item.brush = m_brush;
  const int args[4] = {x1, y1, x2, y2};
  std::copy_n(args, 4, item.args);
  pic->items.push_back(item);
  DropRepeat(*pic);
}

void CVectorDevice::SetPolyFillMode(int mode) { m_winding = mode == WINDING; }

// pts holds the n rings one after another, counts[k] points in each: counts of 4 and 3 take seven
// points. The fill mode is stored with the item, so a later change of mode does not affect it.
void CVectorDevice::PolyPolygon(const CPoint* pts, const int* counts, int n) {
  EndPath();
  CVectorPicture* pic = Drawable();
  if (!pic) return;
  std::size_t total = 0;
  for (int k = 0; k < n; ++k) total += static_cast<std::size_t>(counts[k]);
  CVectorItem item;
  item.kind = CVectorItem::Fill;
  item.brush = m_brush;
  item.first = Index(pic->points.size());
  item.count = Index(total);
  // Called for its check alone, as is the one for the rings below. Both come before anything is
  // appended, so a throw leaves no half-recorded fill.
  Index(pic->points.size() + total);
  item.args[0] = static_cast<std::int32_t>(Index(pic->rings.size()));
  item.args[1] = n;
  item.args[2] = m_winding ? 1 : 0;
  Index(pic->rings.size() + static_cast<std::size_t>(n));
  // Wholly beyond one edge of the picture (a pixel's margin kept): nothing of it shows.
  if (total > 0) {
    std::int64_t x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (std::size_t i = 1; i < total; ++i) {
      x0 = std::min<std::int64_t>(x0, pts[i].x);
      x1 = std::max<std::int64_t>(x1, pts[i].x);
      y0 = std::min<std::int64_t>(y0, pts[i].y);
      y1 = std::max<std::int64_t>(y1, pts[i].y);
    }
    if (x1 < -1 || y1 < -1 || x0 > pic->width || y0 > pic->height) return;
  }
  pic->rings.insert(pic->rings.end(), counts, counts + n);
  pic->points.insert(pic->points.end(), pts, pts + total);
  pic->items.push_back(item);
  DropRepeat(*pic);
}

// False means the copy is not supported: another raster operation, or a source that is not a
// vector device. A copy with nothing to show still returns true.
bool CVectorDevice::BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
                           std::uint32_t rop) {
  EndPath();
  auto* from = dynamic_cast<CVectorDevice*>(src);
  if (rop != SRCCOPY || from == nullptr) return false;
  if (w <= 0 || h <= 0 || !m_slot || !*m_slot || !from->m_slot || !*from->m_slot) return true;
  from->EndPath();
  // Held before the destination is touched: drawing into a picture it shares (a copy
  // onto itself) makes the destination a picture of its own first.
  const std::shared_ptr<const CVectorPicture> source = *from->m_slot;
  // Worked out in 64 bits, since the difference of two ints may not fit in one.
  const std::int64_t dx = std::int64_t{x} - xSrc, dy = std::int64_t{y} - ySrc;
  const CVectorRect wanted{xSrc, ySrc, std::int64_t{xSrc} + w, std::int64_t{ySrc} + h};
  // Copying 50 pixels from x = 80 of a source 100 wide to x = 10: 80..130 is cut to 80..100, moved
  // by -70 to 10..30, then cut to the destination.
  const CVectorRect region =
      Intersect(Move(Intersect(wanted, source->Bounds()), dx, dy), (*m_slot)->Bounds());
  if (region.Empty()) return true;
  CVectorPicture* dst = Drawable();
  if (!dst) return true;

  // The copied rectangle is black first, unless nothing has been drawn under it. The
  // region lies within the destination, so its corners are 32-bit.
  if (!dst->items.empty()) {
    CVectorItem black;
    black.kind = CVectorItem::Black;
    const std::int64_t corners[4] = {region.x0, region.y0, region.x1, region.y1};
    for (int i = 0; i < 4; ++i) black.args[i] = static_cast<std::int32_t>(corners[i]);
    dst->items.push_back(black);
  }
  // An empty source shows as black, which the item above or the untouched ground already gives.
  if (source->items.empty()) return true;
  CVectorItem copy;
  copy.kind = CVectorItem::Copy;
  copy.first = Index(dst->copies.size());
  // Holding the source raises its use count, so drawing into it later goes to a clone and this
  // copy keeps what it had.
  dst->copies.push_back(CVectorCopy{source, dx, dy, region});
  dst->items.push_back(copy);
  return true;
}
