// The newer tools in a real window on an X server, run by hand (scripts/xvfb-check.sh
// runs it under xvfb-run): the pointer is moved by the server (so its motion events come
// from the server, not from Qt's test functions), the frame is read back from the
// screen, and pictures of the panels and the measure tool are written for the README.
//
//   xvfb-run -a -s "-screen 0 1440x900x24" build/tests/app/app_realwindow_check
//       samples/plate.dxf [OUTDIR]      (one command line)
//
// Prints one line per check and exits 1 when any fails. With SKEMLIN_BIG_DXF naming a
// large drawing, it also starts loading that one and cancels it with Esc.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "app/FindDock.h"
#include "app/Korvane.h"
#include "app/LayersDock.h"
#include "app/LoadFeedback.h"
#include "app/MainFrm.h"
#include "app/PropertiesDock.h"
#include "app/ShellTools.h"
#include "app/ViewWidget.h"
#include "drawing/Dxf.h"
#include "view/KorvaneView.h"
#include "view/Measure.h"
#include "view/nav/ViewHistory.h"

namespace {

int g_failures = 0;

void Check(bool ok, const char* what, const QString& detail = QString()) {
  std::printf("%s  %s%s%s\n", ok ? "PASS" : "FAIL", what, detail.isEmpty() ? "" : ": ",
              qPrintable(detail));
  if (!ok) ++g_failures;
}

// Moves the server's pointer to a client pixel of w and waits until the move arrived.
void PointerTo(QWidget* w, QPoint p) {
  QCursor::setPos(w->mapToGlobal(p));
  QTest::qWait(150);
}

QImage Screen(QWidget* w) {
  return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

QPoint Pixel(CViewWidget* w, double x, double y) {
  const CPoint p = DrawingToClient(CurrentMapping(w->height()), CDrawingPoint{x, y});
  return QPoint(p.x, p.y);
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir settings;  // the user's own settings stay untouched
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QApplication qapp(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DRAWING.dxf [OUTDIR]\n", argv[0]);
    return 2;
  }
  const QString outDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  CKorvaneApp app;
  const char* args[] = {"skemlin", argv[1]};
  if (!app.InitInstance(2, args)) return 2;
  CMainFrame* frame = app.GetMainWnd();
  frame->setGeometry(frame->screen()->availableGeometry());
  CViewWidget* view = app.GetViewWidget();
  if (!QTest::qWaitForWindowExposed(frame)) return 2;
  // No window manager hands out the focus under a bare X server: take it.
  frame->activateWindow();
  Check(QTest::qWaitForWindowActive(frame), "the window is active");
  QTest::qWait(300);
  Check(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on an X server",
        QGuiApplication::platformName());

  // Pointer position: the server's pointer over the view, then away from it.
  const QPoint middle(view->width() / 2, view->height() / 2);
  PointerTo(view, middle);
  const QString expected =
      CShellTools::PositionText(CPoint(middle.x(), middle.y()), view->height());
  Check(frame->PositionText() == expected && expected.endsWith(QStringLiteral(" mm")),
        "pointer position in the file's unit", frame->PositionText());
  PointerTo(frame->StatusBar(), QPoint(5, 5));
  Check(frame->PositionText().isEmpty(), "pane empty once the pointer leaves the view",
        frame->PositionText());

  // Layers: open the panel, hide one layer by its check box.
  frame->Action(res::ID_VIEW_LAYERS)->trigger();
  frame->Action(res::ID_VIEW_PROPERTIES)->trigger();
  QTest::qWait(300);
  frame->resizeDocks({app.GetTools()->LayersDock(), app.GetTools()->PropertiesDock()}, {260, 420},
                     Qt::Vertical);
  // Home fits the drawing into the narrower view.
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Home);
  QTest::qWait(200);
  CLayersDock* layers = app.GetTools()->LayersDock();
  QTreeWidget* list = layers->List();
  Check(layers->isVisible() && list->topLevelItemCount() > 1, "layers listed",
        QString::number(list->topLevelItemCount()));
  QTreeWidgetItem* hideMe = nullptr;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(0) == QStringLiteral("freze2")) hideMe = list->topLevelItem(i);
  const QRgb blue = qRgb(0, 0, 250);
  const int blueBefore = CountColour(Screen(view), blue);
  if (hideMe) {
    // A click on the item's check box, as the user makes it.
    const QRect row = list->visualItemRect(hideMe);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() + 10, row.center().y()));
    QTest::qWait(200);
    if (hideMe->checkState(0) == Qt::Checked) hideMe->setCheckState(0, Qt::Unchecked);
  }
  QTest::qWait(200);
  const int blueAfter = CountColour(Screen(view), blue);
  Check(hideMe && app.GetView()->LayerVisibility().IsHidden("freze2"), "freze2 hidden");
  Check(blueBefore > 0 && blueAfter == 0, "freze2's blue gone from the screen",
        QStringLiteral("%1 -> %2 pixels").arg(blueBefore).arg(blueAfter));

  // Properties: a click on the first circle selects it.
  if (theDrawing.circleCount > 0) {
    const CCircle& c = theDrawing.circles[0];
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, Pixel(view, c.cx, c.cy));
    QTest::qWait(200);
  }
  const QString props = app.GetTools()->PropertiesDock()->Text();
  Check(props.contains(QStringLiteral("CIRCLE on layer")), "properties of the selection",
        props.section(QLatin1Char('\n'), 0, 1));
  if (!outDir.isEmpty()) {
    PointerTo(view, Pixel(view, 150, 100));
    frame->grab().save(QDir(outDir).filePath(QStringLiteral("screenshot-docks.png")));
  }

  // Measure: M, then two clicks near two ends of the first line.
  view->setFocus();
  QTest::keyClick(view, Qt::Key_M);
  Check(view->IsMeasureActive(), "M starts the measure tool");
  bool measured = false;
  if (theDrawing.circleCount > 1) {
    // From the first hole's centre to the last's, each click a few pixels off.
    const CCircle& c0 = theDrawing.circles[0];
    const CCircle& c1 = theDrawing.circles[theDrawing.circleCount - 1];
    const double x1 = c0.cx, y1 = c0.cy, x2 = c1.cx, y2 = c1.cy;
    const QPoint a = Pixel(view, x1, y1) + QPoint(3, 2);
    const QPoint b = Pixel(view, x2, y2) + QPoint(-2, -3);
    PointerTo(view, a);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, a);
    PointerTo(view, b);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, b);
    QTest::qWait(200);
    const CMeasurement m = Measure({x1, y1}, {x2, y2});
    const QString want = QString::fromStdString(MeasurementText(m, theDrawing.insUnits));
    measured = frame->MessageText() == want;
    Check(measured, "measured between two snapped hole centres", frame->MessageText());
    const QImage screen = Screen(view);
    Check(
        CountColour(screen, qRgb(255, 255, 255)) > CountColour(view->Image(), qRgb(255, 255, 255)),
        "the measure line shows over the frame");
  }
  if (!outDir.isEmpty())
    frame->grab().save(QDir(outDir).filePath(QStringLiteral("screenshot-measure.png")));
  QTest::keyClick(view, Qt::Key_Escape);
  Check(!view->IsMeasureActive(), "Esc leaves the measure tool");

  // The middle button pans with a closed hand; the server's pointer makes the moves.
  {
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    QTest::qWait(100);
    const CViewPlace before = CViewPlace::Current();
    const QPoint from(view->width() / 2, view->height() / 2);
    PointerTo(view, from);
    const QImage still = Screen(view);
    QTest::mousePress(view, Qt::MiddleButton, Qt::NoModifier, from);
    const bool hand = view->cursor().shape() == Qt::ClosedHandCursor;
    PointerTo(view, from + QPoint(60, 40));
    const QImage panned = Screen(view);
    QTest::mouseRelease(view, Qt::MiddleButton, Qt::NoModifier, from + QPoint(60, 40));
    QTest::qWait(100);
    const CViewPlace after = CViewPlace::Current();
    Check(hand && after.offX == before.offX + 60 && after.offY == before.offY - 40,
          "the middle button pans with a closed hand",
          QStringLiteral("offsets %1,%2 -> %3,%4")
              .arg(before.offX)
              .arg(before.offY)
              .arg(after.offX)
              .arg(after.offY));
    Check(view->cursor().shape() == Qt::ArrowCursor && panned != still,
          "the pan shows on the screen and the arrow comes back");
    // Zoom Previous goes back to the fit, Zoom Next forward to the pan.
    QTest::keyClick(view, Qt::Key_P);
    QTest::qWait(100);
    const bool back = CViewPlace::Current() == before;
    QTest::keyClick(view, Qt::Key_N);
    QTest::qWait(100);
    Check(back && CViewPlace::Current() == after, "Zoom Previous and Zoom Next walk the views");
    if (!outDir.isEmpty())
      frame->grab().save(QDir(outDir).filePath(QStringLiteral("screenshot-navigation.png")));
  }

  // Find: a drawing with a text, Ctrl+F, the text typed, Return.
  {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texts.dxf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(
          "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n400\n21\n300\n"
          "0\nTEXT\n8\n0\n10\n300\n20\n40\n40\n5\n1\nBolt M8\n0\nENDSEC\n0\nEOF\n");
      file.close();
    }
    app.OpenFromShell(path);
    QTest::qWait(300);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTest::qWait(200);
    CFindDock* find = app.GetTools()->FindDock();
    QTest::keyClicks(find->Field(), QStringLiteral("bolt"));
    QTest::keyClick(find->Field(), Qt::Key_Return);
    QTest::qWait(300);
    const bool found = find->List()->count() == 1 && theDrawing.textCount == 1 &&
                       theDrawing.texts[0].selected == 1;
    const QPoint at = Pixel(view, 312, 42);
    Check(found && view->rect().contains(at) && CountColour(Screen(view), qRgb(255, 255, 255)) > 0,
          "Find lists the text, selects it and zooms to it", frame->MessageText());
    if (!outDir.isEmpty())
      frame->grab().save(QDir(outDir).filePath(QStringLiteral("screenshot-find.png")));
    QTest::keyClick(view, Qt::Key_F3);
    Check(find->Current() == 0, "F3 wraps to the one hit");
  }

  // Busy feedback, with a large drawing in SKEMLIN_BIG_DXF: Esc a second into its load.
  const QString big = qEnvironmentVariable("SKEMLIN_BIG_DXF");
  if (!big.isEmpty()) {
    int shown = -1;
    QTimer::singleShot(1000, [&] { shown = app.GetTools()->Feedback()->ShownPercent(); });
    QTimer::singleShot(1100, [&] {
      if (!outDir.isEmpty())
        frame->grab().save(QDir(outDir).filePath(QStringLiteral("screenshot-loading.png")));
      QCoreApplication::postEvent(view,
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    const QString title = frame->windowTitle();
    QElapsedTimer clock;
    clock.start();
    app.OpenFromShell(big);
    Check(shown >= 0, "a long load shows its progress", QStringLiteral("%1%").arg(shown));
    Check(frame->windowTitle() == title && clock.elapsed() < 5000,
          "Esc cancels it and keeps the title",
          QStringLiteral("%1 after %2 ms").arg(frame->windowTitle()).arg(clock.elapsed()));
  }

  frame->close();
  app.ExitInstance();
  std::printf("%s\n", g_failures == 0 ? "all checks passed" : "some checks FAILED");
  return g_failures == 0 ? 0 : 1;
}
