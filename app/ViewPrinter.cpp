#include "app/ViewPrinter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "framework/RasterDC.h"
#include "framework/View.h"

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
  m_view->OnDraw(&dc);
  return image;
}

void CViewPrinter::PaintPage(QPainter* painter) const {
  const QImage image = RenderImage();
  if (!image.isNull()) painter->drawImage(0, 0, image);
}

bool CViewPrinter::Print(QPrinter* printer) const {
  QPainter painter;
  if (!painter.begin(printer)) return false;
  // The printer's painter starts in device pixels at the printable area's top-left.
  PaintPage(&painter);
  return painter.end();
}

bool CViewPrinter::PrintWithDialog(QWidget* parent) const {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return Print(&printer);
}

void CViewPrinter::Preview(QWidget* parent) const {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("printPreview"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [this](QPrinter* p) { Print(p); });
  preview.exec();
}
