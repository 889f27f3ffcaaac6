#include "app/ViewWidget.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>

#include "drawing/DrawingUnits.h"
#include "drawing/Dxf.h"
#include "framework/RasterDC.h"
#include "framework/Trunc.h"
#include "view/KeyNavigation.h"
#include "view/KorvaneView.h"
#include "view/nav/ZoomToBox.h"
#include "view/scene/SceneRecords.h"
#include "view/snap/SnapIndex.h"

namespace {

// Key-state flags of the mouse messages.
constexpr std::uint32_t MK_LBUTTON = 0x0001;
constexpr std::uint32_t MK_RBUTTON = 0x0002;
constexpr std::uint32_t MK_SHIFT = 0x0004;
constexpr std::uint32_t MK_CONTROL = 0x0008;
constexpr std::uint32_t MK_MBUTTON = 0x0010;

CPoint ClientPoint(const QPointF& p) { return CPoint(Trunc(p.x()), Trunc(p.y())); }

}  // namespace

CViewWidget::CViewWidget(CView* view, QWidget* parent) : QWidget(parent), m_view(view) {
  setObjectName(QStringLiteral("CKorvaneView"));
  // Every move reaches the view, with or without a button down.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The paint covers every pixel; Qt need not clear behind it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  if (m_view) m_view->SetHost(this);
}

CViewWidget::~CViewWidget() {
  if (m_view && m_view->GetHost() == this) m_view->SetHost(nullptr);
}

CRect CViewWidget::GetClientRect() const { return CRect(0, 0, width(), height()); }

void CViewWidget::RenderNow() {
  // repaint() runs paintEvent before it returns; a hidden widget has nothing to show.
  repaint();
}

void CViewWidget::EnsureImage() {
  if (m_device && m_image.size() == size()) return;
  m_device.reset();
  if (width() > 0 && height() > 0 && CRasterDevice::IsValidImageSize(width(), height())) {
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(Qt::black);
  } else {
    m_image = QImage();
  }
  // The view's target draws straight into the image's rows (0x00RRGGBB per pixel).
  auto* bits = m_image.isNull() ? nullptr : reinterpret_cast<std::uint32_t*>(m_image.bits());
  const int stride = m_image.isNull() ? 0 : static_cast<int>(m_image.bytesPerLine() / 4);
  m_device = std::make_unique<CRasterDevice>(bits, m_image.width(), m_image.height(), stride);
}

void CViewWidget::paintEvent(QPaintEvent* /*e*/) {
  EnsureImage();
  if (m_view) {
    // A paint that fits a load fits it to this client size, which may not be the last.
    const bool fits = theDrawing.fitted == 0;
    CDC dc(m_device.get());
    m_view->OnDraw(&dc);
    ++m_paintCount;
    if (fits && theDrawing.fitted == 1) {
      m_fitFollowsSize = true;
      m_refitPending = false;
      m_fittedSize = size();
      // A load's fit (or its refit to the final client area) starts the history.
      m_history.Restart(CViewPlace::Current());
      emit historyChanged();
    }
  }
  QPainter painter(this);
  if (m_image.isNull())
    painter.fillRect(rect(), Qt::black);
  else
    painter.drawImage(0, 0, m_image);
  // The measure line goes over the frame, not through the view's paint, whose calls
  // stay exactly those of the drawing.
  if (m_measure.IsActive()) PaintMeasure(painter);
  if (IsSelectingByWindow()) PaintSelectionWindow(painter);
  if (m_session.IsActive()) PaintSession(painter);
  if (m_measure.IsActive() || m_session.IsActive()) PaintSnapGlyph(painter);
}

QRect CViewWidget::SelectionWindow() const { return QRect(m_shiftFrom, m_shiftTo).normalized(); }

void CViewWidget::PaintSelectionWindow(QPainter& painter) const {
  // A window dragged left to right selects what lies wholly inside (solid, blue); right
  // to left, what it touches (dashed, green), as CAD programs show them.
  const bool crossing = m_shiftTo.x() < m_shiftFrom.x();
  const QColor edge = crossing ? QColor(80, 220, 80) : QColor(90, 140, 255);
  QColor fill = edge;
  fill.setAlpha(40);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(edge, 1, crossing ? Qt::DashLine : Qt::SolidLine));
  painter.setBrush(fill);
  painter.drawRect(SelectionWindow());
}

