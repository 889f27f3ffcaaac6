// What the status bar says about a load, on the offscreen platform: a file that gives no
// drawing says why, the bounds a load ran into are named, no message of an earlier load
// stays, File > New empties the drawing and its panels, a reload of a file that is no
// drawing any more fails and keeps the drawing, a file that becomes readable is read
// again, and no message widens the window.
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "AppTestSupport.h"
#include "app/FileWatcher.h"
#include "app/Korvane.h"
#include "app/LayersDock.h"
#include "app/MainFrm.h"
#include "app/ShellTools.h"
#include "app/ViewWidget.h"
#include "drawing/Dxf.h"

namespace {

std::unique_ptr<CKorvaneApp> Start(const QStringList& args) {
  auto app = std::make_unique<CKorvaneApp>();
  std::vector<QByteArray> bytes{QByteArrayLiteral("skemlin")};
  for (const QString& a : args) bytes.push_back(QFile::encodeName(a));
  std::vector<const char*> argv;
  for (const QByteArray& b : bytes) argv.push_back(b.constData());
  if (!app->InitInstance(static_cast<int>(argv.size()), argv.data())) return nullptr;
  app->GetMainWnd()->resize(960, 600);
  return app;
}

const char* TwoLayers() {
  return "0\nSECTION\n2\nENTITIES\n"
         "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n100.0\n21\n50.0\n"
         "0\nCIRCLE\n8\npim\n10\n50.0\n20\n25.0\n40\n10.0\n"
         "0\nENDSEC\n0\nEOF\n";
}

}  // namespace

