/*
 * Mouse messages and the Escape key become changes to the process-wide scale, offsets and
 * selection, followed where needed by an immediate repaint. A button press records a mode and an
 * anchor in client pixels, moves act on them, and the release ends the mode; releasing the right
 * button also zooms to the band. The scale is in hundredths per pixel, so a larger value shows
 * more of the drawing. Offsets count rows up from the bottom edge while mouse rows count down,
 * hence the flipped signs in y. Both zooms clamp the new scale before deriving offsets from it.
 */
#include "view/KorvaneView.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "drawing/Dxf.h"
#include "drawing/KorvaneDoc.h"
#include "drawing/ViewState.h"  // g_scale, g_offsetX, g_offsetY are defined there
#include "view/HoverIndex.h"
#include "view/scene/RetainedPaint.h"

CPoint g_panAnchor;
CPoint g_bandStart;
CPoint g_bandEnd;

CKorvaneView::CKorvaneView() : m_splineBuffer(new SplinePoint[kSplineBufferPoints]) {}

// Defaulted here, not in the header, because the unique_ptr members point to classes the header
// only forward-declares, and deleting them needs the full types.
CKorvaneView::~CKorvaneView() = default;

CKorvaneDoc* CKorvaneView::GetDocument() const {
  // A view without a document (the tools, the tests) has nothing to check.
  assert(m_pDocument == nullptr ||
         m_pDocument->GetRuntimeClass()->IsDerivedFrom(&CKorvaneDoc::classCKorvaneDoc));
  return static_cast<CKorvaneDoc*>(m_pDocument);
}

int CKorvaneView::LayerColorIndex(std::string layer) const { return LayerColorIndexOf(layer); }

// Case-sensitive, and any name outside the table gets 1. The view need not end in a NUL, so bytes
// are read only after the length is known: "delgi2" has six characters, matches the first five and
// gives 5.
int CKorvaneView::LayerColorIndexOf(std::string_view layer) {
  // By length first: the paint asks once per entity, and most names are none of these.
  const char* s = layer.data();
  switch (layer.size()) {
    case 3:
      return std::memcmp(s, "pim", 3) == 0 ? 3 : 1;
    case 5:
      return std::memcmp(s, "kalem", 5) == 0 ? 2 : 1;
    case 6:
      if (std::memcmp(s, "delgi", 5) == 0)
        return s[5] == '1' ? 4 : s[5] == '2' ? 5 : s[5] == '3' ? 6 : 1;
      if (std::memcmp(s, "freze", 5) == 0) return s[5] == '1' ? 7 : s[5] == '2' ? 8 : 1;
      return 1;
    default:
      return 1;
  }
}

void CKorvaneView::ButtonDown(std::uint8_t button) {
  m_buttonsDown |= button;
  if (m_host) m_host->SetCapture();
}

// Capture is released only when the last held button goes up; a release with no press recorded
// here leaves it alone.
void CKorvaneView::ButtonUp(std::uint8_t button) {
  const bool wasDown = m_buttonsDown != 0;
  m_buttonsDown &= static_cast<std::uint8_t>(~button);
  if (wasDown && m_buttonsDown == 0 && m_host) m_host->ReleaseCapture();
}

void CKorvaneView::OnMouseMove(std::uint32_t flags, CPoint point) {
  if (m_bPanning == 1) {
    // Differences are taken in 64 bits so distant coordinates cannot overflow. Moving the anchor
    // along makes each move add only its own step.
    g_offsetX = SatAdd(g_offsetX, std::int64_t{point.x} - g_panAnchor.x);
    g_offsetY = SatAdd(g_offsetY, -(std::int64_t{point.y} - g_panAnchor.y));
    g_panAnchor = point;
  } else if (m_bBanding == 1) {
    g_bandEnd = point;
  }
  // Must follow the offset change, so that the hover flags match the mapping about to be painted.
  HoverTest(point);
  RenderImmediately();
  CView::OnMouseMove(flags, point);
}

BOOL CKorvaneView::OnMouseWheel(std::uint32_t flags, std::int16_t delta, CPoint point) {
  const double s0 = g_scale;
  CRect rc;
  GetClientRect(&rc);
  const std::int64_t h = rc.Height();
  // The pointer in client pixels, rows counted up from the bottom edge like the offsets.
  const std::int64_t px = point.x;
  const std::int64_t py = h - point.y;
  g_scale = ClampScale(delta < 0 ? g_scale * 1.1 : g_scale / 1.1);
  // Keeps the world point under the pointer fixed. With px 400, offset 100 and scale 110 going to
  // 100, the offset becomes 400 - 300 * 1.1 = 70, and both 300 * 110 and 330 * 100 are 33000. At a
  // clamped limit the ratio is 1 and the offset stays.
  g_offsetX = Trunc(static_cast<double>(px) - static_cast<double>(px - g_offsetX) * s0 / g_scale);
  g_offsetY = Trunc(static_cast<double>(py) - static_cast<double>(py - g_offsetY) * s0 / g_scale);
  RenderImmediately();
  return CView::OnMouseWheel(flags, delta, point);
}