void CViewWidget::TakeView() {
  // A refit asked for by a new client size and not yet painted would undo what the user
  // does now: it is made first, and the user's action starts from it.
  if (m_fitFollowsSize && m_refitPending && theDrawing.fitted == 0) {
    if (CKorvaneView* view = DrawingView()) {
      view->ZoomExtents();
      theDrawing.fitted = 1;
      m_history.Restart(CViewPlace::Current());  // the load's fit, at the final size
    }
  }
  m_fitFollowsSize = false;
  m_refitPending = false;
}

void CViewWidget::UpdateCursor() {
  CKorvaneView* view = DrawingView();
  Qt::CursorShape shape = m_measure.IsActive() || m_session.IsActive() || m_zoomWindow
                              ? Qt::CrossCursor
                              : Qt::ArrowCursor;
  if (view && view->m_bBanding == 1)
    shape = Qt::CrossCursor;
  else if (view && view->m_bPanning == 1 && (m_middlePan || m_leftPanMoved))
    shape = Qt::ClosedHandCursor;
  if (cursor().shape() != shape) setCursor(shape);
}

void CViewWidget::NoteView() {
  const std::size_t before = m_history.Size();
  const CViewPlace was = m_history.Marked();
  m_history.Note(CViewPlace::Current());
  if (m_history.Size() != before || !(m_history.Marked() == was)) emit historyChanged();
}

void CViewWidget::ApplyView(const CViewPlace& place) {
  TakeView();
  place.Apply();
  if (m_view) m_view->RenderImmediately();
  emit historyChanged();
  const QPoint local = mapFromGlobal(QCursor::pos());
  if (rect().contains(local)) emit pointerMoved(CPoint(local.x(), local.y()));
}

void CViewWidget::Navigate(NavigationKey key) {
  CKorvaneView* view = DrawingView();
  if (view == nullptr) return;
  TakeView();
  OnNavigationKey(*view, key);
  NoteView();
  // What lies under the resting pointer has moved.
  const QPoint local = mapFromGlobal(QCursor::pos());
  if (rect().contains(local)) emit pointerMoved(CPoint(local.x(), local.y()));
}

bool CViewWidget::ZoomPrevious() {
  if (!m_history.HasPrevious()) return false;
  ApplyView(m_history.Previous());
  return true;
}

bool CViewWidget::ZoomNext() {
  if (!m_history.HasNext()) return false;
  ApplyView(m_history.Next());
  return true;
}

bool CViewWidget::ZoomToSelection(double margin) {
  CKorvaneView* view = DrawingView();
  if (view == nullptr) return false;
  TakeView();
  if (!ZoomToBox(*view, SelectionExtents(*view, height()), margin)) return false;
  view->RenderImmediately();
  NoteView();
  return true;
}

void CViewWidget::SetZoomWindowArmed(bool on) {
  if (on == m_zoomWindow) return;
  m_zoomWindow = on;
  UpdateCursor();
  emit navigationPrompt(
      on ? tr("Zoom Window: drag with the left button over the part to show (Esc cancels)")
         : QString());
}

CKorvaneView* CViewWidget::DrawingView() const { return dynamic_cast<CKorvaneView*>(m_view); }

QString CViewWidget::MeasureResult() const {
  if (m_session.IsActive()) return QString::fromStdString(m_session.Result(theDrawing.insUnits));
  return m_measure.PointCount() == 2 ? MeasureText() : QString();
}

void CViewWidget::SetShapeMeasure(int kind) {
  if (kind == ShapeMeasure()) return;
  if (kind >= 0) SetMeasureActive(false);
  if (kind >= 0)
    m_session.Start(static_cast<MeasureKind>(kind));
  else
    m_session.Stop();
  m_hasPointerSnap = false;
  UpdateCursor();
  update();
  emit measureTextChanged(QString::fromStdString(m_session.Text(theDrawing.insUnits)));
  emit shapeMeasureChanged(kind);
}

void CViewWidget::ShapeClick(CPoint p) {
  CKorvaneView* view = DrawingView();
  if (view == nullptr) return;
  const CViewMapping map = CurrentMapping(height());
  const CDrawingPoint raw = ClientToDrawing(map, p);
  const CDrawingPoint snapped = SnapAt(p).at;
  // The ink within 5 pixels of the pointer.
  m_session.Click(theDrawing, view->LayerVisibility(), raw, snapped, 5.0 * map.scale / 100.0);
  update();
  emit measureTextChanged(QString::fromStdString(m_session.Text(theDrawing.insUnits)));
}