class TestLoadMessages : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<CTestSettings> m_settings;
  std::unique_ptr<CMessageRecorder> m_messages;
  std::unique_ptr<QTemporaryDir> m_dir;

  QString File(const QString& name, const QByteArray& content) {
    return WriteFile(m_dir->path(), name, content);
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

  // Each file opens as the open has always opened it (title, recent list, no box), and
  // the status bar says what the load found; a drawing with nothing to say shows
  // "Ready", whatever an earlier load said.
  void eachOpenSaysWhatItsFileGave() {
    auto app = Start({File(QStringLiteral("plan.dxf"), TwoLayers())});
    QVERIFY(app);
    CMainFrame* frame = app->GetMainWnd();
    app->OnCommand(res::ID_FILE_RELOAD);
    QVERIFY(frame->MessageText().startsWith(QStringLiteral("Reloaded plan.dxf")));
    struct Case {
      QString name;
      QByteArray content;
      QString want;
    } cases[] = {
        {QStringLiteral("solids.dxf"),
         "0\nSECTION\n2\nENTITIES\n0\nREGION\n8\n0\n0\n3DSOLID\n8\n0\n0\n3DSOLID\n8\n0\n"
         "0\nENDSEC\n0\nEOF\n",
         QStringLiteral("No 2-D entities in solids.dxf (1 REGION, 2 3DSOLID skipped)")},
        {QStringLiteral("letter.dxf"), "Dear reader,\nno drawing here.\n",
         QStringLiteral(
             "letter.dxf does not read as a DXF drawing (first line: \"Dear reader,\")")},
        {QStringLiteral("cut.dxf"), "0\nSECTION\n2\nENTITIES\n0\nREGION\n10\n1",
         QStringLiteral("No 2-D entities in cut.dxf (1 REGION skipped): the file ends at byte 34 "
                        "without its EOF marker")},
        {QStringLiteral("long.dxf"),
         "0\nTEXT\n8\nt\n10\n0\n20\n0\n40\n1\n1\n" + QByteArray(70000, 'x') + "\n0\nEOF\n",
         QStringLiteral("1 text cut at 65,536 bytes")},
        {QStringLiteral("again.dxf"), TwoLayers(), QStringLiteral("Ready")},
    };
    for (const Case& c : cases) {
      const QString path = File(c.name, c.content);
      app->OpenFromShell(path);
      QCOMPARE(frame->windowTitle(), c.name + QStringLiteral(" - Skemlin"));
      QCOMPARE(frame->MessageText(), c.want);
      QVERIFY(app->GetRecentFileMenuItems().front().find(c.name.toStdString()) !=
              std::string::npos);
    }
    QVERIFY(m_messages->messages.empty());
  }

  // New empties the drawing and the Layers panel, and the message of the load before
  // gives way.
  void newEmptiesTheDrawingAndItsPanels() {
    auto app = Start({File(QStringLiteral("plan.dxf"), TwoLayers())});
    QVERIFY(app);
    QTreeWidget* layers = app->GetTools()->LayersDock()->List();
    QCOMPARE(layers->topLevelItemCount(), 2);
    app->GetMainWnd()->ShowTransientMessage(QStringLiteral("Reloaded plan.dxf"));
    app->OnCommand(res::ID_FILE_NEW);
    QCOMPARE(app->GetMainWnd()->windowTitle(), QStringLiteral("Untitled - Skemlin"));
    QCOMPARE(theDrawing.lineCount + theDrawing.circleCount, 0);
    QCOMPARE(layers->topLevelItemCount(), 0);
    QCOMPARE(app->GetMainWnd()->MessageText(), QStringLiteral("Ready"));
    QVERIFY(!app->GetTools()->Watcher()->IsWatching());
  }

  // A reload of a file that random bytes or a text took the place of fails and keeps
  // the drawing; one of 3-D entities only is still a drawing, and reloads.
  void reloadOfAFileThatIsNoDrawingFailsAndKeepsTheDrawing() {
    const QString path = File(QStringLiteral("plan.dxf"), TwoLayers());
    auto app = Start({path});
    QVERIFY(app);
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    noise[0] = 'P';
    noise[1] = 'K';
    noise[2] = '\n';
    struct Case {
      QByteArray content;
      QString reason;
    } cases[] = {
        {noise, QStringLiteral("the file does not read as a DXF drawing (first line: \"PK\")")},
        {"Notes for the shop:\ncut at 10 mm\n",
         QStringLiteral("the file does not read as a DXF drawing (first line: \"Notes for the "
                        "shop:\")")},
    };
    for (const Case& c : cases) {
      File(QStringLiteral("plan.dxf"), c.content);
      app->OnCommand(res::ID_FILE_RELOAD);
      QCOMPARE(theDrawing.lineCount, 1);
      QCOMPARE(theDrawing.circleCount, 1);
      QCOMPARE(app->GetMainWnd()->MessageText(),
               QStringLiteral("Reload of plan.dxf failed: %1. The drawing on screen is the one "
                              "read before.")
                   .arg(c.reason));
    }
    File(QStringLiteral("plan.dxf"), "0\nSECTION\n2\nENTITIES\n0\nREGION\n0\nENDSEC\n0\nEOF\n");
    app->OnCommand(res::ID_FILE_RELOAD);
    QCOMPARE(theDrawing.lineCount, 0);
    QVERIFY2(app->GetMainWnd()->MessageText().startsWith(QStringLiteral(
                 "Reloaded plan.dxf and fitted it to the window. No 2-D entities in plan.dxf")),
             qPrintable(app->GetMainWnd()->MessageText()));
    QVERIFY(m_messages->messages.empty());
  }

  // A file that could not be read is read again once it can be, though its size and
  // time stay the same (only its permissions change).
  void aFileThatBecomesReadableSettlesAgain() {
    const QString path = File(QStringLiteral("plan.dxf"), TwoLayers());
    CFileWatcher watcher;
    watcher.SetSettleTime(30);
    bool readable = true;
    watcher.SetReadableProbeForTesting([&](const QString&) { return readable; });
    watcher.Watch(path);
    QSignalSpy settled(&watcher, &CFileWatcher::settled);
    const QFile::Permissions all = QFile::permissions(path);
    readable = false;
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    QTRY_COMPARE(settled.count(), 1);  // the shell tries, and says why it could not
    readable = true;
    QVERIFY(QFile::setPermissions(path, all));
    QTRY_COMPARE(settled.count(), 2);
    QTest::qWait(100);
    QCOMPARE(settled.count(), 2);  // and only once
  }

  // A message far wider than the window leaves the window as it is: the pane shows it
  // elided, the whole text in its tooltip, and MessageText() has it whole.
  void aLongMessageNeverWidensTheWindow() {
    auto app = Start({});
    QVERIFY(app);
    CMainFrame* frame = app->GetMainWnd();
    frame->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    const int width = frame->width();
    const QString text = QStringLiteral("Not all of the drawing is shown: ") +
                         QString(QStringLiteral("references cut, ")).repeated(40);
    frame->ShowTransientMessage(text);
    QApplication::processEvents();
    QTest::qWait(50);
    QCOMPARE(frame->width(), width);
    QCOMPARE(frame->MessageText(), text);
    auto* pane = frame->StatusBar()->findChild<QLabel*>(QStringLiteral("messagePane"));
    QVERIFY(pane);
    QVERIFY(pane->text().size() < text.size());
    QVERIFY(pane->text().endsWith(QChar(0x2026)));
    QCOMPARE(pane->toolTip(), text);
    QVERIFY(pane->width() <= frame->width());
    frame->SetMessageText(QString());
    QCOMPARE(pane->text(), QStringLiteral("Ready"));
    QCOMPARE(pane->toolTip(), QString());
  }
};

QTEST_MAIN(TestLoadMessages)
#include "loadmessages_test.moc"