void CKorvaneView::OnLButtonDown(std::uint32_t flags, CPoint point) {
  m_bPanning = 1;
  g_panAnchor = point;
  ButtonDown(kLeftDown);
  SelectionTest(point);
  CView::OnLButtonDown(flags, point);
}

void CKorvaneView::OnLButtonUp(std::uint32_t flags, CPoint point) {
  m_bPanning = 0;
  ButtonUp(kLeftDown);
  CView::OnLButtonUp(flags, point);
}

void CKorvaneView::OnMButtonDown(CPoint point) {
  m_bPanning = 1;
  g_panAnchor = point;
  ButtonDown(kMiddleDown);
}

void CKorvaneView::OnMButtonUp(CPoint /*point*/) {
  // A left button still down keeps its own pan going.
  if ((m_buttonsDown & kLeftDown) == 0) m_bPanning = 0;
  ButtonUp(kMiddleDown);
}

void CKorvaneView::OnRButtonDown(std::uint32_t flags, CPoint point) {
  m_bBanding = 1;
  g_bandEnd = point;
  g_bandStart = point;
  ButtonDown(kRightDown);
  CView::OnRButtonDown(flags, point);
}

void CKorvaneView::OnRButtonUp(std::uint32_t flags, CPoint point) {
  m_bBanding = 0;
  ButtonUp(kRightDown);
  // A band without width or height, such as a plain click, does not zoom; this also keeps the
  // divisions below from dividing by zero.
  if (g_bandEnd.x != g_bandStart.x && g_bandEnd.y != g_bandStart.y) {
    CRect rc;
    GetClientRect(&rc);
    const double w = static_cast<double>(rc.Width());
    const double h = static_cast<double>(rc.Height());
    const std::int32_t x0 = std::min(g_bandStart.x, g_bandEnd.x);
    const std::int32_t x1 = std::max(g_bandStart.x, g_bandEnd.x);
    const std::int32_t y0 = std::min(g_bandStart.y, g_bandEnd.y);
    const std::int32_t y1 = std::max(g_bandStart.y, g_bandEnd.y);
    const double rx = w / static_cast<double>(std::int64_t{x1} - x0);
    const double ry = h / static_cast<double>(std::int64_t{y1} - y0);
    const double s0 = g_scale;
    // The smaller ratio makes the whole band fit: a 200 x 100 band in an 800 x 600 client gives 4
    // and 6, so a scale of 100 becomes 25.
    const double r = rx < ry ? rx : ry;
    // A client side of no pixels would shrink the drawing without end: the scale stops
    // at its ceiling.
    g_scale = ClampScale(r > 0.0 ? g_scale / r : kMaxScale);
    // Puts the band's left edge at column 0: from x0 300 and offset 0, a ratio of 4 gives -1200.
    // The value is widened before the negation.
    g_offsetX = SatAdd(
        0, -std::int64_t{Trunc(static_cast<double>(std::int64_t{x0} - g_offsetX) * s0 / g_scale)});
    // Puts the band's top edge at the client's top: with h 600, y0 200 and offset 0, 400 rows
    // become 1600, so the offset is -1000. Spare room falls to the right or below.
    g_offsetY = Trunc(
        (h - static_cast<double>(y0) - static_cast<double>(g_offsetY)) * s0 / g_scale * (-1.0) + h);
    RenderImmediately();
  }
  CView::OnRButtonUp(flags, point);
}

void CKorvaneView::OnLButtonDblClk(std::uint32_t flags, CPoint point) {
  // The second press of a double click arrives as this message instead of a button-down, so it is
  // recorded here to pair with the release that follows. No pan starts.
  ButtonDown(kLeftDown);
  ZoomExtents();
  RenderImmediately();
  CView::OnLButtonDblClk(flags, point);
}

// Escape is still passed on to the base class after clearing the selection.
BOOL CKorvaneView::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    ClearSelection();
    RenderImmediately();
  }
  return CView::PreTranslateMessage(msg);
}