void CViewWidget::PaintSession(QPainter& painter) const {
  const CViewMapping map = CurrentMapping(height());
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  for (const std::vector<CDrawingPoint>& path : m_session.Paths()) {
    QPolygon poly;
    for (const CDrawingPoint& d : path) {
      const CPoint c = DrawingToClient(map, d);
      poly << QPoint(c.x, c.y);
    }
    if (m_session.ClosedPaths())
      painter.drawPolygon(poly);
    else
      painter.drawPolyline(poly);
  }
  painter.setPen(QPen(QColor(255, 255, 255), 1));
  for (const CDrawingPoint& d : m_session.Points()) {
    const CPoint c = DrawingToClient(map, d);
    painter.drawRect(c.x - 4, c.y - 4, 8, 8);
  }
  const QString result = QString::fromStdString(m_session.Result(theDrawing.insUnits));
  if (result.isEmpty()) return;
  // The result in the top left corner, on black so it reads over any entity.
  const QFontMetrics fm = painter.fontMetrics();
  QRect box = fm.boundingRect(result).adjusted(-4, -2, 4, 2);
  box.moveTopLeft(QPoint(8, 8));
  painter.fillRect(box, Qt::black);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.drawText(box, Qt::AlignCenter, result);
}

void CViewWidget::SetMeasureActive(bool on) {
  if (on == m_measure.IsActive()) return;
  if (on) SetShapeMeasure(-1);
  if (on)
    m_measure.Start();
  else
    m_measure.Stop();
  m_hasPreview = false;
  m_hasPointerSnap = false;
  UpdateCursor();
  update();
  emit measureTextChanged(MeasureText());
  emit measureActiveChanged(on);
}

CSnapPoint CViewWidget::SnapAt(CPoint p) const {
  CKorvaneView* view = DrawingView();
  std::optional<CDrawingPoint> from;
  if (m_measure.IsActive() && m_measure.PointCount() == 1) from = m_measure.Point(0);
  if (m_session.IsActive() && !m_session.Points().empty()) from = m_session.Points().back();
  if (view == nullptr) return CSnapPoint{ClientToDrawing(CurrentMapping(height()), p), kSnapNone};
  const CViewMapping map = CurrentMapping(height());
  if (view_detail::CSceneRecords(theDrawing).Total() >= kSnapIndexMinRecords) {
    if (!m_snapIndex) m_snapIndex = std::make_unique<CSnapIndex>();
    if (!m_snapIndex->IsCurrent(theDrawing)) m_snapIndex->Build(theDrawing);
    return FindSnap(*m_snapIndex, theDrawing, view->LayerVisibility(), map, p, m_snaps, from);
  }
  return FindSnap(theDrawing, view->LayerVisibility(), map, p, m_snaps, from);
}

void CViewWidget::PaintSnapGlyph(QPainter& painter) const {
  if (!m_hasPointerSnap || m_pointerSnap.kind == kSnapNone) return;
  const CPoint c = DrawingToClient(CurrentMapping(height()), m_pointerSnap.at);
  const QPoint q(c.x, c.y);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(255, 220, 0), 2));
  painter.setBrush(Qt::NoBrush);
  constexpr int g = 6;
  switch (m_pointerSnap.kind) {
    case kSnapEnd:  // a square
      painter.drawRect(q.x() - g, q.y() - g, 2 * g, 2 * g);
      break;
    case kSnapMid:  // a triangle
      painter.drawPolygon(QPolygon({q + QPoint(0, -g), q + QPoint(g, g), q + QPoint(-g, g)}));
      break;
    case kSnapCentre:  // a circle
      painter.drawEllipse(q, g, g);
      break;
    case kSnapQuadrant:  // a diamond
      painter.drawPolygon(
          QPolygon({q + QPoint(0, -g), q + QPoint(g, 0), q + QPoint(0, g), q + QPoint(-g, 0)}));
      break;
    case kSnapIntersection:  // a cross
      painter.drawLine(q + QPoint(-g, -g), q + QPoint(g, g));
      painter.drawLine(q + QPoint(-g, g), q + QPoint(g, -g));
      break;
    case kSnapPerpendicular:  // a right angle on its base
      painter.drawLine(q + QPoint(-g, g), q + QPoint(g, g));
      painter.drawLine(q + QPoint(-g, g), q + QPoint(-g, -g));
      painter.drawLine(q + QPoint(-g, 0), q + QPoint(0, 0));
      painter.drawLine(q + QPoint(0, 0), q + QPoint(0, g));
      break;
    default:  // nearest: an hourglass
      painter.drawPolygon(
          QPolygon({q + QPoint(-g, -g), q + QPoint(g, -g), q + QPoint(-g, g), q + QPoint(g, g)}));
      break;
  }
}

