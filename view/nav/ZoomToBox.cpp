/*
 * Turns a box in drawing units into the process-wide scale and offsets, and gathers the
 * selection's box from the records shown. SelectionExtents' result can go straight to ZoomToBox,
 * which refuses a box lacking either axis before it writes any view state.
 */
#include "view/nav/ZoomToBox.h"

#include <algorithm>
#include <cmath>

#include "drawing/ViewState.h"
#include "framework/Trunc.h"
#include "view/KorvaneView.h"
#include "view/ViewRecords.h"

using namespace view_detail;

bool ZoomToBox(CKorvaneView& view, const CExtents& box, double margin) {
  if (!box.hasX || !box.hasY) return false;
  CRect rc;
  view.GetClientRect(&rc);
  const ClientSize cs = TakeClientSize(rc);
  const double w = std::max(cs.w, 1), h = std::max(cs.h, 1);
  margin = std::clamp(margin, 0.0, 0.45);
  // In hundredths, as the view state counts.
  const double dx = 100.0 * (box.maxX - box.minX), dy = 100.0 * (box.maxY - box.minY);
  const double cx = 50.0 * (box.minX + box.maxX), cy = 50.0 * (box.minY + box.maxY);
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(cx) || !std::isfinite(cy))
    return false;
  const double room = 1.0 - 2.0 * margin;
  // The tighter axis decides: a box 100 by 10 units in a 1000 by 500 client at margin 0.05 gives
  // max(11.11, 2.22) hundredths per pixel.
  const double s = std::max(dx / (w * room), dy / (h * room));
  // Set before the offsets, which divide by the scale as clamped.
  if (s > 0.0) g_scale = ClampScale(s);
  // The box's middle on the client area's middle (rows counted up from the bottom).
  g_offsetX = Trunc(std::floor(w / 2.0) - cx / g_scale);
  g_offsetY = Trunc(h - std::floor(h / 2.0) - cy / g_scale);
  return true;
}

CExtents SelectionExtents(const CKorvaneView& view, std::int32_t clientHeight) {
  CExtents all;
  ForEachShownExtents(view.CurrentMapping(clientHeight),
                      [&](BYTE& selected, const CExtents& e, const CLine*) {
                        // Only the value 1 counts as selected; other nonzero values are passed
                        // over.
                        if (selected != 1) return;
                        if (e.hasX) {
                          all.OfferX(e.minX);
                          all.OfferX(e.maxX);
                        }
                        if (e.hasY) {
                          all.OfferY(e.minY);
                          all.OfferY(e.maxY);
                        }
                      });
  return all;
}
