// Edit > Find on the offscreen platform: texts, paragraph texts and a dimension's text
// found letter case aside, whole or in part; F3 and Shift+F3 walk the hits, each selected
// alone and zoomed to; hidden layers and a new load leave their texts out.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "AppTestSupport.h"
#include "app/FindDock.h"
#include "app/Korvane.h"
#include "app/MainFrm.h"
#include "app/PropertiesDock.h"
#include "app/ShellTools.h"
#include "app/ViewWidget.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "view/KorvaneView.h"
#include "view/Measure.h"

namespace {

// A TEXT "Bolt M8", an MTEXT "{\\C1;Hole} m8 deep", a TEXT with m8 on layer "hidden", a
// dimension whose block writes "80", and a line far off.
const char* FindDxf() {
  return "0\nSECTION\n"
         "2\nBLOCKS\n"
         "0\nBLOCK\n"
         "2\n*D1\n"
         "70\n1\n"
         "10\n0.0\n"
         "20\n0.0\n"
         "0\nLINE\n"
         "8\n0\n"
         "10\n0.0\n"
         "20\n-20.0\n"
         "11\n80.0\n"
         "21\n-20.0\n"
         "0\nMTEXT\n"
         "8\n0\n"
         "10\n40.0\n"
         "20\n-18.0\n"
         "40\n2.5\n"
         "1\n\\A1;80\n"
         "0\nENDBLK\n"
         "0\nENDSEC\n"
         "0\nSECTION\n"
         "2\nENTITIES\n"
         "0\nTEXT\n"
         "8\n0\n"
         "10\n0.0\n"
         "20\n0.0\n"
         "40\n5.0\n"
         "1\nBolt M8\n"
         "0\nMTEXT\n"
         "8\n0\n"
         "10\n0.0\n"
         "20\n40.0\n"
         "40\n5.0\n"
         "1\n{\\C1;Hole} m8 deep\n"
         "0\nTEXT\n"
         "8\nhidden\n"
         "10\n0.0\n"
         "20\n60.0\n"
         "40\n5.0\n"
         "1\nm8 on a hidden layer\n"
         "0\nDIMENSION\n"
         "8\n0\n"
         "2\n*D1\n"
         "10\n80.0\n"
         "20\n-20.0\n"
         "11\n40.0\n"
         "21\n-18.0\n"
         "70\n32\n"
         "0\nLINE\n"
         "8\n0\n"
         "10\n200.0\n"
         "20\n200.0\n"
         "11\n210.0\n"
         "21\n200.0\n"
         "0\nENDSEC\n"
         "0\nEOF\n";
}

QStringList Rows(QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

}  // namespace

class TestFind : public QObject {
  Q_OBJECT

  std::unique_ptr<CTestSettings> m_settings;
  std::unique_ptr<CMessageRecorder> m_messages;
  std::unique_ptr<QTemporaryDir> m_dir;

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

