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

CPoint g_panAnchor;
CPoint g_bandStart;
CPoint g_bandEnd;

namespace {

// The tables as the view walks them: a count without a table (never left by a load)
// reads as an empty table rather than a null dereference.
template <typename T>
std::int32_t Count(const T* table, std::int32_t count) {
  return table != nullptr && count > 0 ? count : 0;
}

std::int32_t VertexCount(const CPolyLine& p) {
  return std::clamp(p.vertexCount, 0, CPolyLine::kMaxVertices);
}

std::int32_t FitCount(const CSpline& s) {
  return std::clamp(s.fitCount, 0, CSpline::kMaxFitPoints);
}

// Polylines and splines are large records (16 KB and 2 KB) whose counts, points, layer
// and flags lie on different pages; the walks ask for the next ones ahead of time.
void PrefetchRecord(const CPolyLine& r) {
  __builtin_prefetch(&r.vertexCount);
  __builtin_prefetch(&r.vy[0]);
  __builtin_prefetch(&r.layer);
  __builtin_prefetch(&r.hover);
}
void PrefetchRecord(const CSpline& r) {
  __builtin_prefetch(&r.layer);
  __builtin_prefetch(&r.fitX[0]);
  __builtin_prefetch(&r.fitY[0]);
  __builtin_prefetch(&r.hover);
}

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

// Client size as the paint and the fit take it.
struct ClientSize {
  std::int32_t w;
  std::int32_t h;
};
ClientSize TakeClientSize(const CRect& rc) {
  return ClientSize{ClientExtent(rc.right, rc.left), ClientExtent(rc.bottom, rc.top)};
}

// The pick points of every kind against one pointer position. Every move tests every
// point, so a point is first placed with a multiplication by 1 / g_scale: that lands
// within a millionth of a pixel of the exact quotient, and a point whose estimate is
// 10.5 pixels or more from the pointer cannot be near. Only the few that pass take the
// exact mapping, so the result is the exact mapping's. Far out, where the pixel values
// saturate, every point takes the exact mapping.
class CPicker {
 public:
  CPicker(const CViewMapping& map, CPoint point)
      : m_map(map),
        m_inv(1.0 / map.scale),
        m_px(point.x),
        m_py(point.y),
        m_colX(point.x),
        m_rowY(static_cast<double>(std::int64_t{map.h} - point.y)),
        m_fastY(map.h > -kFastLimit && map.h < kFastLimit) {}

  bool Hit(const CLine& r) const {
    return Near(Trunc(100.0 * r.x1), Trunc(100.0 * r.y1)) ||
           Near(Trunc(100.0 * r.x2), Trunc(100.0 * r.y2));
  }
  bool Hit(const CPolyLine& r) const {
    const std::int32_t n = VertexCount(r);
    for (std::int32_t j = 0; j < n; ++j)
      if (Near(Trunc(100.0 * r.vx[j]), Trunc(100.0 * r.vy[j]))) return true;
    return false;
  }
  // Arcs and circles: hundredths formed in double and truncated once.
  bool Hit(const CArc& r) const {
    const double rh = 100.0 * r.radius;
    const double cxh = 100.0 * r.cx;
    const double cyh = 100.0 * r.cy;
    const double ts = ArcRadians(r.startAngle);
    if (Near(Trunc(std::cos(ts) * rh + cxh), Trunc(std::sin(ts) * rh + cyh))) return true;
    const double te = ArcRadians(r.endAngle);
    return Near(Trunc(std::cos(te) * rh + cxh), Trunc(std::sin(te) * rh + cyh));
  }
  bool Hit(const CCircle& r) const {
    const double a = 100.0 * r.cx;
    const double b = 100.0 * r.cy;
    const double rr = 100.0 * r.radius;
    const std::int32_t ta = Trunc(a), tb = Trunc(b);
    return Near(Trunc(a - rr), tb) || Near(ta, Trunc(b - rr)) || Near(Trunc(a + rr), tb) ||
           Near(ta, Trunc(b + rr)) || Near(ta, tb);
  }
  bool Hit(const CSpline& r) const {
    const std::int32_t n = FitCount(r);
    for (std::int32_t j = 0; j < n; ++j)
      if (Near(Trunc(100.0 * r.fitX[j]), Trunc(100.0 * r.fitY[j]))) return true;
    return false;
  }

 private:
  // Below this size an estimate's error is far under the 0.5-pixel margin and no value
  // on the way saturates.
  static constexpr double kFastLimit = 536870912.0;  // 2^29
  static constexpr double kReject = CKorvaneView::kPickTolerance + 0.5;

