// Selection with Shift: a click flips what lies at the pointer, a drag selects by window.
#include <algorithm>
#include <cmath>

#include "view/FitExtents.h"
#include "view/KorvaneView.h"
#include "view/Measure.h"
#include "view/Picker.h"
#include "view/ViewRecords.h"

using namespace view_detail;

namespace {

// Whether the segment from (x0, y0) to (x1, y1) meets the closed box (clipped against
// each side in turn).
bool SegmentMeetsBox(double x0, double y0, double x1, double y1, const CExtents& b) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - b.minX, b.maxX - x0, y0 - b.minY, b.maxY - y0};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

void CKorvaneView::ToggleSelectionAt(CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  const CPicker picker(CurrentMapping(TakeClientSize(rc).h), point);
  NoteAllFlagsChanged();
  ForEachRecord([&](auto& r) {
    if (picker.Hit(r)) r.selected = r.selected == 1 ? 0 : 1;
  });
}

void CKorvaneView::SelectInWindow(CPoint from, CPoint to) {
  CRect rc;
  GetClientRect(&rc);
  const CViewMapping map = CurrentMapping(TakeClientSize(rc).h);
  const CDrawingPoint a = ClientToDrawing(map, from), b = ClientToDrawing(map, to);
  CExtents window;
  window.Offer(a.x, a.y);
  window.Offer(b.x, b.y);
  // Dragged right to left: a crossing window.
  const bool crossing = to.x < from.x;
  NoteAllFlagsChanged();
  ForEachShownExtents(map, [&](BYTE& selected, const CExtents& e, const CLine* line) {
    if (!e.hasX || !e.hasY) return;
    const bool inside = e.minX >= window.minX && e.maxX <= window.maxX && e.minY >= window.minY &&
                        e.maxY <= window.maxY;
    bool take = inside;
    if (!take && crossing) {
      const bool overlaps = e.minX <= window.maxX && e.maxX >= window.minX &&
                            e.minY <= window.maxY && e.maxY >= window.minY;
      // A line touches only where it runs through the window; other entities by their box.
      take = overlaps &&
             (line == nullptr || SegmentMeetsBox(line->x1, line->y1, line->x2, line->y2, window));
    }
    if (take) selected = 1;
  });
}
