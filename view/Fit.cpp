// Zoom extents: the view that shows every entity in the client area.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "view/KorvaneView.h"
#include "view/ViewRecords.h"

using namespace view_detail;

namespace {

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
