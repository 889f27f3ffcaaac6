// Navigation and Shift selection in the window on the offscreen platform: the middle
// button's pan and its cursor, the history of views with Zoom Previous and Next, Zoom
// Window, Zoom to Selection, and Shift with the left button.
#include <QAction>
#include <QClipboard>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "AppTestSupport.h"
#include "app/Korvane.h"
#include "app/MainFrm.h"
#include "app/ShellTools.h"
#include "app/ViewWidget.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "view/KorvaneView.h"
#include "view/Measure.h"

namespace {

// A line, a circle and a second line far to the right.
const char* PlanDxf() {
  return "0\nSECTION\n2\nENTITIES\n"
         "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n100.0\n21\n50.0\n"
         "0\nCIRCLE\n8\npim\n10\n50.0\n20\n25.0\n40\n10.0\n"
         "0\nLINE\n8\nkalem\n10\n300.0\n20\n0.0\n11\n320.0\n21\n10.0\n"
         "0\nENDSEC\n0\nEOF\n";
}

QPoint Pixel(CViewWidget* w, double x, double y) {
  const CPoint p = DrawingToClient(CurrentMapping(w->height()), CDrawingPoint{x, y});
  return QPoint(p.x, p.y);
}

// Mouse events as the window system sends them, with the buttons held during moves.
void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, mods);
  QApplication::sendEvent(w, &e);
}
void Drag(QWidget* w, Qt::MouseButton button, QPoint from, QPoint to,
          Qt::KeyboardModifiers mods = Qt::NoModifier) {
  Send(w, QEvent::MouseButtonPress, from, button, button, mods);
  Send(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button, mods);
  Send(w, QEvent::MouseMove, to, Qt::NoButton, button, mods);
  Send(w, QEvent::MouseButtonRelease, to, button, Qt::NoButton, mods);
}

CViewPlace Now() { return CViewPlace::Current(); }

}  // namespace

class TestNavigation : public QObject {
  Q_OBJECT

  std::unique_ptr<CTestSettings> m_settings;
  std::unique_ptr<CMessageRecorder> m_messages;
  std::unique_ptr<QTemporaryDir> m_dir;

  QString Drawing(const QString& name) { return WriteFile(m_dir->path(), name, PlanDxf()); }
  std::unique_ptr<CKorvaneApp> Open(const QString& path) {
    auto app = std::make_unique<CKorvaneApp>();
    const QByteArray file = QFile::encodeName(path);
    const char* argv[] = {"skemlin", file.constData()};
    if (!app->InitInstance(2, argv)) return nullptr;
    app->GetMainWnd()->resize(1000, 700);
    app->GetMainWnd()->show();
    if (!QTest::qWaitForWindowExposed(app->GetMainWnd())) return nullptr;
    app->GetViewWidget()->repaint();
    app->GetViewWidget()->setFocus();
    return app;
  }

 private slots:
  void init() {
    m_settings = std::make_unique<CTestSettings>();
    m_messages = std::make_unique<CMessageRecorder>();
    m_dir = std::make_unique<QTemporaryDir>();
    theDrawing.Reset();
  }
  void cleanup() {
    m_messages.reset();
    m_settings.reset();
    m_dir.reset();
  }

