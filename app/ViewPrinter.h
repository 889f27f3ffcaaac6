#pragma once
// Printing and print preview of the view. As the window shows it (the default): the
// view paints an image the size of the window's client area, and that image is put at
// the page's top-left corner, one image pixel to one printer pixel. The page setup can
// instead fit the drawing to the page, or print it at a chosen scale (1 : N, in
// millimetres when the file names its unit); those pages are painted at up to 300
// pixels per inch and laid on the printable area.
#include <QImage>
#include <functional>

class CView;
class QPainter;
class QPrinter;
class QWidget;

struct CPrintOptions {
  enum class Layout { AsWindow, FitToPage, Scale };
  Layout layout = Layout::AsWindow;
  double ratio = 1.0;  // Scale: 1 : ratio
};

class CViewPrinter {
 public:
  explicit CViewPrinter(CView* view, CPrintOptions options = {})
      : m_view(view), m_options(options) {}

  // The view's paint into a fresh image of its client size (null for an empty client
  // area or a view without a window).
  QImage RenderImage() const;
  // The view's paint into an image of w x h pixels, with the view state that place()
  // sets; the window's own view state, client size and fit are put back afterwards.
  QImage RenderImageAt(int w, int h, const std::function<void()>& place) const;
  // The page as the options lay it out, for a page of w x h pixels at pxPerMm.
  QImage RenderPage(int w, int h, double pxPerMm) const;
  // Prints one page on printer; false when nothing could be printed.
  bool Print(QPrinter* printer) const;
  // Draws the page on the painter's device (printer resolution dpi, page w x h pixels).
  void PaintPage(QPainter* painter) const;

  // Ctrl+P: the print dialog, then the print. False when cancelled or failed.
  bool PrintWithDialog(QWidget* parent, QPrinter* printer = nullptr) const;
  // The print preview, a modal window over parent.
  void Preview(QWidget* parent, QPrinter* printer = nullptr) const;

 private:
  CView* m_view;
  CPrintOptions m_options;
};
