#pragma once
// The pick test of one record against one pointer position, shared by the full scan
// and anything that narrows the scan down first: both must give the same answer.
#include <cmath>
#include <cstdint>
#include <vector>

#include "drawing/Dxf.h"
#include "view/KorvaneView.h"
#include "view/ViewMapping.h"
#include "view/ViewRecords.h"
#include "view/blocks/ReferencePicks.h"

namespace view_detail {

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
        m_fastY(map.h > -kFastLimit && map.h < kFastLimit),
        m_fine(map.Fine()),
        m_plan(ReferencePlanOf(theDrawing)),
        m_hiddenChains(HiddenChains(m_plan, map.hidden)) {}

  // Whether any pick point of the record is near the pointer. A record on a hidden
  // layer never is. Points take their hundredths as the paint feeds them: whole while
  // g_scale >= 1, with their fraction below (the choice made once a record).
  template <typename R>
  [[gnu::always_inline]] bool Hit(const R& r) const {
    if (IsHiddenRecord(m_map, r)) return false;
    return m_fine ? Points<true>(r) : Points<false>(r);
  }

 private:
  // Whole hundredths go to the exact mapping as integers, as they always have (the
  // compiler keeps the quotient's conversions to a minimum that way).
  template <bool kFine>
  [[gnu::always_inline]] bool NearAt(double hx, double hy) const {
    if constexpr (kFine)
      return Near(SatHundredths(hx), SatHundredths(hy));
    else
      return Near(Trunc(hx), Trunc(hy));
  }
  template <bool kFine>
  [[gnu::always_inline]] bool Points(const CLine& r) const {
    return NearAt<kFine>(100.0 * r.x1, 100.0 * r.y1) || NearAt<kFine>(100.0 * r.x2, 100.0 * r.y2);
  }
  // Polylines of both kinds: the vertices, whatever their bulges.
  template <bool kFine>
  bool Points(const CPolyLine& r) const {
    const std::int32_t n = VertexCount(r);
    for (std::int32_t j = 0; j < n; ++j)
      if (NearAt<kFine>(100.0 * r.vx[j], 100.0 * r.vy[j])) return true;
    return false;
  }
  // Arcs and circles: hundredths formed in double and truncated once (an arc's only
  // while g_scale >= 1; a circle's always, as it has always been picked).
  template <bool kFine>
  [[gnu::always_inline]] bool Points(const CArc& r) const {
    const double rh = 100.0 * r.radius;
    const double cxh = 100.0 * r.cx;
    const double cyh = 100.0 * r.cy;
    const double ts = ArcRadians(r.startAngle);
    if (NearAt<kFine>(std::cos(ts) * rh + cxh, std::sin(ts) * rh + cyh)) return true;
    const double te = ArcRadians(r.endAngle);
    return NearAt<kFine>(std::cos(te) * rh + cxh, std::sin(te) * rh + cyh);
  }
  template <bool kFine>
  [[gnu::always_inline]] bool Points(const CCircle& r) const {
    const double a = 100.0 * r.cx;
    const double b = 100.0 * r.cy;
    const double rr = 100.0 * r.radius;
    const std::int32_t ta = Trunc(a), tb = Trunc(b);
    return Near(Trunc(a - rr), tb) || Near(ta, Trunc(b - rr)) || Near(Trunc(a + rr), tb) ||
           Near(ta, Trunc(b + rr)) || Near(ta, tb);
  }
  // A spline: its fit points, or its control points when it is drawn from those.
  template <bool kFine>
  bool Points(const CSpline& r) const {
    if (const CSplineControl* c = DrawnControl(r)) {
      for (std::int32_t j = 0, n = ControlPointCount(*c); j < n; ++j)
        if (NearAt<kFine>(100.0 * c->ctrlX[j], 100.0 * c->ctrlY[j])) return true;
      return false;
    }
    const std::int32_t n = FitCount(r);
    for (std::int32_t j = 0; j < n; ++j)
      if (NearAt<kFine>(100.0 * r.fitX[j], 100.0 * r.fitY[j])) return true;
    return false;
  }
  // An ellipse: its centre and its four axis ends.
  template <bool kFine>
  bool Points(const CEllipse& r) const {
    const CEllipseGrips g = EllipseGrips(r);
    for (int k = 0; k < 5; ++k)
      if (NearAt<kFine>(g.x[k], g.y[k])) return true;
    return false;
  }
  template <bool kFine>
  [[gnu::always_inline]] bool Points(const CPointEntity& r) const {
    return NearAt<kFine>(100.0 * r.x, 100.0 * r.y);
  }
  // A reference: its grips, then the grips of the entities it draws (not those drawn
  // through a hidden layer).
  template <bool kFine>
  bool Points(const CInsert& r) const {
    bool hit = false;
    ReferencePickPoints(m_plan, r, m_hiddenChains, [&](double hx, double hy) {
      if (!hit && NearAt<kFine>(hx, hy)) hit = true;
    });
    return hit;
  }
  // Texts, hatches, solids and leaders: their grips.
  template <bool kFine, class R>
  bool Points(const R& r) const {
    bool hit = false;
    GripPickPoints(r, [&](double hx, double hy) {
      if (!hit && NearAt<kFine>(hx, hy)) hit = true;
    });
    return hit;
  }

  // Below this size an estimate's error is far under the 0.5-pixel margin and no value
  // on the way saturates.
  static constexpr double kFastLimit = 536870912.0;  // 2^29
  static constexpr double kReject = CKorvaneView::kPickTolerance + 0.5;

  // The open 19 x 19 square around the pick point of hundredths (hx, hy), whole or
  // with their fraction.
  template <typename H>
  bool Near(H hx, H hy) const {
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
  bool m_fine;  // below one hundredth a pixel
  const CReferencePlan& m_plan;
  std::vector<char> m_hiddenChains;
};

}  // namespace view_detail