void CViewWidget::MeasureClick(CPoint p) {
  CKorvaneView* view = DrawingView();
  if (view == nullptr) return;
  const CSnapPoint snap = SnapAt(p);
  m_measure.Click(snap.at);
  m_hasPreview = false;
  update();
  emit measureTextChanged(MeasureText());
}

void CViewWidget::UpdateMeasurePreview(CPoint p) {
  CKorvaneView* view = DrawingView();
  if (view == nullptr) return;
  m_pointerSnap = SnapAt(p);
  m_hasPointerSnap = true;
  update();
  if (m_measure.PointCount() != 1) return;
  m_preview = m_pointerSnap.at;
  m_hasPreview = true;
  update();
  emit measureTextChanged(MeasureText());
}

QString CViewWidget::MeasureText() const {
  if (!m_measure.IsActive()) return QString();
  const int n = m_measure.PointCount();
  if (n == 0) return tr("Measure: click the first point (Esc leaves)");
  if (n == 1 && !m_hasPreview) return tr("Measure: click the second point (Esc leaves)");
  const CDrawingPoint b = n == 2 ? m_measure.Point(1) : m_preview;
  return QString::fromStdString(
      MeasurementText(Measure(m_measure.Point(0), b), theDrawing.insUnits));
}

void CViewWidget::PaintMeasure(QPainter& painter) const {
  const int n = m_measure.PointCount();
  if (n == 0) return;
  const CViewMapping map = CurrentMapping(height());
  const CPoint a = DrawingToClient(map, m_measure.Point(0));
  const bool hasEnd = n == 2 || m_hasPreview;
  const CPoint b = DrawingToClient(map, n == 2 ? m_measure.Point(1) : m_preview);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QColor colour(255, 255, 255);
  if (hasEnd) {
    QPen pen(colour, 1, Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
  }
  painter.setPen(QPen(colour, 1));
  painter.setBrush(Qt::NoBrush);
  auto cross = [&](CPoint p) {
    painter.drawRect(p.x - 5, p.y - 5, 10, 10);
    painter.drawLine(p.x - 8, p.y, p.x + 8, p.y);
    painter.drawLine(p.x, p.y - 8, p.x, p.y + 8);
  };
  cross(a);
  if (!hasEnd) return;
  cross(b);
  // The distance beside the line's middle, on black so it reads over any entity.
  const CMeasurement m = Measure(m_measure.Point(0), n == 2 ? m_measure.Point(1) : m_preview);
  const int dec = theDrawing.insUnits == 1 || theDrawing.insUnits == 2 ? 4 : 3;
  const QString label = QString::fromStdString(FormatLength(m.distance, dec, theDrawing.insUnits));
  const QFontMetrics fm = painter.fontMetrics();
  const QPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  QRect box = fm.boundingRect(label).adjusted(-4, -2, 4, 2);
  box.moveTopLeft(mid + QPoint(8, 8));
  painter.fillRect(box, Qt::black);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.drawText(box, Qt::AlignCenter, label);
}

std::uint32_t CViewWidget::MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  std::uint32_t f = 0;
  if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
  if (buttons & Qt::RightButton) f |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
  if (mods & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

std::int16_t CViewWidget::WheelDelta(int angleDeltaY) {
  return static_cast<std::int16_t>(std::clamp(angleDeltaY, -32768, 32767));
}

std::uint32_t CViewWidget::VirtualKey(int qtKey) {
  if (qtKey == Qt::Key_Escape) return VK_ESCAPE;
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<std::uint32_t>(qtKey);  // the same codes as the letters and digits
  switch (qtKey) {
    case Qt::Key_Backspace:
      return 0x08;
    case Qt::Key_Tab:
      return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 0x0D;
    case Qt::Key_Space:
      return 0x20;
    case Qt::Key_Left:
      return 0x25;
    case Qt::Key_Up:
      return 0x26;
    case Qt::Key_Right:
      return 0x27;
    case Qt::Key_Down:
      return 0x28;
    case Qt::Key_Delete:
      return 0x2E;
    default:
      return 0;
  }
}

void CViewWidget::mouseMoveEvent(QMouseEvent* e) {
  const CPoint p = ClientPoint(e->position());
  if (m_shiftDown) {
    m_shiftTo = e->position().toPoint();
    // A few pixels of jitter are still a click.
    if (!m_shiftDragged && (m_shiftTo - m_shiftFrom).manhattanLength() > 3) m_shiftDragged = true;
    if (m_shiftDragged) update();
  }
  if (e->buttons() & Qt::LeftButton) m_leftPanMoved = true;
  if (m_view) m_view->OnMouseMove(MouseFlags(e->buttons(), e->modifiers()), p);
  UpdateCursor();
  if (m_measure.IsActive() || m_session.IsActive()) UpdateMeasurePreview(p);
  emit pointerMoved(p);
}

void CViewWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Nobody has moved the view since the load's fit: the new client area fits again.
  if (m_fitFollowsSize && size() != m_fittedSize && theDrawing.fitted == 1) {
    theDrawing.fitted = 0;
    m_refitPending = true;
  }
}

void CViewWidget::mousePressEvent(QMouseEvent* e) {
  // A pan, a band, a pick: the user has taken the view. What the pointer presses on is
  // the view on screen, so a refit still to be painted is not made first.
  m_fitFollowsSize = false;
  // A second press that Qt has already turned into a double click stands for nothing
  // more than that double click.
  if (!m_view || e->flags().testFlag(Qt::MouseEventCreatedDoubleClick)) return;
  const std::uint32_t flags = MouseFlags(e->buttons(), e->modifiers());
  const CPoint p = ClientPoint(e->position());
  CKorvaneView* view = DrawingView();
  if (e->button() == Qt::LeftButton) emit leftPressed(p);
  if (e->button() == Qt::MiddleButton) {
    if (view == nullptr) return;
    view->OnMButtonDown(p);
    m_middlePan = true;
    UpdateCursor();
    return;
  }
  if (e->button() == Qt::LeftButton && m_zoomWindow && view) {
    m_zoomWindowBand = true;
    view->OnRButtonDown(flags, p);  // the right button's band, drawn with the left
    UpdateCursor();
    return;
  }
  if (e->button() == Qt::LeftButton && m_measure.IsActive()) {
    MeasureClick(p);
    return;
  }
  if (e->button() == Qt::LeftButton && m_session.IsActive()) {
    ShapeClick(p);
    return;
  }
  if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier) && view) {
    m_shiftDown = true;
    m_shiftDragged = false;
    m_shiftFrom = m_shiftTo = e->position().toPoint();
    return;
  }
  if (e->button() == Qt::LeftButton) {
    m_leftPanMoved = false;
    m_view->OnLButtonDown(flags, p);
  } else if (e->button() == Qt::RightButton) {
    m_view->OnRButtonDown(flags, p);
  }
  UpdateCursor();
  if (e->button() == Qt::LeftButton) emit selectionInputHandled();
}

void CViewWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (!m_view) return;
  const std::uint32_t flags = MouseFlags(e->buttons(), e->modifiers());
  const CPoint p = ClientPoint(e->position());
  CKorvaneView* view = DrawingView();
  if (e->button() == Qt::MiddleButton) {
    if (view && m_middlePan) {
      m_middlePan = false;
      view->OnMButtonUp(p);
      NoteView();
      UpdateCursor();
    }
    return;
  }
  if (e->button() == Qt::LeftButton && m_zoomWindowBand && view) {
    m_zoomWindowBand = false;
    view->OnRButtonUp(flags, p);
    SetZoomWindowArmed(false);
    NoteView();
    UpdateCursor();
    return;
  }
  if (e->button() == Qt::LeftButton && m_shiftDown && view) {
    m_shiftDown = false;
    if (m_shiftDragged)
      view->SelectInWindow(CPoint(m_shiftFrom.x(), m_shiftFrom.y()),
                           CPoint(m_shiftTo.x(), m_shiftTo.y()));
    else
      view->ToggleSelectionAt(CPoint(m_shiftFrom.x(), m_shiftFrom.y()));
    m_shiftDragged = false;
    view->RenderImmediately();
    update();
    emit selectionInputHandled();
    return;
  }
  // The measure tool took the press; a release of a press from before it began still
  // ends that press's pan.
  if (e->button() == Qt::LeftButton && (m_measure.IsActive() || m_session.IsActive()) &&
      DrawingView() && DrawingView()->m_bPanning == 0)
    return;
  if (e->button() == Qt::LeftButton)
    m_view->OnLButtonUp(flags, p);
  else if (e->button() == Qt::RightButton)
    m_view->OnRButtonUp(flags, p);
  if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) {
    NoteView();
    UpdateCursor();
  }
}

void CViewWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  // Qt sends press, release, double click, release; the double click takes the place
  // of the second press. Only the left button's double click has a handler; the
  // right's second press is dropped as the desktop's double-click message would be.
  // While measuring, the second press is the next measure point.
  if (e->button() == Qt::LeftButton && m_measure.IsActive()) {
    MeasureClick(ClientPoint(e->position()));
    return;
  }
  if (e->button() == Qt::LeftButton && m_session.IsActive()) {
    ShapeClick(ClientPoint(e->position()));
    return;
  }
  // With Shift the second press is a second Shift click.
  if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier) && DrawingView()) {
    m_shiftDown = true;
    m_shiftDragged = false;
    m_shiftFrom = m_shiftTo = e->position().toPoint();
    return;
  }
  if (m_view && e->button() == Qt::LeftButton) {
    m_view->OnLButtonDblClk(MouseFlags(e->buttons(), e->modifiers()), ClientPoint(e->position()));
    NoteView();
  }
}

void CViewWidget::keyPressEvent(QKeyEvent* e) {
  CKorvaneView* view = DrawingView();
  const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (view == nullptr || mods != Qt::NoModifier) {
    QWidget::keyPressEvent(e);
    return;
  }
  NavigationKey key;
  switch (e->key()) {
    case Qt::Key_Left:
      key = NavigationKey::PanLeft;
      break;
    case Qt::Key_Right:
      key = NavigationKey::PanRight;
      break;
    case Qt::Key_Up:
      key = NavigationKey::PanUp;
      break;
    case Qt::Key_Down:
      key = NavigationKey::PanDown;
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // the + key without Shift on most layouts
      key = NavigationKey::ZoomIn;
      break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      key = NavigationKey::ZoomOut;
      break;
    case Qt::Key_Home:
      key = NavigationKey::Fit;
      break;
    default:
      QWidget::keyPressEvent(e);
      return;
  }
  e->accept();
  Navigate(key);
}

void CViewWidget::leaveEvent(QEvent* e) {
  if (m_hasPointerSnap) {
    m_hasPointerSnap = false;
    update();
  }
  if (m_hasPreview) {
    m_hasPreview = false;
    update();
    emit measureTextChanged(MeasureText());
  }
  emit pointerLeft();
  QWidget::leaveEvent(e);
}

void CViewWidget::wheelEvent(QWheelEvent* e) {
  e->accept();
  // One zoom step per wheel message. Touchpads also send messages of no vertical turn
  // (scroll phases, sideways scrolling); those are not wheel turns and zoom nothing.
  const int dy = e->angleDelta().y();
  if (!m_view || dy == 0) return;
  m_fitFollowsSize = false;  // the wheel, too, acts on the view on screen
  m_view->OnMouseWheel(MouseFlags(e->buttons(), e->modifiers()), WheelDelta(dy),
                       ClientPoint(e->position()));
  NoteView();
  emit pointerMoved(ClientPoint(e->position()));
}

bool CViewWidget::event(QEvent* e) {
  // Keys reach the view's PreTranslateMessage before their normal handling.
  if (e->type() == QEvent::KeyPress && m_view) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Esc leaves an armed Zoom Window (before its drag), and does only that.
    if (k->key() == Qt::Key_Escape && m_zoomWindow && !m_zoomWindowBand) {
      SetZoomWindowArmed(false);
      e->accept();
      return true;
    }
    // Esc leaves Measure Radius, Angle or Area, and does only that.
    if (k->key() == Qt::Key_Escape && m_session.IsActive()) {
      SetShapeMeasure(-1);
      e->accept();
      return true;
    }
    // Esc leaves the measure tool, and does only that.
    if (k->key() == Qt::Key_Escape && m_measure.IsActive()) {
      SetMeasureActive(false);
      e->accept();
      return true;
    }
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = VirtualKey(k->key());
    const BOOL consumed = m_view->PreTranslateMessage(&msg);
    if (k->key() == Qt::Key_Escape) emit selectionInputHandled();
    if (consumed) {
      e->accept();
      return true;
    }
  }
  return QWidget::event(e);
}
