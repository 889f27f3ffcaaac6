// The first fit of a load follows the client area until the user first pans or zooms:
// a window still being laid out (maximised, docks put back) never crops the drawing.
#include <QTest>
#include <QWheelEvent>

#include "AppTestSupport.h"
#include "app/Korvane.h"
#include "app/MainFrm.h"
#include "app/ViewWidget.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "view/KorvaneView.h"

namespace {

// A square drawing: in a wide window its height decides the fit.
const char* Square() {
  return "0\nSECTION\n2\nENTITIES\n"
         "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n100.0\n21\n100.0\n"
         "0\nLINE\n8\n0\n10\n0.0\n20\n100.0\n11\n100.0\n21\n0.0\n"
         "0\nENDSEC\n0\nEOF\n";
}

// Whether both corners of the square lie inside the widget.
bool SquareInside(CViewWidget* w) {
  const CViewMapping map = CurrentMapping(w->height());
  for (const CDrawingPoint p : {CDrawingPoint{0, 0}, CDrawingPoint{100, 100}}) {
    const CPoint c = DrawingToClient(map, p);
    if (c.x < 0 || c.y < 0 || c.x > w->width() || c.y > w->height()) return false;
  }
  return true;
}

}  // namespace

class TestFirstFit : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<CTestSettings> m_settings;
  std::unique_ptr<CMessageRecorder> m_messages;
  std::unique_ptr<QTemporaryDir> m_dir;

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

  void aNewClientAreaRefitsUntilTheUserTakesTheView() {
    const QString path = WriteFile(m_dir->path(), QStringLiteral("square.dxf"), Square());
    auto app = std::make_unique<CKorvaneApp>();
    const QByteArray file = QFile::encodeName(path);
    const char* argv[] = {"skemlin", file.constData()};
    QVERIFY(app->InitInstance(2, argv));
    CMainFrame* frame = app->GetMainWnd();
    CViewWidget* view = app->GetViewWidget();
    frame->showNormal();
    frame->resize(900, 700);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    view->repaint();
    QVERIFY(SquareInside(view));
    QVERIFY(view->FitFollowsSize());
    // The window's layout takes half its height (a dock, a bar put back): fitted again.
    const double tall = g_scale;
    frame->resize(900, 350);
    QTRY_COMPARE(view->height() < 350, true);
    view->repaint();
    QVERIFY(SquareInside(view));
    QVERIFY(g_scale > tall);
    // The user zooms: from now on the view is the user's, whatever the window does.
    QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    QVERIFY(!view->FitFollowsSize());
    const double zoomed = g_scale;
    const std::int32_t ox = g_offsetX, oy = g_offsetY;
    const int before = view->width();
    frame->resize(1200, 600);
    QTRY_COMPARE(view->width() > before, true);
    view->repaint();
    QCOMPARE(g_scale, zoomed);
    QCOMPARE(g_offsetX, ox);
    QCOMPARE(g_offsetY, oy);
    // The next load fits again, and follows the client area again.
    app->OnCommand(res::ID_FILE_RELOAD);
    theDrawing.fitted = 0;
    view->repaint();
    QVERIFY(view->FitFollowsSize());
  }
};

QTEST_MAIN(TestFirstFit)
#include "firstfit_test.moc"
