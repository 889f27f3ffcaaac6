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
#include "view/KeyNavigation.h"
#include "view/Measure.h"
#include "view/measure/MeasureShapes.h"
#include "view/nav/ViewHistory.h"
#include "view/snap/Snaps.h"

class CRasterDevice;
class CKorvaneView;
class CSnapIndex;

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
  // The text of the last measurement made; empty while there is none.
  QString MeasureResult() const;
  // Measure Radius, Angle and Area (view/measure/MeasureShapes.h): while one is on, left
  // clicks go to it (the distance tool is left); Esc leaves it. -1: none.
  void SetShapeMeasure(int kind);
  int ShapeMeasure() const {
    return m_session.IsActive() ? static_cast<int>(m_session.Kind()) : -1;
  }
  const CMeasureSession& Session() const { return m_session; }
  // The snaps the measure tools use (SnapKind bits; all on at first), and the snap the
  // resting pointer would take, drawn as a glyph while a tool is on.
  void SetSnaps(std::uint32_t enabled) { m_snaps = enabled & kSnapAll; }
  std::uint32_t Snaps() const { return m_snaps; }
  const CSnapPoint& PointerSnap() const { return m_pointerSnap; }
  // The drawing view behind the widget, or null when it hosts another kind of view.
  CKorvaneView* DrawingView() const;
  // The fit of a load follows the client area until the user first pans or zooms: while
  // the window is still being laid out (maximised, docks put back), each new client size
  // fits the drawing again, so the first fit never crops it.
  bool FitFollowsSize() const { return m_fitFollowsSize; }

  // Navigation from the View menu, the Navigation toolbar and their keys. Every change
  // of the view by the user (drags, the wheel, keys, these commands) is noted in the
  // history, which each load's fit starts again.
  void Navigate(NavigationKey key);
  bool ZoomPrevious();
  bool ZoomNext();
  // False (and the view untouched) when nothing shown is selected.
  bool ZoomToSelection(double margin = 0.05);
  // Zoom Window: the next left-button drag draws the band that fills the window; Esc
  // or a second call with false leaves it.
  void SetZoomWindowArmed(bool on);
  bool IsZoomWindowArmed() const { return m_zoomWindow; }
  const CViewHistory& History() const { return m_history; }
  // Shift and the left button: whether a selection window is being dragged, and its
  // corners in client pixels.
  bool IsSelectingByWindow() const { return m_shiftDown && m_shiftDragged; }
  QRect SelectionWindow() const;

 signals:
  // The pointer moved over the view (client pixels), after the view handled the move.
  void pointerMoved(CPoint point);
  // The pointer left the view.
  void pointerLeft();
  // The left button went down in the view (client pixels), whatever it then does.
  void leftPressed(CPoint point);
  // A click or key that may have changed the selection has been handled.
  void selectionInputHandled();
  // The measure tool's text changed (empty while nothing is measured).
  void measureTextChanged(const QString& text);
  // The tool was left (Esc) or entered.
  void measureActiveChanged(bool on);
  // Measure Radius, Angle or Area started (its kind) or left (-1).
  void shapeMeasureChanged(int kind);
  // The history of views gained or lost a view, or moved its mark.
  void historyChanged();
  // A navigation prompt for the message pane (empty: the prompt is over).
  void navigationPrompt(const QString& text);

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
  void NoteView();
  // The user acts on the view: the fit no longer follows the client size.
  void TakeView();
  void ApplyView(const CViewPlace& place);
  void UpdateCursor();
  void PaintSelectionWindow(class QPainter& painter) const;
  void ShapeClick(CPoint p);
  void PaintSession(class QPainter& painter) const;
  CMeasureSession m_session;
  CSnapPoint SnapAt(CPoint p) const;
  void PaintSnapGlyph(class QPainter& painter) const;
  std::uint32_t m_snaps = kSnapAll;
  CSnapPoint m_pointerSnap;
  // Large drawings snap through an index of their entities' boxes, built at the first
  // snap of a load (the same snap as the scan, from the records near the pointer).
  static constexpr std::int64_t kSnapIndexMinRecords = 4096;
  mutable std::unique_ptr<CSnapIndex> m_snapIndex;
  bool m_hasPointerSnap = false;

  CViewHistory m_history;
  bool m_zoomWindow = false;      // armed: the next left drag is a zoom band
  bool m_zoomWindowBand = false;  // that drag is under way
  bool m_shiftDown = false;       // a Shift + left press is down
  bool m_shiftDragged = false;    // ... and has moved beyond a click
  QPoint m_shiftFrom, m_shiftTo;
  bool m_middlePan = false;
  bool m_leftPanMoved = false;  // the left button has moved since its press

  CMeasureTool m_measure;
  bool m_hasPreview = false;
  CDrawingPoint m_preview;

  bool m_fitFollowsSize = false;
  QSize m_fittedSize;           // the client size of the last fit of a load
  bool m_refitPending = false;  // a new client size has asked the next paint to fit

  CView* m_view;
  QImage m_image;
  std::unique_ptr<CRasterDevice> m_device;
  std::int64_t m_paintCount = 0;
};