  // The open 19 x 19 square around the pick point of hundredths (hx, hy).
  bool Near(std::int32_t hx, std::int32_t hy) const {
    const std::int64_t t = CKorvaneView::kPickTolerance;
    const double ex = hx * m_inv + m_map.offX;
    if (std::fabs(ex) < kFastLimit && std::fabs(ex - m_colX) >= kReject) return false;
    const std::int64_t sx = m_map.X(hx);
    if (!(m_px > sx - t && m_px < sx + t)) return false;
    const double ey = hy * m_inv + m_map.offY;
    if (m_fastY && std::fabs(ey) < kFastLimit && std::fabs(ey - m_rowY) >= kReject) return false;
    const std::int64_t sy = m_map.Y(hy);
    return m_py > sy - t && m_py < sy + t;
  }

  CViewMapping m_map;
  double m_inv;
  std::int64_t m_px, m_py;
  double m_colX;  // the pointer's column
  double m_rowY;  // the pointer's row counted up from the bottom edge, like g_offsetY
  bool m_fastY;
};

// Visits every valid record of every kind in the view's order: lines, polylines, arcs,
// circles, splines.
template <typename Fn>
void ForEachRecord(Fn&& fn) {
  CDxf& d = theDrawing;
  for (std::int32_t i = 0, n = Count(d.lines, d.lineCount); i < n; ++i) fn(d.lines[i]);
  for (std::int32_t i = 0, n = Count(d.polylines, d.polylineCount); i < n; ++i) {
    if (i + 2 < n) PrefetchRecord(d.polylines[i + 2]);
    fn(d.polylines[i]);
  }
  for (std::int32_t i = 0, n = Count(d.arcs, d.arcCount); i < n; ++i) fn(d.arcs[i]);
  for (std::int32_t i = 0, n = Count(d.circles, d.circleCount); i < n; ++i) fn(d.circles[i]);
  for (std::int32_t i = 0, n = Count(d.splines, d.splineCount); i < n; ++i) {
    if (i + 2 < n) PrefetchRecord(d.splines[i + 2]);
    fn(d.splines[i]);
  }
}

// The extents of the fit. Each axis starts unset and takes its first finite value, so
// non-finite coordinates never enter the box and a record without points seeds nothing.
struct CExtents {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool hasX = false, hasY = false;

