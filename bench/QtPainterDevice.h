#pragma once
// A drawing-context device over QPainter on a QImage (Format_RGB32), for comparing our
// rasteriser with Qt's in the benchmarks. Header-only; include it where SKEMLIN_HAVE_QT
// is defined (the bench build defines it when Qt 6 Gui is found).
//
// It draws what QPainter draws for the same calls: cosmetic one-pixel solid pens, no
// antialiasing, Qt's own pixel rules (a line's last pixel is set; arcs take the rays'
// parametric angles). Only the speed is meant to compare, not the exact pixels.
#ifdef SKEMLIN_HAVE_QT
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/DC.h"
#include "framework/RasterDC.h"

class CQtPainterDevice;

// An off-screen image; it remembers the device it is selected into, so deleting it
// while selected ends that device's painter first.
class CQtBitmap : public CBitmapData {
 public:
  CQtBitmap(int w, int h) : CBitmapData(w, h), m_image(w, h, QImage::Format_RGB32) {
    m_image.fill(0);
  }
  inline ~CQtBitmap() override;
  QImage m_image;
  CQtPainterDevice* m_device = nullptr;
};

class CQtPainterDevice : public CDCDevice {
 public:
  // A target owning a black w x h image, painted on directly.
  CQtPainterDevice(int w, int h) : m_own(std::in_place, w, h, QImage::Format_RGB32) {
    m_own->fill(0);
    Begin(&*m_own);
  }
  ~CQtPainterDevice() override { Detach(); }
  CQtPainterDevice(const CQtPainterDevice&) = delete;
  CQtPainterDevice& operator=(const CQtPainterDevice&) = delete;

  // The image painted on (ends nothing: QPainter on a QImage draws straight into it).
  const QImage* Image() const { return m_image; }

  std::unique_ptr<CDCDevice> CreateCompatible() override {
    return std::unique_ptr<CDCDevice>(new CQtPainterDevice());
  }
  std::unique_ptr<CBitmapData> CreateBitmap(int w, int h) override {
    if (!CRasterDevice::IsValidImageSize(w, h)) return nullptr;
    auto b = std::make_unique<CQtBitmap>(w, h);
    if (b->m_image.isNull()) return nullptr;
    return b;
  }
  void SelectBitmap(CBitmapData* bitmap) override {
    if (m_own) return;  // a target keeps its image
    auto* b = dynamic_cast<CQtBitmap*>(bitmap);
    if (b == m_bitmap) return;
    Detach();
    if (!b) return;
    if (b->m_device) b->m_device->Detach();
    b->m_device = this;
    m_bitmap = b;
    Begin(&b->m_image);
  }
  void SetPen(const CPen& pen) override {
    m_pen = QPen(ToQColor(pen.m_color), 0, Qt::SolidLine);
    if (m_painter.isActive()) m_painter.setPen(m_pen);
  }
  void SetBrush(const CBrush& brush) override {
    m_brush = QBrush(ToQColor(brush.m_color));
    if (m_painter.isActive()) m_painter.setBrush(m_brush);
  }
  void MoveTo(int x, int y) override {
    m_x = x;
    m_y = y;
  }
  void LineTo(int x, int y) override {
    if (m_painter.isActive()) m_painter.drawLine(QPointF(m_x, m_y), QPointF(x, y));
    m_x = x;
    m_y = y;
  }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    if (!m_painter.isActive()) return;
    const QRectF box = Box(x1, y1, x2, y2);
    const double a0 = RayAngle(box, x3, y3), a1 = RayAngle(box, x4, y4);
    double span = a1 - a0;
    while (span <= 0) span += 360.0;  // equal rays: the whole ellipse
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawArc(box, static_cast<int>(std::lround(a0 * 16)),
                      static_cast<int>(std::lround(span * 16)));
    m_painter.setBrush(m_brush);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    if (m_painter.isActive()) m_painter.drawEllipse(Box(x1, y1, x2, y2));
  }
  void SetPolyFillMode(int mode) override { m_winding = mode == WINDING; }
  void PolyPolygon(const CPoint* pts, const int* counts, int n) override {
    if (!m_painter.isActive()) return;
    QPainterPath path;
    path.setFillRule(m_winding ? Qt::WindingFill : Qt::OddEvenFill);
    std::size_t at = 0;
    for (int k = 0; k < n; ++k) {
      QPolygonF ring;
      for (int i = 0; i < counts[k]; ++i, ++at) ring << QPointF(pts[at].x, pts[at].y);
      path.addPolygon(ring);
      path.closeSubpath();
    }
    m_painter.fillPath(path, m_brush);
  }
  bool BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
              std::uint32_t rop) override {
    auto* from = dynamic_cast<CQtPainterDevice*>(src);
    if (!from || rop != SRCCOPY) return false;
    if (!m_painter.isActive() || !from->m_image || w <= 0 || h <= 0) return true;
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.drawImage(QPointF(x, y), *from->m_image, QRectF(xSrc, ySrc, w, h));
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
  }
  void OnDelete() override { Detach(); }

 private:
  friend class CQtBitmap;
  CQtPainterDevice() = default;

  static QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
  static QRectF Box(int x1, int y1, int x2, int y2) {
    const double l = std::fmin(x1, x2), t = std::fmin(y1, y2);
    return QRectF(l, t, std::fmax(x1, x2) - l, std::fmax(y1, y2) - t);
  }
  // Qt's arc angles are counter-clockwise on screen, parametric on the ellipse.
  static double RayAngle(const QRectF& box, int x, int y) {
    const double dx = (x - box.center().x()) / std::fmax(box.width(), 1.0);
    const double dy = (box.center().y() - y) / std::fmax(box.height(), 1.0);
    if (dx == 0 && dy == 0) return 0;
    return std::atan2(dy, dx) * (180.0 / 3.14159265358979323846);
  }
  void Begin(QImage* image) {
    m_image = image;
    if (m_painter.begin(image)) {
      m_painter.setRenderHint(QPainter::Antialiasing, false);
      m_painter.setPen(m_pen);
      m_painter.setBrush(m_brush);
    }
  }
  void Detach() {
    if (m_painter.isActive()) m_painter.end();
    m_image = nullptr;
    if (m_bitmap) m_bitmap->m_device = nullptr;
    m_bitmap = nullptr;
  }

  std::optional<QImage> m_own;
  QImage* m_image = nullptr;
  CQtBitmap* m_bitmap = nullptr;
  QPainter m_painter;
  QPen m_pen{QColor(0, 0, 0), 0, Qt::SolidLine};
  QBrush m_brush{QColor(255, 255, 255)};
  bool m_winding = false;
  int m_x = 0;
  int m_y = 0;
};

inline CQtBitmap::~CQtBitmap() {
  if (m_device) m_device->Detach();
}
#endif  // SKEMLIN_HAVE_QT