  void middleButtonPansWithAClosedHandAndTheHistoryGoesBack() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    CMainFrame* frame = app->GetMainWnd();
    const CViewPlace fit = Now();
    QCOMPARE(view->History().Size(), std::size_t{1});
    QVERIFY(!frame->Action(res::ID_VIEW_ZOOM_PREVIOUS)->isEnabled());
    // Pressed on the line's end, the middle button pans and selects nothing.
    const QPoint end = Pixel(view, 0, 0);
    Send(view, QEvent::MouseButtonPress, end, Qt::MiddleButton, Qt::MiddleButton);
    QCOMPARE(view->cursor().shape(), Qt::ClosedHandCursor);
    Send(view, QEvent::MouseMove, end + QPoint(40, 30), Qt::NoButton, Qt::MiddleButton);
    QCOMPARE(g_offsetX, fit.offX + 40);
    QCOMPARE(g_offsetY, fit.offY - 30);
    Send(view, QEvent::MouseButtonRelease, end + QPoint(40, 30), Qt::MiddleButton, Qt::NoButton);
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(theDrawing.lines[0].selected, BYTE{0});
    const CViewPlace panned = Now();
    // The right button's band shows a cross while it is dragged.
    Send(view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton, Qt::RightButton);
    Send(view, QEvent::MouseMove, QPoint(300, 250), Qt::NoButton, Qt::RightButton);
    QCOMPARE(view->cursor().shape(), Qt::CrossCursor);
    Send(view, QEvent::MouseButtonRelease, QPoint(300, 250), Qt::RightButton, Qt::NoButton);
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    const CViewPlace banded = Now();
    QVERIFY(!(banded == panned));
    // The wheel and the keys are views too.
    QTest::keyClick(view, Qt::Key_Left);
    const CViewPlace keyed = Now();
    QCOMPARE(view->History().Size(), std::size_t{4});
    // Back through every view to the fit, by the key and the menu entry; then forward.
    QTest::keyClick(view, Qt::Key_P);
    QCOMPARE(Now(), banded);
    frame->Action(res::ID_VIEW_ZOOM_PREVIOUS)->trigger();
    QCOMPARE(Now(), panned);
    QTest::keyClick(view, Qt::Key_P);
    QCOMPARE(Now(), fit);
    QVERIFY(!frame->Action(res::ID_VIEW_ZOOM_PREVIOUS)->isEnabled());
    QVERIFY(frame->Action(res::ID_VIEW_ZOOM_NEXT)->isEnabled());
    QTest::keyClick(view, Qt::Key_P);  // nothing earlier
    QCOMPARE(Now(), fit);
    QTest::keyClick(view, Qt::Key_N);
    QCOMPARE(Now(), panned);
    frame->Action(res::ID_VIEW_ZOOM_NEXT)->trigger();
    frame->Action(res::ID_VIEW_ZOOM_NEXT)->trigger();
    QCOMPARE(Now(), keyed);
    QVERIFY(!frame->Action(res::ID_VIEW_ZOOM_NEXT)->isEnabled());
    // A new view after going back drops the later ones.
    QTest::keyClick(view, Qt::Key_P);
    QTest::keyClick(view, Qt::Key_Plus);
    QVERIFY(!frame->Action(res::ID_VIEW_ZOOM_NEXT)->isEnabled());
    // The next load starts the history again.
    app->OpenFromShell(Drawing(QStringLiteral("other.dxf")));
    view->repaint();
    QCOMPARE(view->History().Size(), std::size_t{1});
    QVERIFY(!frame->Action(res::ID_VIEW_ZOOM_PREVIOUS)->isEnabled());
  }

  void aZoomBeforeThePendingRefitStartsFromTheRefit() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    QVERIFY(view->FitFollowsSize());
    // The client area changes (a panel opens) and the key comes before the next paint:
    // the zoom acts on the refit view, which the paint does not undo.
    view->resize(view->width() - 300, view->height());
    QCOMPARE(theDrawing.fitted, 0);
    QTest::keyClick(view, Qt::Key_Plus);
    view->repaint();
    const double zoomed = g_scale;
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(zoomed, ClampScale(g_scale / 1.25));
    // The history starts at the refit.
    QTest::keyClick(view, Qt::Key_P);
    QTest::keyClick(view, Qt::Key_P);
    QCOMPARE(g_scale, ClampScale(zoomed * 1.25));
    QVERIFY(!view->History().HasPrevious());
  }

  void pointerPaneCountsFromTheLastClickAndCtrlCCopies() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    CMainFrame* frame = app->GetMainWnd();
    // Off by default: the pane shows the position alone.
    const QPoint click = Pixel(view, 0, 0), rest = Pixel(view, 30, 40);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, click);
    QTest::mouseMove(view, rest);
    QCOMPARE(frame->PositionText(),
             CShellTools::PositionText(CPoint(rest.x(), rest.y()), view->height()));
    frame->Action(res::ID_TOOLS_RELATIVE)->trigger();
    QTest::mouseMove(view, rest + QPoint(1, 0));
    QTest::mouseMove(view, rest);
    // From the click's point (a pixel's worth from 0,0) to the pointer's: 30, 40, 50 at
    // 53.13 degrees, to the pane's decimals.
    const CDrawingPoint a =
        ClientToDrawing(CurrentMapping(view->height()), CPoint(click.x(), click.y()));
    const CDrawingPoint b =
        ClientToDrawing(CurrentMapping(view->height()), CPoint(rest.x(), rest.y()));
    const CMeasurement m = Measure(a, b);
    const QString pane = frame->PositionText();
    QVERIFY2(pane.startsWith(CShellTools::PositionText(CPoint(rest.x(), rest.y()), view->height())),
             qPrintable(pane));
    QVERIFY2(pane.contains(QStringLiteral("  dist ")), qPrintable(pane));
    QVERIFY2(pane.endsWith(QStringLiteral("%1\u00b0").arg(m.angle, 0, 'f', 2)), qPrintable(pane));
    QVERIFY(qAbs(m.distance - 50.0) < 1.0);
    // Ctrl+C with the pointer on the drawing copies its coordinates...
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QStringList xy = QGuiApplication::clipboard()->text().split(QLatin1Char(','));
    QCOMPARE(xy.size(), 2);
    QVERIFY(qAbs(xy[0].toDouble() - b.x) < 0.05 && qAbs(xy[1].toDouble() - b.y) < 0.05);
    // ... and with a measurement made, the measurement.
    QTest::keyClick(view, Qt::Key_M);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, Pixel(view, 0, 0));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, Pixel(view, 100, 50));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Distance 111.803   dx 100.000   dy 50.000   angle 26.57\u00b0"));
    // Off the drawing with nothing measured there is nothing to copy.
    QTest::keyClick(view, Qt::Key_Escape);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QVERIFY(frame->MessageText().startsWith(QStringLiteral("Nothing to copy")));
  }

  void radiusAngleAndAreaMeasureUntilEscAndCopy() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    CMainFrame* frame = app->GetMainWnd();
    QAction* radius = frame->Action(res::ID_TOOLS_MEASURE_RADIUS);
    radius->trigger();
    QCOMPARE(view->ShapeMeasure(), static_cast<int>(MeasureKind::Radius));
    QVERIFY(radius->isChecked());
    QCOMPARE(view->cursor().shape(), Qt::CrossCursor);
    // A click two pixels off the circle's ink, away from its defining points.
    const QPoint onCircle = Pixel(view, 50 + 10 * 0.6, 25 + 10 * 0.8) + QPoint(2, 0);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, onCircle);
    QVERIFY2(
        frame->MessageText().startsWith(QStringLiteral("Circle: radius 10.000   diameter 20.000")),
        qPrintable(frame->MessageText()));
    QCOMPARE(theDrawing.circles[0].selected, BYTE{0});  // the click measured, nothing else
    QVERIFY(view->grab().toImage().convertToFormat(QImage::Format_RGB32) != view->Image());
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Circle: radius 10.000   diameter 20.000"));
    // The distance tool and the shape tools take turns.
    QTest::keyClick(view, Qt::Key_M);
    QVERIFY(view->IsMeasureActive());
    QCOMPARE(view->ShapeMeasure(), -1);
    QVERIFY(!radius->isChecked());
    frame->Action(res::ID_TOOLS_MEASURE_AREA)->trigger();
    QVERIFY(!view->IsMeasureActive());
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, onCircle);
    QVERIFY2(frame->MessageText().startsWith(QStringLiteral("Area 314.159   perimeter 62.832")),
             qPrintable(frame->MessageText()));
    // Esc leaves the tool and keeps the selection.
    theDrawing.lines[0].selected = 1;
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(view->ShapeMeasure(), -1);
    QVERIFY(!frame->Action(res::ID_TOOLS_MEASURE_AREA)->isChecked());
    QCOMPARE(theDrawing.lines[0].selected, BYTE{1});
    QCOMPARE(frame->MessageText(), QStringLiteral("Ready"));
  }

  void snapsShowTheirGlyphAndTurnOffInTheSnapMenu() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    CMainFrame* frame = app->GetMainWnd();
    QTest::keyClick(view, Qt::Key_M);
    // On the first line, away from its ends: the nearest point on it, with its glyph.
    const QPoint on = Pixel(view, 30, 15) + QPoint(0, 2);
    QTest::mouseMove(view, on);
    QCOMPARE(view->PointerSnap().kind, kSnapNearest);
    QVERIFY(std::fabs(view->PointerSnap().at.y - view->PointerSnap().at.x / 2) < 1e-9);
    const QImage glyph = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(glyph != view->Image());
    // Near its end: the end point.
    QTest::mouseMove(view, Pixel(view, 0, 0) + QPoint(3, 3));
    QCOMPARE(view->PointerSnap().kind, kSnapEnd);
    // Snap > Nearest on the Line off: the pointer stays where it is.
    QAction* nearest = frame->Action(res::ID_TOOLS_SNAP_FIRST + 6);
    QVERIFY(nearest->isChecked());
    nearest->trigger();
    QCOMPARE(view->Snaps(), std::uint32_t{kSnapAll & ~kSnapNearest});
    QTest::mouseMove(view, on);
    QCOMPARE(view->PointerSnap().kind, kSnapNone);
    // The second point takes the perpendicular's foot from the first (where it was
    // clicked: nothing to snap to there).
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, Pixel(view, 100, 0));
    const CDrawingPoint first = view->MeasureTool().Point(0);
    const double t = (first.x * 100 + first.y * 50) / 12500.0;
    QTest::mouseMove(view, Pixel(view, 79, 39.5) + QPoint(1, 0));  // the foot is near (80, 40)
    QCOMPARE(view->PointerSnap().kind, kSnapPerpendicular);
    QVERIFY(std::fabs(view->PointerSnap().at.x - t * 100) < 1e-9);
    QVERIFY(std::fabs(view->PointerSnap().at.y - t * 50) < 1e-9);
    QTest::keyClick(view, Qt::Key_Escape);
  }

  void zoomWindowDrawsTheBandWithTheLeftButtonOnce() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    CMainFrame* frame = app->GetMainWnd();
    const CViewPlace fit = Now();
    // What the right button's band makes of this drag.
    Drag(view, Qt::RightButton, QPoint(100, 120), QPoint(400, 330));
    const CViewPlace band = Now();
    fit.Apply();
    QTest::keyClick(view, Qt::Key_W);
    QVERIFY(view->IsZoomWindowArmed());
    QVERIFY(frame->Action(res::ID_VIEW_ZOOM_WINDOW)->isChecked());
    QVERIFY(frame->MessageText().startsWith(QStringLiteral("Zoom Window:")));
    QCOMPARE(view->cursor().shape(), Qt::CrossCursor);
    Drag(view, Qt::LeftButton, QPoint(100, 120), QPoint(400, 330));
    QCOMPARE(Now(), band);
    QVERIFY(!view->IsZoomWindowArmed());
    QVERIFY(!frame->Action(res::ID_VIEW_ZOOM_WINDOW)->isChecked());
    QCOMPARE(frame->MessageText(), QStringLiteral("Ready"));
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(app->GetView()->m_bBanding, BYTE{0});
    QCOMPARE(app->GetView()->m_bPanning, BYTE{0});
    // The next left drag pans as always.
    Drag(view, Qt::LeftButton, QPoint(100, 120), QPoint(110, 120));
    QCOMPARE(g_offsetX, band.offX + 10);
    // Esc leaves an armed Zoom Window and keeps the selection.
    theDrawing.circles[0].selected = 1;
    frame->Action(res::ID_VIEW_ZOOM_WINDOW)->trigger();
    QVERIFY(view->IsZoomWindowArmed());
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->IsZoomWindowArmed());
    QCOMPARE(theDrawing.circles[0].selected, BYTE{1});
  }

  void zoomToSelectionFitsTheSelectedEntities() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    CMainFrame* frame = app->GetMainWnd();
    const CViewPlace fit = Now();
    frame->Action(res::ID_VIEW_ZOOM_SELECTION)->trigger();
    QCOMPARE(Now(), fit);
    QVERIFY(frame->MessageText().contains(QStringLiteral("nothing shown is selected")));
    theDrawing.circles[0].selected = 1;
    QTest::keyClick(view, Qt::Key_S);
    // The circle (diameter 20) fills the height but for the margins, at the middle.
    QVERIFY(g_scale < fit.scale);
    const QPoint centre = Pixel(view, 50, 25);
    QVERIFY(qAbs(centre.x() - view->width() / 2) <= 1);
    QVERIFY(qAbs(centre.y() - view->height() / 2) <= 1);
    const QPoint top = Pixel(view, 50, 35);
    QVERIFY(top.y() > 0 && top.y() < view->height() / 10);
    QCOMPARE(view->History().Size(), std::size_t{2});
  }

  void shiftClickFlipsAndShiftDragSelectsByWindow() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    const CViewPlace fit = Now();
    const QPoint end = Pixel(view, 100, 50);  // the first line's end
    theDrawing.lines[1].selected = 1;
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, end);
    QCOMPARE(theDrawing.lines[0].selected, BYTE{1});
    QCOMPARE(theDrawing.lines[1].selected, BYTE{1});
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, end);
    QCOMPARE(theDrawing.lines[0].selected, BYTE{0});
    QCOMPARE(theDrawing.lines[1].selected, BYTE{1});
    QCOMPARE(Now(), fit);  // no pan
    QTest::keyClick(view, Qt::Key_Escape);
    // A window around the first line and the circle, left to right: both, not the far
    // line. While it is dragged it shows over the frame.
    const QPoint a = Pixel(view, -5, 60), b = Pixel(view, 105, -5);
    Send(view, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Send(view, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(view->IsSelectingByWindow());
    QCOMPARE(view->SelectionWindow(), QRect(a, b).normalized());
    QVERIFY(view->grab().toImage().convertToFormat(QImage::Format_RGB32) != view->Image());
    Send(view, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    QVERIFY(!view->IsSelectingByWindow());
    QCOMPARE(theDrawing.lines[0].selected, BYTE{1});
    QCOMPARE(theDrawing.circles[0].selected, BYTE{1});
    QCOMPARE(theDrawing.lines[1].selected, BYTE{0});
    QCOMPARE(Now(), fit);
    // Right to left over part of the first line only: it touches it.
    QTest::keyClick(view, Qt::Key_Escape);
    Drag(view, Qt::LeftButton, Pixel(view, 30, 40), Pixel(view, 20, 0), Qt::ShiftModifier);
    QCOMPARE(theDrawing.lines[0].selected, BYTE{1});
    QCOMPARE(theDrawing.circles[0].selected, BYTE{0});
    // Without Shift a click still adds and the drag still pans.
    QTest::keyClick(view, Qt::Key_Escape);
    Drag(view, Qt::LeftButton, end, end + QPoint(20, 0));
    QCOMPARE(theDrawing.lines[0].selected, BYTE{1});
    QCOMPARE(g_offsetX, fit.offX + 20);
  }
};

QTEST_MAIN(TestNavigation)
#include "navigation_test.moc"
