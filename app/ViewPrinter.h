#pragma once
// Printing and print preview of the view. The page gets the same image as the window:
// the view paints an image the size of the window's client area, and that image is
// put at the page's top-left corner, one image pixel to one printer pixel.
#include <QImage>

class CView;
class QPainter;
class QPrinter;
class QWidget;

class CViewPrinter {
 public:
  explicit CViewPrinter(CView* view) : m_view(view) {}

  // The view's paint into a fresh image of its client size (null for an empty client
  // area or a view without a window).
  QImage RenderImage() const;
  // Prints one page on printer; false when nothing could be printed.
  bool Print(QPrinter* printer) const;
  // Draws the image at the top-left of the painter's device.
  void PaintPage(QPainter* painter) const;

  // Ctrl+P: the print dialog, then the print. False when cancelled or failed.
  bool PrintWithDialog(QWidget* parent) const;
  // The framework's print preview, a modal window over parent.
  void Preview(QWidget* parent) const;

 private:
  CView* m_view;
};
