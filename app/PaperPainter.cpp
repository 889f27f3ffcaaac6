/*
 * Paints a page in two passes: the paper paint first draws into a vector sheet, then the sheet's
 * shapes are replayed through a sink that turns each into a QPainterPath. The sheet is measured in
 * paper pixels, kPaperPxPerMm to the millimetre, whatever the device; only the painter's scale
 * knows the real resolution. The caller's painter state is saved before the replay and restored
 * after it.
 */
#include "app/PaperPainter.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

#include "framework/vector/VectorDevice.h"
#include "framework/vector/VectorShapes.h"

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Borrows the painter for the length of one replay. Each BeginClip saves the painter's state and
// EndClip restores it, so the two must come in pairs; nested clips intersect.
class CPainterSink : public CVecShapeSink {
 public:
  CPainterSink(QPainter* p, double lineWidth) : m_p(p), m_width(lineWidth) {}

  void BeginClip(const CVectorRect& r) override {
    m_p->save();
    m_p->setClipRect(QRectF(static_cast<double>(r.x0), static_cast<double>(r.y0),
                            static_cast<double>(r.x1 - r.x0), static_cast<double>(r.y1 - r.y0)),
                     Qt::IntersectClip);
  }
  void EndClip() override { m_p->restore(); }

  void Shape(const CVecShape& s) override {
    QPainterPath path;
    path.setFillRule(s.evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    for (const CVecSegment& g : s.segments) {
      switch (g.op) {
        case CVecSegment::Move:
          path.moveTo(g.p[0].x, g.p[0].y);
          break;
        case CVecSegment::Line:
          path.lineTo(g.p[0].x, g.p[0].y);
          break;
        case CVecSegment::Curve:
          path.cubicTo(g.p[0].x, g.p[0].y, g.p[1].x, g.p[1].y, g.p[2].x, g.p[2].y);
          break;
        case CVecSegment::Close:
          path.closeSubpath();
          break;
      }
    }
    if (s.fill) m_p->fillPath(path, QBrush(ToQColor(s.fillColor)));
    if (s.stroke) {
      // A shape without a positive stroke width of its own gets the hairline width given to the
      // constructor, in sheet pixels like the coordinates.
      QPen pen(ToQColor(s.strokeColor), s.strokeWidth > 0 ? s.strokeWidth : m_width, Qt::SolidLine,
               Qt::RoundCap, Qt::RoundJoin);
      m_p->strokePath(path, pen);
    }
  }

 private:
  QPainter* m_p;
  double m_width;
};

}  // namespace

bool PaintPaperOnPainter(CKorvaneView& view, const CPaperJob& job, QPainter* painter, QSizeF areaMm,
                         double pxPerMm) {
  // Written as !(pxPerMm > 0.0) so that NaN fails too; infinity passes that test and is caught by
  // isfinite.
  if (painter == nullptr || !(pxPerMm > 0.0) || !std::isfinite(pxPerMm)) return false;
  CPaperPagePx px;
  if (!PaperPagePixels(areaMm.width(), areaMm.height(),
                       CPaperArea{0, 0, areaMm.width(), areaMm.height()}, &px))
    return false;
  CVectorDevice sheet(px.areaW, px.areaH, CVectorDevice::Sheet{});
  if (sheet.Width() != px.areaW) return false;
  PaintPaperArea(view, job, px.areaW, px.areaH, &sheet);

  painter->save();
  // Sheet pixels to device pixels: a device with twice kPaperPxPerMm gets k = 2, and stroke widths
  // grow along with the coordinates.
  const double k = pxPerMm / kPaperPxPerMm;
  painter->scale(k, k);
  const QRectF area(0, 0, px.areaW, px.areaH);
  painter->fillRect(area, ToQColor(PaperGround(job.colours)));
  painter->setClipRect(area, Qt::IntersectClip);
  painter->setRenderHint(QPainter::Antialiasing, true);
  if (const CVectorPicture* picture = sheet.Picture()) {
    CPainterSink sink(painter, kPaperHairlineMm * kPaperPxPerMm);
    EmitShapes(*picture, sink);
  }
  painter->restore();
  return true;
}
