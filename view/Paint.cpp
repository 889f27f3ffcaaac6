// The paint: every entity in its pen, the markers, the axes and the band, composed
// off screen and copied to the target in one block.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "drawing/Dxf.h"
#include "drawing/KorvaneDoc.h"
#include "drawing/ViewState.h"
#include "view/KorvaneView.h"
#include "view/ViewRecords.h"

using namespace view_detail;

namespace {

// A hundredths value stored as the curve code's float. Beyond the float range the
// conversion is not defined, so those values become the infinities IEEE rounding gives.
float ToFloat(double v) {
  if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// The palette, 0x00BBGGRR.
constexpr COLORREF kLayerColors[8] = {
    RGB(0, 250, 0),      // 1 green
    RGB(250, 250, 0),    // 2 yellow, also the marker outline
    RGB(0, 250, 250),    // 3 cyan
    RGB(255, 192, 0),    // 4 orange
    RGB(250, 0, 0),      // 5 red
    RGB(250, 128, 250),  // 6 pink
    RGB(250, 0, 250),    // 7 magenta
    RGB(0, 0, 250),      // 8 blue
};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMarkerYellow = RGB(250, 250, 0);
constexpr COLORREF kGray = RGB(128, 128, 128);

}  // namespace

void CKorvaneView::OnDraw(CDC* pDC) {
  // The paint draws theDrawing; the document holds no drawing data.
  [[maybe_unused]] CKorvaneDoc* doc = GetDocument();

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

  const CViewMapping map = CurrentMapping(cs.h);
  const CDxf& d = theDrawing;
  auto selectEntityPen = [&](const std::string& layer, BYTE hover, BYTE selected) {
    memDC.SelectObject(&layerPens[LayerColorIndexOf(layer) - 1]);
    if (hover == 1 || selected == 1) memDC.SelectObject(&whitePen);
  };
  auto moveTo = [&](CPoint p) { memDC.MoveTo(p.x, p.y); };
  auto lineTo = [&](CPoint p) { memDC.LineTo(p.x, p.y); };
  // An arc's start or end point: hundredths in double, truncated once, then mapped.
  auto arcPoint = [&](double rh, double cxh, double cyh, double theta) {
    return CPoint(map.X(Trunc(std::cos(theta) * rh + cxh)),
                  map.Y(Trunc(std::sin(theta) * rh + cyh)));
  };

  const std::int32_t lineCount = Count(d.lines, d.lineCount);
  const std::int32_t polylineCount = Count(d.polylines, d.polylineCount);
  const std::int32_t arcCount = Count(d.arcs, d.arcCount);
  const std::int32_t circleCount = Count(d.circles, d.circleCount);
  const std::int32_t splineCount = Count(d.splines, d.splineCount);

  // The markers' centres are mapped once, with the entity that offers them, and drawn
  // after all entities; the list keeps its room from paint to paint.
  std::vector<CPoint>& markers = m_markers;
  markers.clear();

  for (std::int32_t i = 0; i < lineCount; ++i) {
    const CLine& r = d.lines[i];
    selectEntityPen(r.layer, r.hover, r.selected);
    const CPoint a = map.P(r.x1, r.y1), b = map.P(r.x2, r.y2);
    moveTo(a);
    lineTo(b);
    markers.push_back(a);
    markers.push_back(b);
  }

  for (std::int32_t i = 0; i < polylineCount; ++i) {
    const CPolyLine& r = d.polylines[i];
    if (i + 2 < polylineCount) PrefetchRecord(d.polylines[i + 2]);
    selectEntityPen(r.layer, r.hover, r.selected);
    const std::int32_t n = VertexCount(r);
    if (n == 0) continue;  // no vertex to start from
    const CPoint first = map.P(r.vx[0], r.vy[0]);
    moveTo(first);
    markers.push_back(first);
    for (std::int32_t j = 1; j < n; ++j) {
      const CPoint p = map.P(r.vx[j], r.vy[j]);
      lineTo(p);
      markers.push_back(p);
    }
    if (r.flags == 1) lineTo(first);
  }

  for (std::int32_t i = 0; i < arcCount; ++i) {
    const CArc& r = d.arcs[i];
    selectEntityPen(r.layer, r.hover, r.selected);
    const double cxh = r.cx * 100.0, cyh = r.cy * 100.0, rh = r.radius * 100.0;
    const CPoint s = arcPoint(rh, cxh, cyh, ArcRadians(r.startAngle));
    const CPoint e = arcPoint(rh, cxh, cyh, ArcRadians(r.endAngle));
    memDC.Arc(map.X(Trunc(cxh - rh)), map.Y(Trunc(cyh - rh)), map.X(Trunc(cxh + rh)),
              map.Y(Trunc(cyh + rh)), s.x, s.y, e.x, e.y);
    markers.push_back(s);
    markers.push_back(e);
  }

  for (std::int32_t i = 0; i < circleCount; ++i) {
    const CCircle& r = d.circles[i];
    selectEntityPen(r.layer, r.hover, r.selected);
    const double cxh = r.cx * 100.0, cyh = r.cy * 100.0, rh = r.radius * 100.0;
    const std::int32_t x1 = map.X(cxh - rh), y1 = map.Y(cyh - rh);
    const std::int32_t x2 = map.X(cxh + rh), y2 = map.Y(cyh + rh);
    memDC.Arc(x1, y1, x2, y2, x1, y1, x1, y1);
    // Centre, then the points left, above, right and below it.
    const std::int32_t cx = map.X(cxh), cy = map.Y(cyh);
    markers.push_back(CPoint(cx, cy));
    markers.push_back(CPoint(x1, cy));
    markers.push_back(CPoint(cx, y2));
    markers.push_back(CPoint(x2, cy));
    markers.push_back(CPoint(cx, y1));
  }

  SplinePoint* const buffer = m_splineBuffer.get();
  for (std::int32_t i = 0; i < splineCount; ++i) {
    const CSpline& r = d.splines[i];
    if (i + 2 < splineCount) PrefetchRecord(d.splines[i + 2]);
    selectEntityPen(r.layer, r.hover, r.selected);
    std::int32_t count = 0;
    float xs[CSpline::kMaxFitPoints];
    float ys[CSpline::kMaxFitPoints];
    const std::int32_t n = FitCount(r);
    for (std::int32_t k = 0; k < n; ++k) {
      xs[k] = ToFloat(r.fitX[k] * 100.0);
      ys[k] = ToFloat(r.fitY[k] * 100.0);
      // The fit point's marker, from the record's double, not from the float copy.
      markers.push_back(map.P(r.fitX[k], r.fitY[k]));
    }
    CSplineCurve curve(xs, ys, n);
    curve.ComputeTangents();
    curve.GeneratePoints(buffer, &count, kSplineBufferPoints);
    count = std::clamp(count, 0, kSplineBufferPoints);
    if (count == 0) continue;  // no curve, and no point to move to
    memDC.MoveTo(map.X(buffer[0].x), map.Y(buffer[0].y));
    for (std::int32_t k = 1; k < count; ++k) memDC.LineTo(map.X(buffer[k].x), map.Y(buffer[k].y));
  }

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