  void findListsTheHitsAndF3WalksThem() {
    auto app = Open(WriteFile(m_dir->path(), QStringLiteral("find.dxf"), FindDxf()));
    QVERIFY(app);
    CMainFrame* frame = app->GetMainWnd();
    CViewWidget* view = app->GetViewWidget();
    CFindDock* dock = app->GetTools()->FindDock();
    QCOMPARE(theDrawing.textCount, 4);
    app->GetView()->LayerVisibility().SetHidden("hidden", true);
    // F3 with nothing to find opens the panel; so does Ctrl+F, with the field ready.
    QTest::keyClick(view, Qt::Key_F3);
    QVERIFY(dock->isVisible());
    dock->hide();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(dock->isVisible());
    QVERIFY(dock->Field()->hasFocus());
    QTest::keyClicks(dock->Field(), QStringLiteral("m8"));
    QTest::keyClick(dock->Field(), Qt::Key_Return);
    QCOMPARE(Rows(dock->List()), (QStringList{"Bolt M8", "Hole m8 deep"}));
    // Return went to the first: selected alone, in the middle of the view.
    QCOMPARE(dock->Current(), 0);
    // The block's text comes first in the table (the file writes its blocks first).
    const int bolt = dock->Hits()[0].index, hole = dock->Hits()[1].index;
    QCOMPARE(theDrawing.texts[bolt].text, std::string("Bolt M8"));
    QCOMPARE(theDrawing.texts[bolt].selected, BYTE{1});
    QCOMPARE(theDrawing.texts[hole].selected, BYTE{0});
    QVERIFY(frame->MessageText().contains(QStringLiteral("1 of 2")));
    const CPoint at = DrawingToClient(CurrentMapping(view->height()), CDrawingPoint{5, 2.5});
    QVERIFY(qAbs(at.x - view->width() / 2) < view->width() / 4);
    QVERIFY(qAbs(at.y - view->height() / 2) < view->height() / 4);
    const double zoomed = g_scale;
    // F3 on, wrapping; Shift+F3 back. The keys work from the panel too.
    QTest::keyClick(dock->Field(), Qt::Key_F3);
    QCOMPARE(dock->Current(), 1);
    QCOMPARE(theDrawing.texts[bolt].selected, BYTE{0});
    QCOMPARE(theDrawing.texts[hole].selected, BYTE{1});
    const CPoint second = DrawingToClient(CurrentMapping(view->height()), CDrawingPoint{10, 37});
    QVERIFY(qAbs(second.x - view->width() / 2) < view->width() / 4);
    QVERIFY(qAbs(second.y - view->height() / 2) < view->height() / 4);
    QVERIFY(g_scale != zoomed || second.y != at.y);
    QTest::keyClick(view, Qt::Key_F3);
    QCOMPARE(dock->Current(), 0);
    QTest::keyClick(view, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(dock->Current(), 1);
    // Zoom Previous goes back through the hits' views.
    QVERIFY(view->History().HasPrevious());
    // A dimension is found by the text it draws.
    dock->Field()->setText(QStringLiteral("80"));
    QTest::keyClick(dock->Field(), Qt::Key_Return);
    QCOMPARE(Rows(dock->List()), QStringList{"80  (dimension)"});
    QCOMPARE(theDrawing.inserts[0].selected, BYTE{1});
    // The Properties list shows the text the dimension draws.
    frame->Action(res::ID_VIEW_PROPERTIES)->trigger();
    const QString props = app->GetTools()->PropertiesDock()->Text();
    QVERIFY2(props.contains(QStringLiteral("DIMENSION on layer 0")) &&
                 props.contains(QStringLiteral("text \"80\"")),
             qPrintable(props));
    // Whole text only: the entire text, letter case aside.
    struct Case {
      const char* needle;
      bool whole;
      int hits;
    } cases[] = {{"bolt m8", true, 1}, {"m8", true, 0}, {"DEEP", false, 1}, {"", false, 0}};
    for (const Case& c : cases) {
      dock->Field()->setText(QString::fromUtf8(c.needle));
      dock->WholeBox()->setChecked(c.whole);
      dock->Search(app->GetView()->LayerVisibility());
      QCOMPARE(static_cast<int>(dock->Hits().size()), c.hits);
    }
    dock->Field()->setText(QStringLiteral("nowhere"));
    QTest::keyClick(view, Qt::Key_F3);
    QVERIFY(frame->MessageText().contains(QStringLiteral("is not in any shown text")));
    // The hidden layer's text is found once the layer shows; a new load forgets the hits.
    app->GetView()->LayerVisibility().ShowAll();
    dock->WholeBox()->setChecked(false);
    dock->Field()->setText(QStringLiteral("m8"));
    dock->Search(app->GetView()->LayerVisibility());
    QCOMPARE(dock->Hits().size(), std::size_t{3});
    app->OpenFromShell(WriteFile(m_dir->path(), QStringLiteral("other.dxf"), TinyDxf()));
    QVERIFY(dock->Hits().empty());
    QCOMPARE(dock->List()->count(), 0);
  }
};

QTEST_MAIN(TestFind)
#include "find_test.moc"
