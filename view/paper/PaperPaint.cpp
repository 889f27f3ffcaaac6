// The paper paint: every entity in its layer's pen, drawn straight onto the page.
// The colours reach the page through the paper device, which maps them for white.
#include "view/paper/PaperPaint.h"

#include <algorithm>
#include <type_traits>

#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/paper/PaperPage.h"
#include "view/EntityCalls.h"
#include "view/KorvaneView.h"
#include "view/Palette.h"
#include "view/ViewRecords.h"
#include "view/style/DevicePen.h"
#include "view/style/DrawnStyle.h"
#include "view/style/LayerStates.h"

using namespace view_detail;

// Walks the records once, choosing a pen for each and letting Emit draw it through a local sink.
// Lines, arcs and fills go to the DC at once, while markers are only collected, to be painted
// after the last entity. The mapping comes from the current scale and offsets, so the caller sets
// those for the page beforehand.
void CKorvaneView::PaintPaper(CDC* pDC, const CPaperPaintOptions& options) {
  PrepareOutlines(theDrawing);

  CPen layerPens[8] = {
      CPen(PS_SOLID, 0, palette::kLayerColors[0]), CPen(PS_SOLID, 0, palette::kLayerColors[1]),
      CPen(PS_SOLID, 0, palette::kLayerColors[2]), CPen(PS_SOLID, 0, palette::kLayerColors[3]),
      CPen(PS_SOLID, 0, palette::kLayerColors[4]), CPen(PS_SOLID, 0, palette::kLayerColors[5]),
      CPen(PS_SOLID, 0, palette::kLayerColors[6]), CPen(PS_SOLID, 0, palette::kLayerColors[7])};
  CBrush markerBrush(palette::kMarkerYellow);
  CPen grayPen(PS_SOLID, 0, palette::kGray);

  CRect rc;
  GetClientRect(&rc);
  const ClientSize cs = TakeClientSize(rc);

  // As drawn: the file's colours and linetypes (in the page's pixels), and the layers the
  // file does not plot left out.
  const style::CPlottedLayers plotted(this);
  CCurveScratch curves;
  CPaintContext ctx{
      CurrentMapping(cs.h), m_splineBuffer.get(), kSplineBufferPoints, &curves, cs.w, true};
  const CViewMapping& map = ctx.map;
  if (m_paintStyle == PaintStyle::Drawn) {
    // On paper the lineweights are drawn at their true width, in the page's pixels.
    ctx.drawn = &style::DrawnStyleOf(theDrawing);
    ctx.lineweights = true;
    ctx.lineweightPxPerMm = kPaperPxPerMm;
  }
  style::CDevicePen devicePen;
  const bool marked = options.markersAndAxes;
  std::vector<CPoint>& markers = m_markers;
  // The vector is a member of the view, so points from an earlier paint must go first.
  markers.clear();

  struct PageSink {
    CDC& dc;
    std::vector<CPoint>& markers;
    CPen* pens;
    // Colour indices run from 1 to 8 and the array from 0; an index of 0 or 9 is pulled to the
    // first or last pen.
    void Pen(int layerColorIndex) { dc.SelectObject(&pens[std::clamp(layerColorIndex, 1, 8) - 1]); }
    CPen own{PS_SOLID, 0, 0};
    void StylePen(const CPen& p) {
      // Copied into the sink, so the selected pen does not depend on how long the argument lives.
      own = p;
      dc.SelectObject(&own);
    }
    void MoveTo(std::int32_t x, std::int32_t y) { dc.MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) { dc.LineTo(x, y); }
    void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
             std::int32_t y3, std::int32_t x4, std::int32_t y4) {
      dc.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
    }
    void Marker(CPoint p) { markers.push_back(p); }
    CBrush fillBrush{0};
    void Fill(const CPoint* pts, const int* counts, int n, int mode, palette::FillTone tone) {
      FillInPenTone(dc, fillBrush, pts, counts, n, mode, tone);
    }
  } sink{*pDC, markers, layerPens};

  const MarkerMode markerMode = m_markerMode;
  auto draw = [&](const auto& r) {
    if (IsHiddenRecord(map, r)) return;
    using R = std::decay_t<decltype(r)>;
    if constexpr (DrawsWithPen<R>) {
      if (ctx.drawn != nullptr) {
        const style::CEntityPen p = ctx.drawn->Pen(r.entityStyle, r.layer, nullptr);
        // The DC is given the address of a pen held by devicePen, which is why devicePen is
        // declared outside this lambda.
        pDC->SelectObject(
            &devicePen.Make(p, 100.0 / map.scale, true, std::is_same_v<R, CText>, false,
                            kPaperPxPerMm));
        // ctx is shared by all records, so a polyline's setting must be cleared before the next
        // one.
        ctx.restartAtVertices = false;
        if constexpr (std::is_base_of_v<CPolyLine, R>)
          ctx.restartAtVertices =
              devicePen.Dashed() && (r.flags & 128) == 0 && !r.entityStyle.patternRunsOn;
      } else {
        pDC->SelectObject(&layerPens[LayerColorIndexOf(r.layer) - 1]);
      }
    }
    // Emit adds markers whether wanted or not; cutting back to the old length drops just this
    // record's. With 10 held and 3 added, the size returns to 10.
    const std::size_t kept = markers.size();
    Emit(r, ctx, sink);
    if (!marked || !KeepsMarkers(markerMode, r)) markers.resize(kept);
  };
  ForEachRecord(draw);

  if (marked) {
    // At least 1, so a radius that truncated to 0 still gives an ellipse with some extent.
    const std::int32_t m = std::max(options.markerRadius, 1);
    pDC->SelectObject(&markerBrush);
    pDC->SelectObject(&layerPens[1]);
    for (const CPoint& p : markers)
      pDC->Ellipse(SatAdd(p.x, -m), SatAdd(p.y, -m), SatAdd(p.x, m), SatAdd(p.y, m));
    pDC->SelectObject(&grayPen);
    // Widened to 64 bits before the sign changes, since negating the smallest 32-bit offset would
    // overflow. A height of 2000 and an offset of 300 give row 1700.
    const std::int32_t originRow = SatAdd(cs.h, -std::int64_t{g_offsetY});
    pDC->MoveTo(map.X(10000.0), originRow);
    pDC->LineTo(g_offsetX, originRow);
    pDC->LineTo(g_offsetX, map.Y(10000.0));
  }
}
