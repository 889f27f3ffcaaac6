/*
 * Forwards drawing calls to the CDCDevice behind a context, while CDC itself remembers the
 * selected objects, the position and the fill mode. A device is either borrowed from the caller or
 * owned through m_owned, and only an owned one is released here. Selected pens, brushes and
 * bitmaps are kept as plain pointers, so they must outlive their selection.
 */
#include "framework/DC.h"

CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;

BOOL CBitmap::CreateCompatibleBitmap(CDC* target, int w, int h) {
  // The old image goes first, so after a failure the bitmap is empty rather than still holding the
  // earlier picture.
  m_data.reset();
  if (target == nullptr || target->Device() == nullptr) return FALSE;
  m_data = target->Device()->CreateBitmap(w, h);
  return m_data ? TRUE : FALSE;
}

BOOL CBitmap::DeleteObject() {
  if (!m_data) return FALSE;
  m_data.reset();
  return TRUE;
}

CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateCompatibleDC(CDC* target) {
  DeleteDC();
  if (target == nullptr || target->m_dev == nullptr) return FALSE;
  m_owned = target->m_dev->CreateCompatible();
  m_dev = m_owned.get();
  return m_dev ? TRUE : FALSE;
}

BOOL CDC::DeleteDC() {
  // A borrowed device leaves m_owned empty, so this returns FALSE and the context stays usable.
  if (!m_owned) return FALSE;
  // OnDelete needs a live device, so it runs before the reset; m_dev points to the same object and
  // must be cleared too.
  m_owned->OnDelete();
  m_owned.reset();
  m_dev = nullptr;
  m_pen = nullptr;
  m_brush = nullptr;
  m_bitmap = nullptr;
  return TRUE;
}

CPen* CDC::SelectObject(CPen* pen) {
  CPen* old = m_pen;
  m_pen = pen;
  // A null pen is recorded but not forwarded, whereas a null bitmap is passed on to deselect the
  // image.
  if (m_dev && pen) m_dev->SetPen(*pen);
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = m_brush;
  m_brush = brush;
  if (m_dev && brush) m_dev->SetBrush(*brush);
  return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  CBitmap* old = m_bitmap;
  m_bitmap = bitmap;
  if (m_dev) m_dev->SelectBitmap(bitmap ? bitmap->Data() : nullptr);
  return old;
}

CPoint CDC::MoveTo(int x, int y) {
  CPoint old = m_pos;
  m_pos = CPoint(x, y);
  if (m_dev) m_dev->MoveTo(x, y);
  return old;
}

BOOL CDC::LineTo(int x, int y) {
  m_pos = CPoint(x, y);
  if (!m_dev) return FALSE;
  m_dev->LineTo(x, y);
  return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (!m_dev) return FALSE;
  m_dev->Arc(x1, y1, x2, y2, x3, y3, x4, y4);
  return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
  if (!m_dev) return FALSE;
  m_dev->Ellipse(x1, y1, x2, y2);
  return TRUE;
}

int CDC::SetPolyFillMode(int mode) {
  // 0 can't be mistaken for an earlier mode, since ALTERNATE is 1 and WINDING is 2.
  if (mode != ALTERNATE && mode != WINDING) return 0;
  const int old = m_fillMode;
  m_fillMode = mode;
  if (m_dev) m_dev->SetPolyFillMode(mode);
  return old;
}

BOOL CDC::PolyPolygon(const CPoint* pts, const int* counts, int n) {
  if (!m_dev || pts == nullptr || counts == nullptr || n < 1) return FALSE;
  // Every count is checked before the device is called, so counts of 4 and -1 draw nothing at all,
  // not just the first ring.
  for (int k = 0; k < n; ++k)
    if (counts[k] < 0) return FALSE;
  m_dev->PolyPolygon(pts, counts, n);
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, std::uint32_t rop) {
  if (!m_dev || !src || !src->m_dev) return FALSE;
  return m_dev->BitBlt(x, y, w, h, src->m_dev, xSrc, ySrc, rop) ? TRUE : FALSE;
}
