// The viewer's newer tools end to end on the offscreen platform: the pointer position,
// the Layers and Properties panels, measuring, the markers' choice, reloading, the
// keyboard and the print layouts.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include "AppTestSupport.h"
#include "app/FileWatcher.h"
#include "app/Korvane.h"
#include "app/LayersDock.h"
#include "app/LoadFeedback.h"
#include "app/MainFrm.h"
#include "app/PropertiesDock.h"
#include "app/ShellTools.h"
#include "app/ViewPrinter.h"
#include "app/ViewWidget.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "view/KorvaneView.h"
#include "view/Measure.h"

namespace {

std::unique_ptr<CKorvaneApp> Start(const QStringList& args) {
  auto app = std::make_unique<CKorvaneApp>();
  std::vector<QByteArray> bytes{QByteArrayLiteral("skemlin")};
  for (const QString& a : args) bytes.push_back(QFile::encodeName(a));
  std::vector<const char*> argv;
  for (const QByteArray& b : bytes) argv.push_back(b.constData());
  if (!app->InitInstance(static_cast<int>(argv.size()), argv.data())) return nullptr;
  app->GetMainWnd()->resize(1000, 700);
  return app;
}

// Three layers: a line on "0", a circle on "pim", two lines on "kalem".
const char* LayeredDxf() {
  return "0\nSECTION\n2\nENTITIES\n"
         "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n100.0\n21\n50.0\n"
         "0\nCIRCLE\n8\npim\n10\n50.0\n20\n25.0\n40\n10.0\n"
         "0\nLINE\n8\nkalem\n10\n0.0\n20\n50.0\n11\n100.0\n21\n50.0\n"
         "0\nLINE\n8\nkalem\n10\n100.0\n20\n0.0\n11\n100.0\n21\n50.0\n"
         "0\nENDSEC\n0\nEOF\n";
}

// The client pixel of a point in drawing units, as the markers are placed.
QPoint Pixel(CViewWidget* w, double x, double y) {
  const CPoint p = DrawingToClient(CurrentMapping(w->height()), CDrawingPoint{x, y});
  return QPoint(p.x, p.y);
}

QStringList LayerRows(CLayersDock* dock) {
  QStringList rows;
  QTreeWidget* list = dock->List();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = list->topLevelItem(i);
    rows << it->text(0) + QLatin1Char(':') + it->text(1) +
                (it->checkState(0) == Qt::Checked ? QStringLiteral(":on") : QStringLiteral(":off"));
  }
  return rows;
}

int CountPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

int ClassicRecentCount(CKorvaneApp* app) {
  int n = 0;
  for (QAction* a : app->GetMainWnd()->RecentFileMenu()->actions()) {
    const uint id = a->data().toUInt();
    n += a->isVisible() && id >= res::ID_FILE_MRU_FILE1 && id <= res::ID_FILE_MRU_LAST;
  }
  return n;
}

}  // namespace

