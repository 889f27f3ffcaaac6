/*
 * Sizes a page from the sheet choice, paints the job onto a vector device as large as the
 * printable area, then writes that device out with the sheet's size and the area's origin.
 * ExportPaper does the sizing and picks the device type; Write holds the steps both formats share.
 * Failures come back as false.
 */
#include "view/paper/PaperExport.h"

#include <new>

#include "framework/vector/PdfDevice.h"
#include "framework/vector/SvgDevice.h"

namespace {

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

template <class Device>
bool Write(CKorvaneView& view, const CPaperPagePx& px, const CPaperJob& job,
           const std::string& path, std::string* error) {
  Device target(px.areaW, px.areaH, CVectorDevice::Sheet{});
  // Checked before painting: a device that did not take the requested width would hold a page of
  // another size.
  if (target.Width() != px.areaW) return Fail(error, "the page is too large");
  PaintPaperArea(view, job, px.areaW, px.areaH, &target);
  CVectorPageSetup setup;
  setup.sheetW = px.sheetW;
  setup.sheetH = px.sheetH;
  setup.originX = px.areaX;
  setup.originY = px.areaY;
  setup.mmPerPx = 1.0 / kPaperPxPerMm;
  setup.ground = PaperGround(job.colours);
  setup.lineWidthPx = kPaperHairlineMm * kPaperPxPerMm;
  return target.WriteFile(path, error, setup);
}

}  // namespace

bool ExportPaper(CKorvaneView& view, const CPaperSheetChoice& choice, const CPaperJob& job,
                 const std::string& path, ExportFormat format, std::string* error) {
  CPaperSheet turned;
  const CPaperArea area =
      PaperAreaWithMargin(choice.sheet, choice.landscape, choice.marginMm, &turned);
  CPaperPagePx px;
  if (!PaperPagePixels(turned.widthMm, turned.heightMm, area, &px))
    return Fail(error, "the page is out of range");
  try {
    switch (format) {
      case ExportFormat::Pdf:
        return Write<CPdfDevice>(view, px, job, path, error);
      case ExportFormat::Svg:
        return Write<CSvgDevice>(view, px, job, path, error);
      case ExportFormat::Png:
        // Leaves the switch for the failure at the end, so nothing is painted or written.
        break;
    }
  } catch (const std::bad_alloc&) {
    return Fail(error, "not enough memory to write " + path);
  }
  return Fail(error, "a page on paper is written as PDF or SVG");
}
