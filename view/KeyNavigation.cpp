/*
 * Turns one navigation key into a change of the global scale and offsets, which the closing render
 * then shows. The arrows shift one offset each, the zoom keys change the scale and both offsets
 * together, and Fit leaves the work to the view's ZoomExtents.
 */
#include "view/KeyNavigation.h"

#include <algorithm>

#include "drawing/ViewState.h"
#include "view/KorvaneView.h"
#include "view/ViewRecords.h"

using namespace view_detail;

void OnNavigationKey(CKorvaneView& view, NavigationKey key) {
  CRect rc;
  view.GetClientRect(&rc);
  const ClientSize cs = TakeClientSize(rc);
  // An eighth of the window, at least one pixel, so a tiny window still moves.
  const std::int64_t stepX = std::max<std::int64_t>(cs.w / 8, 1);
  const std::int64_t stepY = std::max<std::int64_t>(cs.h / 8, 1);
  switch (key) {
    case NavigationKey::PanLeft:
      g_offsetX = SatAdd(g_offsetX, stepX);
      break;
    case NavigationKey::PanRight:
      g_offsetX = SatAdd(g_offsetX, -stepX);
      break;
    case NavigationKey::PanUp:
      g_offsetY = SatAdd(g_offsetY, -stepY);
      break;
    case NavigationKey::PanDown:
      g_offsetY = SatAdd(g_offsetY, stepY);
      break;
    case NavigationKey::ZoomIn:
    case NavigationKey::ZoomOut: {
      // The wheel's zoom about a point, with the window's centre as the point.
      const double s0 = g_scale;
      const double px = static_cast<double>(cs.w / 2);
      // Rows count up from the bottom edge like g_offsetY, so in a height of 601 client row 300
      // becomes 301.
      const double py = static_cast<double>(cs.h - cs.h / 2);
      g_scale = ClampScale(key == NavigationKey::ZoomIn ? g_scale / kKeyZoomFactor
                                                        : g_scale * kKeyZoomFactor);
      // Needs the scale already clamped. With px 400, offset 0 and the scale going from 100 to 80,
      // the offset becomes 400 - 400 * 1.25 = -100.
      g_offsetX = Trunc(px - (px - g_offsetX) * s0 / g_scale);
      g_offsetY = Trunc(py - (py - g_offsetY) * s0 / g_scale);
      break;
    }
    case NavigationKey::Fit:
      view.ZoomExtents();
      break;
  }
  view.RenderImmediately();
}