class TestShellTools : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<CTestSettings> m_settings;
  std::unique_ptr<CMessageRecorder> m_messages;
  std::unique_ptr<QTemporaryDir> m_dir;

  QString Drawing(const QString& name, const char* text = nullptr) {
    return WriteFile(m_dir->path(), name, text ? text : LayeredDxf());
  }
  // Starts on a drawing, shown and painted (so the fit has happened).
  std::unique_ptr<CKorvaneApp> Open(const QString& path) {
    auto app = Start({path});
    if (!app) return app;
    app->GetMainWnd()->show();
    if (!QTest::qWaitForWindowExposed(app->GetMainWnd())) return nullptr;
    app->GetViewWidget()->repaint();
    return app;
  }

 private slots:
  void init() {
    m_settings = std::make_unique<CTestSettings>();
    m_messages = std::make_unique<CMessageRecorder>();
    m_dir = std::make_unique<QTemporaryDir>();
    theDrawing.Reset();
    theDrawing.insUnits = 0;  // tests that name a unit set it after the load
  }
  void cleanup() {
    DropPendingAnswers();
    m_messages.reset();
    m_settings.reset();
    m_dir.reset();
  }

  void pointerPositionFollowsThePointerInDrawingUnits() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    CMainFrame* frame = app->GetMainWnd();
    QCOMPARE(frame->PositionText(), QString());
    // The circle's centre (the line's far end lies on the fitted view's very edge).
    const QPoint end = Pixel(view, 50.0, 25.0);
    QTest::mouseMove(view, end);
    const QStringList parts = frame->PositionText().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(parts.size(), 4);  // "x", X, "y", Y: the file names no unit
    QCOMPARE(parts[0], QStringLiteral("x"));
    // Within a pixel of the line's end, written to a pixel's resolution.
    const double unitsPerPixel = g_scale / 100.0;
    QVERIFY(std::abs(parts[1].toDouble() - 50.0) <= unitsPerPixel);
    QVERIFY(std::abs(parts[3].toDouble() - 25.0) <= unitsPerPixel);
    QCOMPARE(parts[1].section(QLatin1Char('.'), 1).size(), 1);  // 0.1 < units per pixel < 1
    // The file's unit when the header names one.
    theDrawing.insUnits = 4;
    QTest::mouseMove(view, end + QPoint(1, 0));
    QVERIFY2(frame->PositionText().endsWith(QStringLiteral(" mm")),
             qPrintable(frame->PositionText()));
    // Leaving the view empties the pane.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    QCOMPARE(frame->PositionText(), QString());
  }

  void layersPanelListsHidesAndRemembersPerFile() {
    const QString path = Drawing(QStringLiteral("plan.dxf"));
    {
      auto app = Open(path);
      QVERIFY(app);
      CLayersDock* dock = app->GetTools()->LayersDock();
      QVERIFY(dock->isHidden());  // closed on a first start
      app->GetMainWnd()->Action(res::ID_VIEW_LAYERS)->trigger();
      QVERIFY(dock->isVisible());
      QCOMPARE(LayerRows(dock), (QStringList{"0:1:on", "kalem:2:on", "pim:1:on"}));
      QVERIFY(!dock->List()->topLevelItem(2)->icon(0).isNull());  // the colour swatch
      // Hovered and selected entities of a layer lose their flags when it is hidden.
      theDrawing.circles[0].selected = 1;
      auto cyan = [&] { return CountPixels(app->GetViewWidget()->Image(), qRgb(0, 250, 250)); };
      app->GetViewWidget()->repaint();
      QCOMPARE(cyan(), 0);  // selected: drawn white
      theDrawing.circles[0].selected = 0;
      app->GetViewWidget()->repaint();
      QVERIFY(cyan() > 0);
      theDrawing.circles[0].selected = 1;
      const std::int64_t paints = app->GetViewWidget()->PaintCount();
      dock->List()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
      QCOMPARE(cyan(), 0);  // the pim circle is not drawn
      QVERIFY(app->GetView()->LayerVisibility().IsHidden("pim"));
      QVERIFY(!app->GetView()->LayerVisibility().IsHidden("kalem"));
      QCOMPARE(theDrawing.circles[0].selected, BYTE{0});
      QVERIFY(app->GetViewWidget()->PaintCount() > paints);  // rendered again at once
      // Hide All and Show All.
      dock->findChild<QPushButton*>(QStringLiteral("hideAllLayers"))->click();
      QCOMPARE(LayerRows(dock), (QStringList{"0:1:off", "kalem:2:off", "pim:1:off"}));
      QCOMPARE(app->GetView()->LayerVisibility().Hidden().size(), std::size_t{3});
      dock->findChild<QPushButton*>(QStringLiteral("showAllLayers"))->click();
      QVERIFY(!app->GetView()->LayerVisibility().AnyHidden());
      dock->List()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);  // kalem
      app->ExitInstance();
    }
    {
      // The same file in the next session: kalem stays hidden, and the panel is open.
      auto app = Open(path);
      QVERIFY(app);
      CLayersDock* dock = app->GetTools()->LayersDock();
      QVERIFY(!dock->isHidden());
      QCOMPARE(LayerRows(dock), (QStringList{"0:1:on", "kalem:2:off", "pim:1:on"}));
      QVERIFY(app->GetView()->LayerVisibility().IsHidden("kalem"));
      // A fresh file shows all its layers.
      app->OpenFromShell(Drawing(QStringLiteral("other.dxf")));
      QCOMPARE(LayerRows(dock), (QStringList{"0:1:on", "kalem:2:on", "pim:1:on"}));
      QVERIFY(!app->GetView()->LayerVisibility().AnyHidden());
      // ... and coming back to the first one hides kalem again.
      app->OpenFromShell(path);
      QVERIFY(app->GetView()->LayerVisibility().IsHidden("kalem"));
    }
  }

  void propertiesPanelShowsTheSelectionAndCopies() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CPropertiesDock* dock = app->GetTools()->PropertiesDock();
    app->GetMainWnd()->Action(res::ID_VIEW_PROPERTIES)->trigger();
    QVERIFY(dock->isVisible());
    QVERIFY(dock->Text().startsWith(QStringLiteral("Nothing selected")));
    CViewWidget* view = app->GetViewWidget();
    // A click at the circle's centre selects it.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, Pixel(view, 50.0, 25.0));
    QCOMPARE(theDrawing.circles[0].selected, BYTE{1});
    const QString text = dock->Text();
    QVERIFY2(text.startsWith(QStringLiteral("1 entity selected\nTotal length: 62.832\n")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("CIRCLE on layer pim")));
    QVERIFY(text.contains(QStringLiteral("radius 10.000")));
    dock->findChild<QPushButton*>(QStringLiteral("copyProperties"))->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // Esc clears the selection, and the panel follows.
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(dock->Text().startsWith(QStringLiteral("Nothing selected")));
  }

  void measureSnapsShowsTheDistanceAndLeavesWithEsc() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    CMainFrame* frame = app->GetMainWnd();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_M);
    QVERIFY(view->IsMeasureActive());
    QVERIFY(frame->Action(res::ID_TOOLS_MEASURE)->isChecked());
    QVERIFY(frame->MessageText().startsWith(QStringLiteral("Measure: click the first point")));
    const QImage before = view->Image();
    // Two clicks a few pixels off the line's ends: they snap to the ends.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, Pixel(view, 0, 0) + QPoint(4, -3));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, Pixel(view, 100, 50) + QPoint(-4, 5));
    QCOMPARE(frame->MessageText(),
             QStringLiteral("Distance 111.803   dx 100.000   dy 50.000   angle 26.57\u00b0"));
    // Clicks measure instead of selecting or panning.
    QCOMPARE(theDrawing.lines[0].selected, BYTE{0});
    QCOMPARE(app->GetView()->m_bPanning, BYTE{0});
    // The line is drawn over the frame: the view's own image is the paint's alone.
    view->repaint();
    QCOMPARE(view->Image(), before);
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown != view->Image());
    // Esc leaves the tool and keeps the selection; the next click selects again.
    theDrawing.lines[1].selected = 1;
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->IsMeasureActive());
    QVERIFY(!frame->Action(res::ID_TOOLS_MEASURE)->isChecked());
    QCOMPARE(theDrawing.lines[1].selected, BYTE{1});
    QCOMPARE(frame->MessageText(), QStringLiteral("Ready"));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, Pixel(view, 0, 0));
    QCOMPARE(theDrawing.lines[0].selected, BYTE{1});
    // The toolbar's button and the menu item start it too.
    frame->Action(res::ID_TOOLS_MEASURE)->trigger();
    QVERIFY(view->IsMeasureActive());
    frame->Action(res::ID_TOOLS_MEASURE)->trigger();
    QVERIFY(!view->IsMeasureActive());
  }

  void markersChoiceIsRememberedAndAlwaysOnAFirstStart() {
    // No kalem layer here: every yellow pixel is a marker's.
    const QString path = Drawing(QStringLiteral("plan.dxf"), TinyDxf());
    {
      auto app = Open(path);
      QVERIFY(app);
      QCOMPARE(app->GetView()->GetMarkerMode(), MarkerMode::All);
      QVERIFY(app->GetMainWnd()->Action(res::ID_VIEW_MARKERS_ALL)->isChecked());
      const std::int64_t paints = app->GetViewWidget()->PaintCount();
      auto yellow = [&] { return CountPixels(app->GetViewWidget()->Image(), qRgb(250, 250, 0)); };
      QVERIFY(yellow() > 0);
      app->GetMainWnd()->Action(res::ID_VIEW_MARKERS_SELECTED)->trigger();
      QCOMPARE(app->GetView()->GetMarkerMode(), MarkerMode::Selected);
      QVERIFY(app->GetViewWidget()->PaintCount() > paints);
      QCOMPARE(yellow(), 0);  // nothing hovered or selected: no markers
      theDrawing.lines[0].selected = 1;
      app->GetViewWidget()->repaint();
      QVERIFY(yellow() > 0);  // the selected line's two
      theDrawing.lines[0].selected = 0;
      app->ExitInstance();
    }
    QCOMPARE(QSettings(m_settings->File(), QSettings::IniFormat)
                 .value(QStringLiteral("View/Markers"))
                 .toString(),
             QStringLiteral("selected"));
    {
      auto app = Open(path);
      QCOMPARE(app->GetView()->GetMarkerMode(), MarkerMode::Selected);
      QVERIFY(app->GetMainWnd()->Action(res::ID_VIEW_MARKERS_SELECTED)->isChecked());
      QVERIFY(!app->GetMainWnd()->Action(res::ID_VIEW_MARKERS_ALL)->isChecked());
      app->GetMainWnd()->Action(res::ID_VIEW_MARKERS_NONE)->trigger();
      QCOMPARE(app->GetView()->GetMarkerMode(), MarkerMode::None);
      app->ExitInstance();
    }
    {
      // A value nobody wrote falls back to Always.
      QSettings(m_settings->File(), QSettings::IniFormat)
          .setValue(QStringLiteral("View/Markers"), QStringLiteral("sometimes"));
      auto app = Open(path);
      QCOMPARE(app->GetView()->GetMarkerMode(), MarkerMode::All);
    }
  }

  void keysPanZoomAndFit() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CViewWidget* view = app->GetViewWidget();
    view->setFocus();
    const double scale = g_scale;
    const std::int32_t ox = g_offsetX, oy = g_offsetY;
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(g_offsetX, ox + view->width() / 8);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(g_offsetY, oy - view->height() / 8);
    QTest::keyClick(view, Qt::Key_Plus);
    QVERIFY(g_scale < scale);
    QTest::keyClick(view, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(view, Qt::Key_Minus);
    QVERIFY(g_scale > scale);
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(g_scale, scale);
    QCOMPARE(g_offsetX, ox);
    QCOMPARE(g_offsetY, oy);
  }

  void changedFileReloadsOnceSettledAndKeepsTheView() {
    const QString path = Drawing(QStringLiteral("plan.dxf"));
    auto app = Open(path);
    QVERIFY(app);
    CFileWatcher* watcher = app->GetTools()->Watcher();
    watcher->SetSettleTime(60);
    QVERIFY(watcher->IsWatching());
    QTest::keyClick(app->GetViewWidget(), Qt::Key_Left);  // the user has panned
    const double scale = g_scale;
    const std::int32_t ox = g_offsetX;
    // The CAM program writes a drawing that overlaps the view, in two steps.
    const QByteArray more =
        QByteArray(LayeredDxf())
            .replace("0\nENDSEC", "0\nLINE\n8\nfreze1\n10\n10\n20\n10\n11\n20\n21\n10\n0\nENDSEC");
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(more.left(40));
      f.flush();
      QTest::qWait(20);
      f.write(more.mid(40));
    }
    QTRY_COMPARE(theDrawing.lineCount, 4);
    QCOMPARE(g_scale, scale);  // the view is kept
    QCOMPARE(g_offsetX, ox);
    QVERIFY(app->GetMainWnd()->MessageText().startsWith(QStringLiteral("Reloaded plan.dxf")));
    QCOMPARE(app->GetTools()->LayersDock()->List()->topLevelItemCount(), 4);  // freze1 too
    // Written anew far away (by a rename over the old file): reloaded and fitted.
    const QString far =
        WriteFile(m_dir->path(), QStringLiteral("far.tmp"),
                  "0\nLINE\n8\n0\n10\n5000\n20\n5000\n11\n5100\n21\n5000\n0\nEOF\n");
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(far, path));
    QTRY_COMPARE(theDrawing.lineCount, 1);
    QTRY_VERIFY(watcher->IsWatching());  // the watch follows the new file
    QVERIFY(app->GetMainWnd()->MessageText().contains(QStringLiteral("fitted")));
    app->GetViewWidget()->repaint();
    QCOMPARE(theDrawing.fitted, BYTE{1});
    QVERIFY(g_offsetX != ox);  // the new line, far from the old view, is in sight
    // An empty file (a writer that truncated and stopped) keeps the drawing and says why.
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    app->OnCommand(res::ID_FILE_RELOAD);  // F5
    QCOMPARE(theDrawing.lineCount, 1);
    QVERIFY2(app->GetMainWnd()->MessageText().contains(QStringLiteral("the file is empty")),
             qPrintable(app->GetMainWnd()->MessageText()));
    QVERIFY(m_messages->messages.empty());  // said in the status bar, no box
    // Gone altogether: the same.
    QVERIFY(QFile::remove(path));
    QTest::keyClick(app->GetViewWidget(), Qt::Key_F5);
    QCOMPARE(theDrawing.lineCount, 1);
    QVERIFY(app->GetMainWnd()->MessageText().contains(QStringLiteral("No such file")));
  }

  void reloadOfAnUntitledDocumentSaysThereIsNoFile() {
    auto app = Start({});
    QVERIFY(app);
    app->OnCommand(res::ID_FILE_RELOAD);
    QVERIFY(app->GetMainWnd()->MessageText().contains(QStringLiteral("no file")));
  }

  void pagesFitOrPrintAtScale() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    const double scale = g_scale;
    // 1:1 at 10 pixels per millimetre, a drawing unit a millimetre: the 100-unit line is
    // 1000 pixels long, centred on the page.
    CPrintOptions o;
    o.layout = CPrintOptions::Layout::Scale;
    o.ratio = 1.0;
    theDrawing.insUnits = 4;
    const QImage page = CViewPrinter(app->GetView(), o).RenderPage(2000, 1500, 10.0);
    QCOMPARE(page.size(), QSize(2000, 1500));
    // The line from (0, 0) to (100, 50), ink on white paper: its ends at (500, 1000) and
    // (1500, 500).
    auto ink = [&](int x, int y) { return page.pixel(x, y) != qRgb(255, 255, 255); };
    QVERIFY(ink(700, 900));  // on the line y = x / 2 in the page's pixels
    QVERIFY(ink(1300, 600));
    QVERIFY(!ink(1600, 450));  // past its end
    QVERIFY(!ink(700, 400));   // white paper beside it
    // The window's own view is untouched.
    QCOMPARE(g_scale, scale);
    QCOMPARE(theDrawing.fitted, BYTE{1});
    // Fitted: the drawing spans the page's width.
    o.layout = CPrintOptions::Layout::FitToPage;
    const QImage fitted = CViewPrinter(app->GetView(), o).RenderPage(1200, 1200, 10.0);
    bool left = false, right = false;
    for (int y = 0; y < 1200; ++y) {
      left = left || fitted.pixel(2, y) != qRgb(255, 255, 255);
      right = right || fitted.pixel(1197, y) != qRgb(255, 255, 255);
    }
    QVERIFY(left && right);
    // A fitted page prints as one page of a PDF.
    const QString pdf = m_dir->path() + QStringLiteral("/fit.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(CViewPrinter(app->GetView(), o).Print(&printer));
    QVERIFY(ReadFile(pdf).startsWith("%PDF"));
  }

  void loadFeedbackShowsProgressTakesEscAndNothingElse() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CLoadFeedback* feedback = app->GetTools()->Feedback();
    QProgressBar* bar = app->GetMainWnd()->ProgressBar();
    CViewWidget* view = app->GetViewWidget();
    feedback->Begin();
    QVERIFY(feedback->IsLoading());
    // The first half second shows nothing.
    QVERIFY(feedback->OnProgress(10, 100));
    QCOMPARE(feedback->ShownPercent(), -1);
    QVERIFY(bar->isHidden());
    feedback->SetDelay(0);
    QVERIFY(feedback->OnProgress(50, 200));
    QCOMPARE(feedback->ShownPercent(), 25);
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->value(), 25);
    QCOMPARE(app->GetMainWnd()->MessageText(),
             QStringLiteral("Loading the drawing... Esc cancels"));
    // A click while loading reaches nothing; Esc cancels (and clears no selection).
    theDrawing.lines[0].selected = 1;
    const QPoint centre = Pixel(view, 50.0, 25.0);
    QCoreApplication::postEvent(
        view, new QMouseEvent(QEvent::MouseButtonPress, centre, view->mapToGlobal(centre),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(view,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QVERIFY(!feedback->OnProgress(100, 200));
    QVERIFY(feedback->Cancelled());
    QCOMPARE(theDrawing.circles[0].selected, BYTE{0});
    QCOMPARE(theDrawing.lines[0].selected, BYTE{1});
    QCOMPARE(app->GetView()->m_bPanning, BYTE{0});
    feedback->End();
    QVERIFY(!feedback->IsLoading());
    QVERIFY(bar->isHidden());
    // After the load the view takes its input again.
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(theDrawing.lines[0].selected, BYTE{0});
    // A reload asked for while a load runs waits for it to end.
    WriteFile(m_dir->path(), QStringLiteral("plan.dxf"), TinyDxf());
    feedback->Begin();
    app->OnCommand(res::ID_FILE_RELOAD);
    QCOMPARE(theDrawing.lineCount, 3);
    feedback->End();
    QTRY_COMPARE(theDrawing.lineCount, 1);
  }

  void escCancelsALoadAndKeepsTheDrawingAndItsTitle() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    app->GetTools()->Feedback()->SetDelay(0);
    const double scale = g_scale;
    const QString other = Drawing(QStringLiteral("other.dxf"), TinyDxf());
    // Esc is waiting when the load begins: the reader's first report takes it.
    QCoreApplication::postEvent(app->GetViewWidget(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    app->OpenFromShell(other);
    QCOMPARE(app->GetMainWnd()->windowTitle(), QStringLiteral("plan.dxf - Skemlin"));
    QCOMPARE(theDrawing.lineCount, 3);  // the drawing on screen, not other.dxf's one line
    QCOMPARE(theDrawing.circleCount, 1);
    QCOMPARE(theDrawing.fitted, BYTE{1});
    QCOMPARE(g_scale, scale);
    QVERIFY(m_messages->messages.empty());
    QVERIFY(app->GetMainWnd()->MessageText().startsWith(QStringLiteral("Loading cancelled")));
    QVERIFY(app->GetMainWnd()->ProgressBar()->isHidden());
    QCOMPARE(ClassicRecentCount(app.get()), 1);  // other.dxf did not enter the list
    // Without Esc the same file loads.
    app->OpenFromShell(other);
    QCOMPARE(app->GetMainWnd()->windowTitle(), QStringLiteral("other.dxf - Skemlin"));
    QCOMPARE(theDrawing.lineCount, 1);
    // A reload cancelled the same way keeps the drawing too.
    WriteFile(m_dir->path(), QStringLiteral("other.dxf"), LayeredDxf());
    QCoreApplication::postEvent(app->GetViewWidget(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    app->OnCommand(res::ID_FILE_RELOAD);
    QCOMPARE(theDrawing.lineCount, 1);
    QVERIFY(app->GetMainWnd()->MessageText().startsWith(QStringLiteral("Loading cancelled")));
  }

  void exportViewWritesPngSvgAndPdf() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    CShellTools* tools = app->GetTools();
    struct Case {
      const char* name;
      QByteArray start;
    } cases[] = {{"view.png", QByteArray("\x89PNG")},
                 {"view.SVG", QByteArray("<")},
                 {"view.pdf", QByteArray("%PDF")}};
    for (const Case& c : cases) {
      const QString path = m_dir->path() + QLatin1Char('/') + QLatin1String(c.name);
      QVERIFY(tools->ExportViewTo(path));
      QVERIFY2(ReadFile(path).startsWith(c.start), c.name);
    }
    QVERIFY(app->GetMainWnd()->MessageText().startsWith(QStringLiteral("Exported the view")));
    // The vector file holds the drawing: the green line's colour is in it.
    QVERIFY(ReadFile(m_dir->path() + QStringLiteral("/view.SVG")).toLower().contains("#00fa00"));
    // Through the dialog: a name without an ending takes the chosen filter's.
    AnswerNextModal([this](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      QVERIFY(dialog);
      dialog->selectNameFilter(dialog->nameFilters().value(2));  // PDF
      dialog->selectFile(m_dir->path() + QStringLiteral("/chosen"));
      QMetaObject::invokeMethod(dialog, "accept");
    });
    app->OnCommand(res::ID_FILE_EXPORT_VIEW);
    QVERIFY(ReadFile(m_dir->path() + QStringLiteral("/chosen.pdf")).startsWith("%PDF"));
    // A file that cannot be written says why and writes nothing.
    QVERIFY(m_messages->messages.empty());
    QVERIFY(!tools->ExportViewTo(m_dir->path() + QStringLiteral("/no/such/folder/v.png")));
    QCOMPARE(m_messages->messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(m_messages->messages[0].text)
                .startsWith(QStringLiteral("Cannot export")));
    QVERIFY(!tools->ExportViewTo(m_dir->path() + QStringLiteral("/v.bmp")));
    QCOMPARE(m_messages->messages.size(), std::size_t{2});
  }

  void pageSetupChoosesTheLayout() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf")));
    QVERIFY(app);
    AnswerNextModal([](QWidget* w) {
      w->findChild<QRadioButton*>(QStringLiteral("atScale"))->setChecked(true);
      w->findChild<QDoubleSpinBox*>(QStringLiteral("scaleRatio"))->setValue(2.5);
      static_cast<QDialog*>(w)->accept();
    });
    app->OnCommand(res::ID_FILE_PAGE_SETUP);
    QCOMPARE(app->GetTools()->PrintOptions().layout, CPrintOptions::Layout::Scale);
    QCOMPARE(app->GetTools()->PrintOptions().ratio, 2.5);
    AnswerNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    app->OnCommand(res::ID_FILE_PAGE_SETUP);
    QCOMPARE(app->GetTools()->PrintOptions().ratio, 2.5);  // cancel keeps the choice
  }

  // Paper colours and no markers on a first start; the choice is kept in the settings,
  // and a value nobody wrote falls back to paper.
  void pageSetupColoursAndMarkersAreRemembered() {
    const QString path = Drawing(QStringLiteral("plan.dxf"), TinyDxf());
    {
      auto app = Open(path);
      QVERIFY(app);
      QCOMPARE(app->GetTools()->PrintOptions().colours, PaperColours::Paper);
      QVERIFY(!app->GetTools()->PrintOptions().markersAndAxes);
      AnswerNextModal([](QWidget* w) {
        auto* colours = w->findChild<QComboBox*>(QStringLiteral("colours"));
        QCOMPARE(colours->currentIndex(), 0);
        colours->setCurrentIndex(2);
        w->findChild<QCheckBox*>(QStringLiteral("markersAndAxes"))->setChecked(true);
        static_cast<QDialog*>(w)->accept();
      });
      app->OnCommand(res::ID_FILE_PAGE_SETUP);
      QCOMPARE(app->GetTools()->PrintOptions().colours, PaperColours::Screen);
      QVERIFY(app->GetTools()->PrintOptions().markersAndAxes);
      app->ExitInstance();
    }
    {
      auto app = Open(path);
      QCOMPARE(app->GetTools()->PrintOptions().colours, PaperColours::Screen);
      QVERIFY(app->GetTools()->PrintOptions().markersAndAxes);
      app->ExitInstance();
    }
    QSettings(m_settings->File(), QSettings::IniFormat)
        .setValue(QStringLiteral("Print/Colours"), QStringLiteral("sepia"));
    auto app = Open(path);
    QCOMPARE(app->GetTools()->PrintOptions().colours, PaperColours::Paper);
  }

  // Markers and axes print only when asked; the hover's white never prints.
  void printedPagesLeaveOutMarkersAndHover() {
    auto app = Open(Drawing(QStringLiteral("plan.dxf"), TinyDxf()));
    QVERIFY(app);
    CPrintOptions o;
    o.layout = CPrintOptions::Layout::FitToPage;
    o.colours = PaperColours::Screen;  // the screen's colours: yellow markers would show
    auto yellow = [&](const CPrintOptions& opts) {
      const QImage page = CViewPrinter(app->GetView(), opts).RenderPage(800, 600, 4.0);
      return CountPixels(page, qRgb(250, 250, 0));
    };
    QCOMPARE(yellow(o), 0);
    o.markersAndAxes = true;
    QVERIFY(yellow(o) > 0);
    // A hovered line prints in its layer's colour, never in the hover's white.
    // At 20 pixels a millimetre the hairline covers whole pixels: the line's own green.
    o.markersAndAxes = false;
    theDrawing.lines[0].hover = 1;
    theDrawing.circles[0].selected = 1;
    const QImage page = CViewPrinter(app->GetView(), o).RenderPage(2000, 1500, 20.0);
    theDrawing.lines[0].hover = 0;
    theDrawing.circles[0].selected = 0;
    QVERIFY(CountPixels(page, qRgb(0, 250, 0)) > 0);
    QCOMPARE(CountPixels(page, qRgb(255, 255, 255)), 0);
  }
};

QTEST_MAIN(TestShellTools)
#include "tools_test.moc"
