#pragma once
// Printing and print preview of the view, on paper: the page is the paper paint's
// paths (app/PaperPainter.h) on the printer's printable area, white, in the colours
// mapped for paper unless the page setup says black only or as on screen. The layout
// is the window's view as large as the page takes it (the default), the drawing
// fitted to the page, or the drawing at 1 : N (in millimetres when the file names its
// unit, in inches for an inch drawing, a unit taken as a millimetre otherwise).
// Print Preview shows exactly the pages Print sends.
#include <QImage>

#include "framework/paper/PaperColours.h"

class CView;
class QPainter;
class QPrinter;
class QWidget;
struct CPaperJob;

struct CPrintOptions {
  enum class Layout { AsWindow, FitToPage, Scale };
  Layout layout = Layout::AsWindow;
  double ratio = 1.0;  // Scale: 1 : ratio
  PaperColours colours = PaperColours::Paper;
  bool markersAndAxes = false;
};

// The paper job the options describe.
CPaperJob PaperJobFor(const CPrintOptions& options);
// A new printer's margins: the 10 mm that skemlin-cli's pages leave (where the printer
// can print that close to the edge), so a fitted page does not run to the sheet's edge
// and Print to PDF makes the pages the command line makes.
void SetDefaultPaperMargins(QPrinter* printer);

class CViewPrinter {
 public:
  explicit CViewPrinter(CView* view, CPrintOptions options = {})
      : m_view(view), m_options(options) {}

  // The page as the options lay it out, rasterised: w x h pixels at pxPerMm (null for
  // a view that is not the drawing view or an empty page).
  QImage RenderPage(int w, int h, double pxPerMm) const;
  // Prints one page on printer; false when nothing could be printed.
  bool Print(QPrinter* printer) const;
  // Draws the page on the painter's device: its printable area, at its resolution.
  bool PaintPage(QPainter* painter) const;

  // Ctrl+P: the print dialog, then the print. False when cancelled or failed.
  bool PrintWithDialog(QWidget* parent, QPrinter* printer = nullptr) const;
  // The print preview, a modal window over parent.
  void Preview(QWidget* parent, QPrinter* printer = nullptr) const;

 private:
  CView* m_view;
  CPrintOptions m_options;
};
