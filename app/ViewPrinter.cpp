#include "app/ViewPrinter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "drawing/DrawingUnits.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/RasterDC.h"
#include "framework/View.h"
#include "view/KorvaneView.h"
#include "view/PrintLayout.h"
#include "view/style/LayerStates.h"

namespace {

// A window of a fixed size for a paint that is not the window's.
class CFixedHost : public CViewHost {
 public:
  CFixedHost(int w, int h) : m_rect(0, 0, w, h) {}
  CRect GetClientRect() const override { return m_rect; }
  void RenderNow() override {}

 private:
  CRect m_rect;
};

// The most pixels per inch a fitted or scaled page is painted at: a page of A3 stays
// near 17 million pixels, and lines stay a fine 0.085 mm.
constexpr int kPageDpi = 300;

}  // namespace

QImage CViewPrinter::RenderImage() const {
  if (m_view == nullptr) return QImage();
  CRect rc;
  m_view->GetClientRect(&rc);
  const auto w = rc.Width();
  const auto h = rc.Height();
  if (w <= 0 || h <= 0 || w > CRasterDevice::kMaxSide || h > CRasterDevice::kMaxSide ||
      !CRasterDevice::IsValidImageSize(static_cast<int>(w), static_cast<int>(h)))
    return QImage();
  QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::black);
  CRasterDevice target(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                       image.height(), static_cast<int>(image.bytesPerLine() / 4));
  CDC dc(&target);
  const style::CPlottedLayers plotted(dynamic_cast<CKorvaneView*>(m_view));
  m_view->OnDraw(&dc);
  return image;
}

QImage CViewPrinter::RenderImageAt(int w, int h, const std::function<void()>& place) const {
  if (m_view == nullptr || w <= 0 || h <= 0 || !CRasterDevice::IsValidImageSize(w, h))
    return QImage();
  QImage image(w, h, QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::black);
  // The window's state, put back whatever the page needed.
  const double scale = g_scale;
  const std::int32_t offX = g_offsetX, offY = g_offsetY;
  const BYTE fitted = theDrawing.fitted;
  CViewHost* host = m_view->GetHost();
  CFixedHost page(w, h);
  m_view->SetHost(&page);
  if (place) place();
  theDrawing.fitted = 1;
  {
    CRasterDevice target(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                         image.height(), static_cast<int>(image.bytesPerLine() / 4));
    CDC dc(&target);
    const style::CPlottedLayers plotted(dynamic_cast<CKorvaneView*>(m_view));
    m_view->OnDraw(&dc);
  }
  m_view->SetHost(host);
  g_scale = scale;
  g_offsetX = offX;
  g_offsetY = offY;
  theDrawing.fitted = fitted;
  return image;
}

QImage CViewPrinter::RenderPage(int w, int h, double pxPerMm) const {
  auto* view = dynamic_cast<CKorvaneView*>(m_view);
  if (view == nullptr) return QImage();
  if (m_options.layout == CPrintOptions::Layout::FitToPage)
    return RenderImageAt(w, h, [view] { view->ZoomExtents(); });
  CDrawingBox box;
  if (!DrawingBounds(theDrawing, view->LayerVisibility(), &box)) box = CDrawingBox{};
  const double mm = MillimetresPerUnit(theDrawing.insUnits);
  const CPrintViewState s =
      ScaledPrintState(box, w, h, pxPerMm, mm > 0.0 ? mm : 1.0, m_options.ratio);
  return RenderImageAt(w, h, [s] {
    g_scale = s.scale;
    g_offsetX = s.offX;
    g_offsetY = s.offY;
  });
}

void CViewPrinter::PaintPage(QPainter* painter) const {
  if (m_options.layout == CPrintOptions::Layout::AsWindow) {
    const QImage image = RenderImage();
    if (!image.isNull()) painter->drawImage(0, 0, image);
    return;
  }
  // The printable area in device pixels, painted at up to kPageDpi and laid over it.
  QPaintDevice* device = painter->device();
  const int dpi = std::max(1, device->logicalDpiX());
  const int pageW = device->width(), pageH = device->height();
  const double shrink = dpi > kPageDpi ? static_cast<double>(kPageDpi) / dpi : 1.0;
  const int w = std::max(1, static_cast<int>(std::lround(pageW * shrink)));
  const int h = std::max(1, static_cast<int>(std::lround(pageH * shrink)));
  const QImage image = RenderPage(w, h, dpi * shrink / 25.4);
  if (!image.isNull()) painter->drawImage(QRect(0, 0, pageW, pageH), image);
}

bool CViewPrinter::Print(QPrinter* printer) const {
  QPainter painter;
  if (!painter.begin(printer)) return false;
  // The printer's painter starts in device pixels at the printable area's top-left.
  PaintPage(&painter);
  return painter.end();
}

bool CViewPrinter::PrintWithDialog(QWidget* parent, QPrinter* shared) const {
  QPrinter own(QPrinter::HighResolution);
  QPrinter* printer = shared ? shared : &own;
  QPrintDialog dialog(printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return Print(printer);
}

void CViewPrinter::Preview(QWidget* parent, QPrinter* shared) const {
  QPrinter own(QPrinter::HighResolution);
  QPrinter* printer = shared ? shared : &own;
  QPrintPreviewDialog preview(printer, parent);
  preview.setObjectName(QStringLiteral("printPreview"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [this](QPrinter* p) { Print(p); });
  preview.exec();
}
