/*
 * Paints a job by borrowing the view: its host, scale, offsets and fitted flag are saved, swapped
 * for the page's, and put back after the paint. Each layout only has to leave g_scale and the
 * offsets right for a w x h area; the paint itself is the same for all three.
 */
#include "view/paper/PaperJob.h"

#include <algorithm>
#include <cmath>

#include "drawing/DrawingUnits.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/Trunc.h"
#include "framework/View.h"
#include "framework/paper/PaperDevice.h"
#include "view/EntityInfo.h"
#include "view/KorvaneView.h"
#include "view/PrintLayout.h"

namespace {

class CPageHost : public CViewHost {
 public:
  CPageHost(std::int32_t w, std::int32_t h) : m_rect(0, 0, w, h) {}
  CRect GetClientRect() const override { return m_rect; }
  void RenderNow() override {}

 private:
  CRect m_rect;
};

// The window's view (client cw x ch) shown whole on a w x h area: the same centre, the
// scale that makes the window's extent fit.
void PlaceAsWindow(std::int32_t cw, std::int32_t ch, std::int32_t w, std::int32_t h) {
  cw = std::max(cw, 1);
  ch = std::max(ch, 1);
  const double s = g_scale;
  // The drawing point at the window's centre. With an 800 x 600 window, scale 2 and offsets 100
  // and 50 it is (600, 500); on a 4000 x 2000 area the scale becomes 2 * max(0.2, 0.3) = 0.6 and
  // the x offset 2000 - 600 / 0.6 = 1000.
  const double cx = (cw / 2.0 - g_offsetX) * s;
  const double cy = (ch / 2.0 - g_offsetY) * s;
  const double page =
      ClampScale(s * std::max(static_cast<double>(cw) / w, static_cast<double>(ch) / h));
  g_scale = page;
  g_offsetX = Trunc(w / 2.0 - cx / page);
  g_offsetY = Trunc(h / 2.0 - cy / page);
}

}  // namespace

CPaperJob PaperJobForScale(const CPaperScale& scale) {
  CPaperJob job;
  job.layout =
      scale.kind == CPaperScale::Kind::Fit ? CPaperJob::Layout::Fit : CPaperJob::Layout::Scale;
  job.scale = scale;
  return job;
}

void PaintPaperArea(CKorvaneView& view, const CPaperJob& job, std::int32_t w, std::int32_t h,
                    CDCDevice* target) {
  if (w <= 0 || h <= 0 || target == nullptr) return;
  const double scale = g_scale;
  const std::int32_t offX = g_offsetX, offY = g_offsetY;
  const BYTE fitted = theDrawing.fitted;
  CViewHost* host = view.GetHost();
  // Read while the window's host is still set; afterwards the client size is the page's.
  CRect window;
  view.GetClientRect(&window);
  CPageHost page(w, h);
  view.SetHost(&page);
  // The window may still wait for its first fit: the page fits on its own.
  if (theDrawing.fitted == 0 && job.layout == CPaperJob::Layout::AsWindow) {
    // AsWindow copies the window's scale and offsets, so the fit has to run at the window's size
    // first.
    view.SetHost(host);
    view.ZoomExtents();
    view.SetHost(&page);
  }
  switch (job.layout) {
    case CPaperJob::Layout::AsWindow:
      PlaceAsWindow(window.Width(), window.Height(), w, h);
      break;
    case CPaperJob::Layout::Fit:
      view.ZoomExtents();
      break;
    case CPaperJob::Layout::Scale: {
      CDrawingBox box;
      if (!DrawingBounds(theDrawing, view.LayerVisibility(), &box)) box = CDrawingBox{};
      const double mm = MillimetresPerUnit(theDrawing.insUnits);
      // The last argument is drawing per paper: at 1:50 paperPerDrawing is 0.02, giving 50.
      const CPrintViewState s = ScaledPrintState(box, w, h, kPaperPxPerMm, mm > 0.0 ? mm : 1.0,
                                                 1.0 / job.scale.paperPerDrawing);
      g_scale = s.scale;
      g_offsetX = s.offX;
      g_offsetY = s.offY;
      break;
    }
  }
  {
    CPaperDevice paper(target, job.colours);
    CDC dc(&paper);
    CPaperPaintOptions options;
    options.markersAndAxes = job.markersAndAxes;
    options.markerRadius = Trunc(kPaperMarkerMm / 2.0 * kPaperPxPerMm);
    view.PaintPaper(&dc, options);
  }
  view.SetHost(host);
  g_scale = scale;
  g_offsetX = offX;
  g_offsetY = offY;
  // Put back as well, so a window that was waiting for its first fit still gets it.
  theDrawing.fitted = fitted;
}
