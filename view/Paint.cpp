// The paint: every entity in its pen, the markers, the axes and the band, composed
// off screen and copied to the target in one block.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "drawing/Dxf.h"
#include "drawing/KorvaneDoc.h"
#include "drawing/ViewState.h"
#include "view/EntityCalls.h"
#include "view/KorvaneView.h"
#include "view/Palette.h"
#include "view/ViewRecords.h"
#include "view/blocks/ReferencePlan.h"

using namespace view_detail;

using palette::kGray;
using palette::kLayerColors;
using palette::kMarkerYellow;
using palette::kWhite;

void CKorvaneView::OnDraw(CDC* pDC) {
  // A raster target takes the retained paint (view/scene/), the same pixels from kept work.
  if (PaintRetained(pDC)) return;
  // The paint draws theDrawing; the document holds no drawing data.
  [[maybe_unused]] CKorvaneDoc* doc = GetDocument();

  PrepareOutlines(theDrawing);
  if (theDrawing.fitted == 0) {
    theDrawing.fitted = 1;
    ZoomExtents();
  }

  // The palette, made for this paint and released in reverse order when it returns.
  CPen layerPens[8] = {CPen(PS_SOLID, 0, kLayerColors[0]), CPen(PS_SOLID, 0, kLayerColors[1]),
                       CPen(PS_SOLID, 0, kLayerColors[2]), CPen(PS_SOLID, 0, kLayerColors[3]),
                       CPen(PS_SOLID, 0, kLayerColors[4]), CPen(PS_SOLID, 0, kLayerColors[5]),
                       CPen(PS_SOLID, 0, kLayerColors[6]), CPen(PS_SOLID, 0, kLayerColors[7])};
  CPen whitePen(PS_SOLID, 0, kWhite);
  CBrush markerBrush(kMarkerYellow);
  CPen grayPen(PS_SOLID, 0, kGray);

  CRect rc;
  GetClientRect(&rc);
  const ClientSize cs = TakeClientSize(rc);

  CDC memDC;
  if (!memDC.CreateCompatibleDC(pDC)) return;
  CBitmap image;
  if (!image.CreateCompatibleBitmap(pDC, cs.w, cs.h)) {
    memDC.DeleteDC();
    return;
  }
  CBitmap* oldImage = memDC.SelectObject(&image);

  CCurveScratch curves;
  const CPaintContext ctx{CurrentMapping(cs.h), m_splineBuffer.get(), kSplineBufferPoints, &curves,
                          cs.w};
  const CViewMapping& map = ctx.map;

  // The markers' centres are mapped once, with the entity that offers them, and drawn
  // after all entities; the list keeps its room from paint to paint.
  std::vector<CPoint>& markers = m_markers;
  markers.clear();

  // The entity calls go straight to the off-screen context.
  struct DirectSink {
    CDC& dc;
    std::vector<CPoint>& markers;
    CPen* pens;  // the layer pens 1 .. 8
    // A reference's entity on another layer: that layer's pen.
    void Pen(int layerColorIndex) { dc.SelectObject(&pens[std::clamp(layerColorIndex, 1, 8) - 1]); }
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
  } sink{memDC, markers, layerPens};

  // Each entity in its layer's pen, then white over it when hovered or selected; an
  // entity on a hidden layer is left out altogether. With markers only on the chosen
  // entities, the others' marker centres are dropped again, so those kept stay in order.
  const MarkerMode markerMode = m_markerMode;
  auto draw = [&](const auto& r) {
    if (IsHiddenRecord(map, r)) return;
    if constexpr (DrawsWithPen<std::decay_t<decltype(r)>>) {
      memDC.SelectObject(&layerPens[LayerColorIndexOf(r.layer) - 1]);
      if (IsDrawnWhite(r)) memDC.SelectObject(&whitePen);
    }
    const std::size_t kept = markers.size();
    Emit(r, ctx, sink);
    if (!KeepsMarkers(markerMode, r)) markers.resize(kept);
  };
  ForEachRecord(draw);

  // Markers: yellow discs 8 pixels across on every defining point, over every entity.
  memDC.SelectObject(&markerBrush);
  memDC.SelectObject(&layerPens[1]);
  for (const CPoint& p : markers)
    memDC.Ellipse(SatAdd(p.x, -4), SatAdd(p.y, -4), SatAdd(p.x, 4), SatAdd(p.y, 4));

  // Origin axes, 100 drawing units along +x and +y.
  memDC.SelectObject(&grayPen);
  const std::int32_t originRow = SatAdd(cs.h, -std::int64_t{g_offsetY});
  memDC.MoveTo(map.X(10000.0), originRow);
  memDC.LineTo(g_offsetX, originRow);
  memDC.LineTo(g_offsetX, map.Y(10000.0));

  if (m_bBanding == 1) {
    memDC.MoveTo(g_bandStart.x, g_bandStart.y);
    memDC.LineTo(g_bandEnd.x, g_bandStart.y);
    memDC.LineTo(g_bandEnd.x, g_bandEnd.y);
    memDC.LineTo(g_bandStart.x, g_bandEnd.y);
    memDC.LineTo(g_bandStart.x, g_bandStart.y);
  }

  pDC->BitBlt(rc.left, rc.top, cs.w, cs.h, &memDC, 0, 0, SRCCOPY);

  memDC.SelectObject(oldImage);
  image.DeleteObject();
  memDC.DeleteDC();
}
