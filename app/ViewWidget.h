#pragma once
// The widget that hosts the drawing view. It turns Qt's mouse, wheel and key events
// into the view's handlers and gives the view its window: the client size, and an
// immediate rendering that repaints synchronously. The paint lands straight in a
// QImage the widget owns (the view's target device draws into its bits), and the
// widget shows that image.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "framework/View.h"
#include "view/Measure.h"

class CRasterDevice;
class CKorvaneView;

class CViewWidget : public QWidget, public CViewHost {
  Q_OBJECT

 public:
  explicit CViewWidget(CView* view, QWidget* parent = nullptr);
  ~CViewWidget() override;

  CView* View() const { return m_view; }

  // CViewHost
  CRect GetClientRect() const override;
  void RenderNow() override;
  // Qt grabs the pointer for a widget while a button pressed on it is down (its
  // implicit grab), so moves and the release reach the view wherever the pointer is.
  void SetCapture() override {}
  void ReleaseCapture() override {}

  // The last painted image (what the window shows).
  const QImage& Image() const { return m_image; }
  // How many times the view has painted into this widget.
  std::int64_t PaintCount() const { return m_paintCount; }

  // The key-state flags of the desktop's mouse messages for Qt's buttons and modifiers.
  static std::uint32_t MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
  // The wheel delta of one message: Qt's vertical angle delta, saturated to 16 bits.
  static std::int16_t WheelDelta(int angleDeltaY);
  // The virtual-key code of a Qt key (0 for keys the view has no code for).
  static std::uint32_t VirtualKey(int qtKey);

  // The measure tool. While it is on, a left click places a measure point (snapped to
  // the nearest defining point) instead of selecting and panning; everything else
  // (hover, the wheel, the band, the keys) works as always. Esc leaves it.
  void SetMeasureActive(bool on);
  bool IsMeasureActive() const { return m_measure.IsActive(); }
  const CMeasureTool& MeasureTool() const { return m_measure; }
  // The live end of the measure line (the snapped pointer) and whether there is one.
  bool HasMeasurePreview() const { return m_hasPreview; }
  CDrawingPoint MeasurePreview() const { return m_preview; }
  // The drawing view behind the widget, or null when it hosts another kind of view.
  CKorvaneView* DrawingView() const;
  // The fit of a load follows the client area until the user first pans or zooms: while
  // the window is still being laid out (maximised, docks put back), each new client size
  // fits the drawing again, so the first fit never crops it.
  bool FitFollowsSize() const { return m_fitFollowsSize; }

 signals:
  // The pointer moved over the view (client pixels), after the view handled the move.
  void pointerMoved(CPoint point);
  // The pointer left the view.
  void pointerLeft();
  // A click or key that may have changed the selection has been handled.
  void selectionInputHandled();
  // The measure tool's text changed (empty while nothing is measured).
  void measureTextChanged(const QString& text);
  // The tool was left (Esc) or entered.
  void measureActiveChanged(bool on);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void EnsureImage();
  void MeasureClick(CPoint p);
  void UpdateMeasurePreview(CPoint p);
  void PaintMeasure(class QPainter& painter) const;
  QString MeasureText() const;

  CMeasureTool m_measure;
  bool m_hasPreview = false;
  CDrawingPoint m_preview;

  bool m_fitFollowsSize = false;
  QSize m_fittedSize;  // the client size of the last fit of a load

  CView* m_view;
  QImage m_image;
  std::unique_ptr<CRasterDevice> m_device;
  std::int64_t m_paintCount = 0;
};
