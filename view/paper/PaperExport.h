#pragma once
// A drawing written as a printed page: a PDF of one sheet in points, or an SVG of the
// sheet in millimetres, the printable area a margin in from every edge. The pages are
// those Print makes of the same job on the same sheet (view/paper/PaperJob.h).
#include <string>

#include "framework/paper/PaperPage.h"
#include "view/Export.h"
#include "view/paper/PaperJob.h"

class CKorvaneView;

struct CPaperSheetChoice {
  CPaperSheet sheet;
  bool landscape = false;
  double marginMm = kPaperMarginMm;
};

// False with a clear reason in *error when the format is not PDF or SVG, the page is
// out of range or the file cannot be written.
bool ExportPaper(CKorvaneView& view, const CPaperSheetChoice& sheet, const CPaperJob& job,
                 const std::string& path, ExportFormat format, std::string* error);