  void OfferX(double x) {
    if (!std::isfinite(x)) return;
    if (!hasX) {
      minX = maxX = x;
      hasX = true;
    } else {
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
    }
  }
  void OfferY(double y) {
    if (!std::isfinite(y)) return;
    if (!hasY) {
      minY = maxY = y;
      hasY = true;
    } else {
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  void Offer(double x, double y) {
    OfferX(x);
    OfferY(y);
  }
};

}  // namespace

CKorvaneView::CKorvaneView() : m_splineBuffer(new SplinePoint[kSplineBufferPoints]) {}

CKorvaneView::~CKorvaneView() = default;

CKorvaneDoc* CKorvaneView::GetDocument() const {
  // A view without a document (the tools, the tests) has nothing to check.
  assert(m_pDocument == nullptr ||
         m_pDocument->GetRuntimeClass()->IsDerivedFrom(&CKorvaneDoc::classCKorvaneDoc));
  return static_cast<CKorvaneDoc*>(m_pDocument);
}

int CKorvaneView::LayerColorIndex(std::string layer) const { return LayerColorIndexOf(layer); }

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

void CKorvaneView::ZoomExtents() {
  CRect rc;
  GetClientRect(&rc);
  const ClientSize cs = TakeClientSize(rc);
  // A client side of no pixels counts as one: the fit stays finite and the drawing
  // waits, fitted to a point, for the window to get its size.
  const std::int32_t w = std::max(cs.w, 1);
  const std::int32_t h = std::max(cs.h, 1);

  CExtents e;
  // The start point: the first record of the first kind with records. An arc seeds
  // its centre, which its end points need not surround.
  const CDxf& d = theDrawing;
  if (Count(d.lines, d.lineCount) > 0) {
    e.Offer(d.lines[0].x1, d.lines[0].y1);
  } else if (Count(d.polylines, d.polylineCount) > 0) {
    if (VertexCount(d.polylines[0]) > 0) e.Offer(d.polylines[0].vx[0], d.polylines[0].vy[0]);
  } else if (Count(d.arcs, d.arcCount) > 0) {
    e.Offer(d.arcs[0].cx, d.arcs[0].cy);
  } else if (Count(d.circles, d.circleCount) > 0) {
    e.Offer(d.circles[0].cx, d.circles[0].cy);
  } else if (Count(d.splines, d.splineCount) > 0) {
    if (FitCount(d.splines[0]) > 0) e.Offer(d.splines[0].fitX[0], d.splines[0].fitY[0]);
  }

  struct Visitor {
    CExtents& e;
    void operator()(const CLine& r) const {
      e.OfferX(r.x1);
      e.OfferX(r.x2);
      e.OfferY(r.y1);
      e.OfferY(r.y2);
    }
    void operator()(const CPolyLine& r) const {
      for (std::int32_t j = 0, n = VertexCount(r); j < n; ++j) e.Offer(r.vx[j], r.vy[j]);
    }
    void operator()(const CArc& r) const {
      const double ts = ArcRadians(r.startAngle);
      e.Offer(r.cx + r.radius * std::cos(ts), r.cy + r.radius * std::sin(ts));
      const double te = ArcRadians(r.endAngle);
      e.Offer(r.cx + r.radius * std::cos(te), r.cy + r.radius * std::sin(te));
    }
    void operator()(const CCircle& r) const {
      e.OfferX(r.cx - r.radius);
      e.OfferX(r.cx + r.radius);
      e.OfferY(r.cy - r.radius);
      e.OfferY(r.cy + r.radius);
    }
    void operator()(const CSpline& r) const {
      for (std::int32_t j = 0, n = FitCount(r); j < n; ++j) e.Offer(r.fitX[j], r.fitY[j]);
    }
  };
  ForEachRecord(Visitor{e});

  if (!e.hasX && !e.hasY) {
    // Nothing to fit: one drawing unit per pixel with the origin in the middle, where
    // the axes show the user an empty drawing rather than a blank window.
    g_scale = 100.0;
    g_offsetX = w / 2;
    g_offsetY = h / 2;
    return;
  }
  // An axis without any finite value sits at 0.
  const double minX = 100.0 * e.minX, maxX = 100.0 * e.maxX;
  const double minY = 100.0 * e.minY, maxY = 100.0 * e.maxY;
  const double dx = maxX - minX;
  const double dy = maxY - minY;
  if (!(dx > 0.0) && !(dy > 0.0)) {
    // Every point on one spot: that spot in the middle at one drawing unit per pixel.
    g_scale = 100.0;
    g_offsetX = Trunc(static_cast<double>(w / 2) - minX / g_scale);
    g_offsetY = Trunc(static_cast<double>(h / 2) - minY / g_scale);
    return;
  }
  const double rx = dx / static_cast<double>(w);
  const double ry = dy / static_cast<double>(h);
  if (rx > ry) {
    g_scale = ClampScale(rx);
    g_offsetX = Trunc(-minX / g_scale);
    g_offsetY = Trunc((static_cast<double>(h / 2) + dy / (2.0 * g_scale)) - maxY / g_scale);
  } else {
    g_scale = ClampScale(ry);
    g_offsetX = Trunc((static_cast<double>(w / 2) - dx / (2.0 * g_scale)) - minX / g_scale);
    g_offsetY = Trunc(-minY / g_scale);
  }
}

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

void CKorvaneView::HoverTest(CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  const CPicker picker(CurrentMapping(TakeClientSize(rc).h), point);
  ForEachRecord([&](auto& r) { r.hover = picker.Hit(r) ? 1 : 0; });
}

void CKorvaneView::SelectionTest(CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  const CPicker picker(CurrentMapping(TakeClientSize(rc).h), point);
  ForEachRecord([&](auto& r) {
    if (picker.Hit(r)) r.selected = 1;
  });
}

void CKorvaneView::ClearSelection() {
  ForEachRecord([](auto& r) { r.selected = 0; });
}

void CKorvaneView::ButtonDown(std::uint8_t button) {
  m_buttonsDown |= button;
  if (m_host) m_host->SetCapture();
}

void CKorvaneView::ButtonUp(std::uint8_t button) {
  const bool wasDown = m_buttonsDown != 0;
  m_buttonsDown &= static_cast<std::uint8_t>(~button);
  if (wasDown && m_buttonsDown == 0 && m_host) m_host->ReleaseCapture();
}

void CKorvaneView::OnMouseMove(std::uint32_t flags, CPoint point) {
  if (m_bPanning == 1) {
    g_offsetX = SatAdd(g_offsetX, std::int64_t{point.x} - g_panAnchor.x);
    g_offsetY = SatAdd(g_offsetY, -(std::int64_t{point.y} - g_panAnchor.y));
    g_panAnchor = point;
  } else if (m_bBanding == 1) {
    g_bandEnd = point;
  }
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
    const double r = rx < ry ? rx : ry;
    // A client side of no pixels would shrink the drawing without end: the scale stops
    // at its ceiling.
    g_scale = ClampScale(r > 0.0 ? g_scale / r : kMaxScale);
    g_offsetX = SatAdd(
        0, -std::int64_t{Trunc(static_cast<double>(std::int64_t{x0} - g_offsetX) * s0 / g_scale)});
    g_offsetY = Trunc(
        (h - static_cast<double>(y0) - static_cast<double>(g_offsetY)) * s0 / g_scale * (-1.0) + h);
    RenderImmediately();
  }
  CView::OnRButtonUp(flags, point);
}

void CKorvaneView::OnLButtonDblClk(std::uint32_t flags, CPoint point) {
  ButtonDown(kLeftDown);
  ZoomExtents();
  RenderImmediately();
  CView::OnLButtonDblClk(flags, point);
}

BOOL CKorvaneView::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    ClearSelection();
    RenderImmediately();
  }
  return CView::PreTranslateMessage(msg);
}
