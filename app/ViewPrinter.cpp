/*
 * Turns the print options into a paper job and paints it through PaintPaperOnPainter, either into
 * an image or onto a painter's device. Both ways hand over the page size in millimetres together
 * with the pixels per millimetre. The print dialog and the preview both end in Print, which opens
 * a painter on the printer and leaves the drawing to PaintPage.
 */
#include "app/ViewPrinter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "app/PaperPainter.h"
#include "framework/RasterDC.h"
#include "view/KorvaneView.h"
#include "view/paper/PaperJob.h"

CPaperJob PaperJobFor(const CPrintOptions& o) {
  CPaperJob job;
  switch (o.layout) {
    case CPrintOptions::Layout::AsWindow:
      job.layout = CPaperJob::Layout::AsWindow;
      break;
    case CPrintOptions::Layout::FitToPage:
      job.layout = CPaperJob::Layout::Fit;
      break;
    case CPrintOptions::Layout::Scale:
      job.layout = CPaperJob::Layout::Scale;
      job.scale.kind = CPaperScale::Kind::Ratio;
      // The ratio counts drawing lengths per paper length, so the job takes its inverse: 1 : 50
      // gives 0.02. Zero, a negative number or NaN fails the test and prints at 1 : 1, which also
      // keeps the division from zero.
      job.scale.paperPerDrawing = o.ratio > 0.0 ? 1.0 / o.ratio : 1.0;
      break;
  }
  job.colours = o.colours;
  job.markersAndAxes = o.markersAndAxes;
  return job;
}

void SetDefaultPaperMargins(QPrinter* printer) {
  if (printer == nullptr) return;
  const double m = kPaperMarginMm;
  printer->setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

QImage CViewPrinter::RenderPage(int w, int h, double pxPerMm) const {
  auto* view = dynamic_cast<CKorvaneView*>(m_view);
  // Written as !(x > 0) so that NaN is turned away as well; the page size below divides by this
  // value.
  if (view == nullptr || !CRasterDevice::IsValidImageSize(w, h) || !(pxPerMm > 0.0))
    return QImage();
  QImage image(w, h, QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::white);
  QPainter painter(&image);
  if (!PaintPaperOnPainter(*view, PaperJobFor(m_options), &painter,
                           QSizeF(w / pxPerMm, h / pxPerMm), pxPerMm))
    return QImage();
  return image;
}

bool CViewPrinter::PaintPage(QPainter* painter) const {
  auto* view = dynamic_cast<CKorvaneView*>(m_view);
  if (view == nullptr || painter == nullptr) return false;
  // The painter starts in device pixels at the printable area's top-left.
  QPaintDevice* device = painter->device();
  // At least 1 dpi, so a device that reports 0 cannot cause a division by zero below. At 254 dpi
  // there are 10 pixels to the millimetre, and a device 1900 pixels wide is a 190 mm page.
  const double dpi = std::max(1, device->logicalDpiX());
  const double pxPerMm = dpi / 25.4;
  return PaintPaperOnPainter(*view, PaperJobFor(m_options), painter,
                             QSizeF(device->width() / pxPerMm, device->height() / pxPerMm),
                             pxPerMm);
}

bool CViewPrinter::Print(QPrinter* printer) const {
  QPainter painter;
  if (!painter.begin(printer)) return false;
  const bool painted = PaintPage(&painter);
  // end() stands first so that it runs even when painting failed; success needs both.
  return painter.end() && painted;
}

bool CViewPrinter::PrintWithDialog(QWidget* parent, QPrinter* shared) const {
  QPrinter own(QPrinter::HighResolution);
  // Only the local printer gets the default margins; a shared one keeps those it came with.
  if (!shared) SetDefaultPaperMargins(&own);
  QPrinter* printer = shared ? shared : &own;
  QPrintDialog dialog(printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return Print(printer);
}

void CViewPrinter::Preview(QWidget* parent, QPrinter* shared) const {
  QPrinter own(QPrinter::HighResolution);
  if (!shared) SetDefaultPaperMargins(&own);
  QPrinter* printer = shared ? shared : &own;
  QPrintPreviewDialog preview(printer, parent);
  preview.setObjectName(QStringLiteral("printPreview"));
  // The preview may ask for its pages again, for example after a change of paper, and each time
  // the whole page is painted anew. Capturing this is sound because exec() blocks until the window
  // closes.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [this](QPrinter* p) { Print(p); });
  preview.exec();
}
