// The application end to end on the offscreen platform: start-up, captions, the open
// sequence with its messages, the recent-file list in the settings, the About box, the
// open dialog, dropping files, the view's events through the widget, and printing.
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include "AppTestSupport.h"
#include "app/Korvane.h"
#include "app/MainFrm.h"
#include "app/QtMessageBox.h"
#include "app/QtProfileStore.h"
#include "app/ShellTools.h"
#include "app/ViewPrinter.h"
#include "app/ViewWidget.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/CommandLineInfo.h"
#include "view/KorvaneView.h"
#include "view/paper/PaperExport.h"

namespace {

// Runs the application's start-up on a made-up command line and hands the object back whatever the
// outcome, so a test can still ask for ExitCode() or the missing main window after a refusal. Pass
// started to learn what InitInstance returned.
std::unique_ptr<CKorvaneApp> Start(const QStringList& args, BOOL* started = nullptr) {
  auto app = std::make_unique<CKorvaneApp>();
  // The program's own name fills argv[0]; the test's arguments follow from index 1, as on a real
  // command line.
  std::vector<QByteArray> bytes{QByteArrayLiteral("skemlin")};
  for (const QString& a : args) bytes.push_back(QFile::encodeName(a));
  // argv borrows its pointers from bytes, so bytes has to stay alive and unchanged until
  // InitInstance has returned. After Start returns, the pointers are gone.
  std::vector<const char*> argv;
  for (const QByteArray& b : bytes) argv.push_back(b.constData());
  const BOOL ok = app->InitInstance(static_cast<int>(argv.size()), argv.data());
  if (started) *started = ok;
  return app;
}

// Reads the menu as a user would see it: hidden actions are left out, separators become "-", and
// the texts keep their "&" mnemonics, so expected strings must spell those out too.
QStringList MenuTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions())
    if (a->isVisible()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return texts;
}

// The classic entries of a menu in their order: the visible entries without those of
// the newer commands, and without the separators that only set those apart.
QStringList ClassicMenuTexts(QMenu* menu) {
  // An action is recognised by the command id in its data(). One that carries no data reads as 0
  // here.
  const QList<uint> newer = {res::ID_FILE_RELOAD, res::ID_FILE_EXPORT_VIEW, res::ID_FILE_PRINT,
                             res::ID_FILE_PRINT_PREVIEW, res::ID_FILE_PAGE_SETUP};
  QStringList texts;
  for (QAction* a : menu->actions()) {
    if (!a->isVisible() || newer.contains(a->data().toUInt())) continue;
    // Leaving out the newer commands makes separators meet, and a run of them counts as one. From
    // Open, Reload, -, Export, -, three print entries, -, Recent File, -, Exit this leaves Open,
    // -, Recent File, -, Exit. The isEmpty() test keeps back() off an empty list.
    if (a->isSeparator() && !texts.isEmpty() && texts.back() == QStringLiteral("-")) continue;
    texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  }
  return texts;
}

// Looks at the top-level widgets of the whole process, so dialogs count as well as main windows,
// and so would a window that some other object had left open.
bool AnyWindowVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return true;
  return false;
}

// Prints to a PDF file instead of a real printer.
class CPdfPrintingApp : public CKorvaneApp {
 public:
  // The path is fixed at construction, since InitInstance runs the print job itself and leaves no
  // later moment to choose one.
  explicit CPdfPrintingApp(QString pdf) : m_pdf(std::move(pdf)) {}

 protected:
  // Ignores both the command line's printer choice and the error string, and never returns null:
  // the print path under test runs, but finding a printer is not part of it. The caller owns the
  // result.
  std::unique_ptr<QPrinter> CreateCommandLinePrinter(const CCommandLineInfo&, QString*) override {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(m_pdf);
    return printer;
  }

 private:
  QString m_pdf;
};

// Counts page objects by their type entry in the raw bytes. The character after "Page" matters:
// without it the "/Type /Pages" node of the page tree would be counted too. This works as long as
// the page dictionaries stand uncompressed in the file.
int PdfPageCount(const QByteArray& pdf) {
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") +
                          pdf.count("/Type /Page>") + pdf.count("/Type/Page\n"));
}

}  // namespace

// Qt Test calls the private slots by itself and wraps init() and cleanup() around each test. Tests
// share no fixture objects, but they do share process-wide state such as theDrawing, g_scale and
// the message-box service, which is why both functions matter when a test is added.
class TestKorvaneApp : public QObject {
  Q_OBJECT

 private:
  // All three are rebuilt for each test. The settings folder and the drawings' folder are
  // separate, so a test can list m_dir and find nothing but the files it wrote there.
  std::unique_ptr<CTestSettings> m_settings;
  std::unique_ptr<CMessageRecorder> m_messages;
  std::unique_ptr<QTemporaryDir> m_dir;

  // The content is the same one line and one circle under any name, so tests that pass different
  // names show how the name alone is treated. Returns the full path.
  QString Drawing(const QString& name) { return WriteFile(m_dir->path(), name, TinyDxf()); }

 private slots:
  void init() {
    m_settings = std::make_unique<CTestSettings>();
    m_messages = std::make_unique<CMessageRecorder>();
    m_dir = std::make_unique<QTemporaryDir>();
    // The drawing is a global that outlives the application object, so what the last test loaded
    // would otherwise still be there.
    theDrawing.Reset();
  }
  void cleanup() {
    // Must come first: a check that fails leaves its test early, and an answer still waiting would
    // hold references to that test's locals.
    DropPendingAnswers();
    // Puts the earlier message-box service back. A test may have released the recorder already, in
    // which case this does nothing.
    m_messages.reset();
    m_settings.reset();
    m_dir.reset();
  }

  // Starts with no file on the command line, and checks the state of the window before and after
  // its first paint.
  void startsUntitledAndMaximised() {
    BOOL started = FALSE;
    auto app = Start({}, &started);
    QVERIFY(started);
    CMainFrame* frame = app->GetMainWnd();
    QVERIFY(frame && frame->isVisible());
    QVERIFY(frame->windowState() & Qt::WindowMaximized);
    QCOMPARE(frame->windowTitle(), QStringLiteral("Untitled - Skemlin"));
    QCOMPARE(frame->MessageText(), QStringLiteral("Ready"));
    QCOMPARE(ClassicMenuTexts(frame->RecentFileMenu()),
             (QStringList{"&Open...", "-", "Recent File", "-", "E&xit"}));
    // The newer entries: Reload after Open, the print entries before the recent files.
    QCOMPARE(
        MenuTexts(frame->RecentFileMenu()),
        (QStringList{"&Open...", "&Reload", "-", "&Export View...", "-", "&Print...",
                     "Print Pre&view...", "Page Set&up...", "-", "Recent File", "-", "E&xit"}));
    QVERIFY(m_messages->messages.empty());
    // The first paint comes with the window's first expose.
    QTRY_VERIFY(app->GetViewWidget()->PaintCount() >= 1);
    // Tested after the wait, because the wait runs the event loop that brings the first paint.
    QCOMPARE(theDrawing.fitted, BYTE{1});
  }

  void openTitlesLoadsAndListsTheFile() {
    const QString path = Drawing(QStringLiteral("tiny.dxf"));
    BOOL started = FALSE;
    auto app = Start({path}, &started);
    QVERIFY(started);
    QCOMPARE(app->GetMainWnd()->windowTitle(), QStringLiteral("tiny.dxf - Skemlin"));
    QCOMPARE(theDrawing.lineCount, 1);
    QCOMPARE(theDrawing.circleCount, 1);
    const QStringList items = ClassicMenuTexts(app->GetMainWnd()->RecentFileMenu());
    // Open, separator, the file, separator, Exit: the file's entry has taken the place of the
    // "Recent File" placeholder at index 2.
    QCOMPARE(items.size(), 5);
    QVERIFY(items[2].startsWith(QStringLiteral("&1 ")));
    QVERIFY(items[2].endsWith(QStringLiteral("tiny.dxf")));
    // The three characters taken off are the "&1 " prefix. What remains, the shown name, may have
    // at most 30 characters, so a long folder path has to be shortened while the file name at its
    // end survives.
    QVERIFY(items[2].size() - 3 <= 30);
  }

  void refusedFileShowsTheMessageAndKeepsTheDrawing() {
    auto app = Start({Drawing(QStringLiteral("tiny.dxf"))});
    // Kept from the first drawing, to show below that the refused load did not refit the view.
    const double scale = g_scale;
    // The file holds a valid drawing, so the refusal can only come from its name, which ends in
    // ".bak".
    app->OpenFromShell(Drawing(QStringLiteral("plan.dxf.bak")));
    QCOMPARE(m_messages->messages.size(), std::size_t{1});
    const RecordedMessage& m = m_messages->messages[0];
    QCOMPARE(m.text, std::string("This is not a DXF file!"));
    QCOMPARE(m.caption, std::string("File Type Error!"));
    QCOMPARE(m.type, UINT{0x10});
    // The box has no owner window, although the main window exists by now.
    QVERIFY(!m.owned);
    // Shown while the load runs, under its wait cursor, which is gone afterwards.
    QCOMPARE(m.cursor, int(Qt::WaitCursor));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(theDrawing.lineCount, 1);
    QCOMPARE(g_scale, scale);
    // The refused name does not become the window's title.
    QCOMPARE(app->GetMainWnd()->windowTitle(), QStringLiteral("tiny.dxf - Skemlin"));

    // An upper-case name is a drawing like any other.
    app->OpenFromShell(Drawing(QStringLiteral("PLAN.DXF")));
    // Still the one message from the refused file: this load added none.
    QCOMPARE(m_messages->messages.size(), std::size_t{1});
    QCOMPARE(app->GetMainWnd()->windowTitle(), QStringLiteral("PLAN.DXF - Skemlin"));
  }

  // Unlike a refused name, a missing file at start-up stops the program: InitInstance returns
  // false, the exit code is 1 and no frame is left behind.
  void fileThatCannotBeOpenedEndsStartUpWithoutAWindow() {
    const QString missing = m_dir->path() + QStringLiteral("/missing.dxf");
    // Preset to the opposite of the expected result, so the check below cannot pass on an
    // untouched value.
    BOOL started = TRUE;
    auto app = Start({missing}, &started);
    QVERIFY(!started);
    QCOMPARE(app->ExitCode(), 1);
    QVERIFY(app->GetMainWnd() == nullptr);
    QVERIFY(!AnyWindowVisible());
    QCOMPARE(m_messages->messages.size(), std::size_t{1});
    // The message has to name the file by the full path that was given.
    QVERIFY(QString::fromStdString(m_messages->messages[0].text).contains(missing));
  }

  // An untitled document holds nothing: New empties the drawing under its new title.
  void newDocumentEmptiesTheDrawingUnderUntitled() {
    auto app = Start({Drawing(QStringLiteral("tiny.dxf"))});
    QCOMPARE(theDrawing.lineCount, 1);
    app->OnCommand(res::ID_FILE_NEW);
    QCOMPARE(app->GetMainWnd()->windowTitle(), QStringLiteral("Untitled - Skemlin"));
    QCOMPARE(theDrawing.lineCount, 0);
  }

  // Sends the usual save, undo, clipboard and pane-switching keys, then compares everything they
  // might have touched: the file's bytes, the folder, the title, the messages and the number of
  // paints.
  void saveEditAndPaneKeysChangeNothing() {
    const QString path = Drawing(QStringLiteral("tiny.dxf"));
    const QByteArray before = ReadFile(path);
    auto app = Start({path});
    CMainFrame* frame = app->GetMainWnd();
    // The window has to be exposed and active before the paint count is read, or a paint that
    // belongs to start-up could arrive later and look like the work of a key.
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    const std::int64_t paints = app->GetViewWidget()->PaintCount();
    for (auto key :
         {QKeyCombination(Qt::CTRL, Qt::Key_S), QKeyCombination(Qt::CTRL, Qt::Key_Z),
          QKeyCombination(Qt::CTRL, Qt::Key_X), QKeyCombination(Qt::CTRL, Qt::Key_C),
          QKeyCombination(Qt::CTRL, Qt::Key_V), QKeyCombination(Qt::ALT, Qt::Key_Backspace),
          QKeyCombination(Qt::SHIFT, Qt::Key_Delete), QKeyCombination(Qt::CTRL, Qt::Key_Insert),
          QKeyCombination(Qt::SHIFT, Qt::Key_Insert), QKeyCombination(Qt::Key_F6),
          QKeyCombination(Qt::SHIFT, Qt::Key_F6)})
      QTest::keyClick(app->GetViewWidget(), key.key(), key.keyboardModifiers());
    QCOMPARE(ReadFile(path), before);
    // A save under another name, or a backup copy, would show up as a second file here.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"tiny.dxf"});
    QCOMPARE(frame->windowTitle(), QStringLiteral("tiny.dxf - Skemlin"));
    QVERIFY(m_messages->messages.empty());
    QCOMPARE(app->GetViewWidget()->PaintCount(), paints);
  }

  // Follows the list through four runs of the application: fill it, read it back and use it,
  // unregister, and start with an empty list. Each run sits in its own block, so one application
  // object is destroyed before the next starts.
  void recentListKeepsFourPersistsAndUnregisters() {
    QStringList paths;
    for (const char* n : {"a.dxf", "b.dxf", "c.dxf", "d.dxf", "e.dxf"})
      paths << Drawing(QString::fromLatin1(n));
    {
      auto app = Start({});
      // Five files go into a list of four. The newest comes first and the oldest drops out, which
      // leaves e, d, c, b and loses a.
      for (const QString& p : paths) app->OpenFromShell(p);
      const QStringList items = ClassicMenuTexts(app->GetMainWnd()->RecentFileMenu());
      QCOMPARE(items.size(), 8);  // Open, -, four entries, -, Exit
      const char* expect[] = {"e.dxf", "d.dxf", "c.dxf", "b.dxf"};
      for (int i = 0; i < 4; ++i) {
        // Files begin at index 2, after Open and a separator, while their mnemonics count from 1:
        // for i = 0, items[2] must start with "&1 " and end with "e.dxf".
        QVERIFY2(items[2 + i].startsWith(QStringLiteral("&%1 ").arg(i + 1)),
                 qPrintable(items[2 + i]));
        QVERIFY2(items[2 + i].endsWith(QLatin1String(expect[i])), qPrintable(items[2 + i]));
      }
      // Called by hand because the test never runs the application's own main loop to its end. The
      // settings file is looked for after this call.
      app->ExitInstance();
    }
    // Written at exit where the desktop keeps settings, under the classic names.
    QVERIFY(QFileInfo::exists(m_settings->File()));
    {
      QSettings s(m_settings->File(), QSettings::IniFormat);
      // The stored values are full paths, unlike the shortened menu texts. File1 is the newest,
      // paths[4] (e.dxf), and File4 the oldest kept, paths[1] (b.dxf).
      QCOMPARE(s.value(QStringLiteral("Recent File List/File1")).toString(), paths[4]);
      QCOMPARE(s.value(QStringLiteral("Recent File List/File4")).toString(), paths[1]);
      QVERIFY(!s.contains(QStringLiteral("Recent File List/File5")));
    }
    {
      auto app = Start({});
      const QStringList items = ClassicMenuTexts(app->GetMainWnd()->RecentFileMenu());
      QCOMPARE(items.size(), 8);
      QVERIFY(items[2].endsWith(QStringLiteral("e.dxf")));
      QVERIFY(items[5].endsWith(QStringLiteral("b.dxf")));
      // An entry opens its file again.
      app->OnCommand(res::ID_FILE_MRU_FILE1 + 3);
      // The fourth command id, the first one plus 3, belongs to the fourth entry, b.dxf.
      QCOMPARE(app->GetMainWnd()->windowTitle(), QStringLiteral("b.dxf - Skemlin"));
      app->ExitInstance();
    }
    {
      BOOL started = TRUE;
      auto app = Start({QStringLiteral("-Unregister")}, &started);
      // A false result means only that there is nothing to run. The exit code tells success from
      // failure: 0 here, 1 when settings stay behind.
      QVERIFY(!started);
      QCOMPARE(app->ExitCode(), 0);
      QVERIFY(!AnyWindowVisible());
      // The recorder has been listening since init(), so this also shows that the earlier runs
      // brought up no message.
      QCOMPARE(m_messages->messages.size(), std::size_t{1});
      QCOMPARE(m_messages->messages[0].text,
               std::string("System registry entries have been removed and the INI file (if "
                           "any) was deleted."));
      app->ExitInstance();
    }
    QVERIFY(!QFileInfo::exists(m_settings->File()));
    {
      auto app = Start({});
      QCOMPARE(ClassicMenuTexts(app->GetMainWnd()->RecentFileMenu()),
               (QStringList{"&Open...", "-", "Recent File", "-", "E&xit"}));
    }
  }

  void unregisterReportsSettingsThatStay() {
    // A folder where the settings file should be: nothing can clear or delete it.
    QVERIFY(QDir().mkpath(m_settings->File()));
    BOOL started = TRUE;
    // Another spelling of the same request: a slash in place of the dash, and a different word
    // from the one used in the recent-list test.
    auto app = Start({QStringLiteral("/unregserver")}, &started);
    QVERIFY(!started);
    QCOMPARE(app->ExitCode(), 1);
    QCOMPARE(m_messages->messages.size(), std::size_t{1});
    QCOMPARE(m_messages->messages.back().text,
             std::string("Not all of the system registry entries (or INI file) were removed."));
  }

  void aboutBoxEndsWithOkEscAndTheCloseBox() {
    auto app = Start({});
    // One round for each way to end the box: 0 clicks OK, 1 presses Esc, 2 closes the window.
    for (int how = 0; how < 3; ++how) {
      bool seen = false;
      // The answer has to be set up before the command, since OnCommand blocks in the box's own
      // event loop, and that loop is what fires the timer. The references stay valid because the
      // box ends before the locals do.
      AnswerNextModal([&](QWidget* w) {
        seen = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("About Skemlin"));
        auto* version = w->findChild<QLabel*>(QStringLiteral("aboutVersion"));
        QVERIFY(version);
        QCOMPARE(version->text(), QStringLiteral("Skemlin Version 1.0"));
        auto* copyright = w->findChild<QLabel*>(QStringLiteral("aboutCopyright"));
        QVERIFY(copyright && copyright->text().startsWith(QStringLiteral("Copyright")));
        auto* icon = w->findChild<QLabel*>(QStringLiteral("aboutIcon"));
        QVERIFY(icon && icon->pixmap().size() == QSize(32, 32));
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("IDOK"));
        QVERIFY(ok && ok->isDefault());
        if (how == 0) QTest::mouseClick(ok, Qt::LeftButton);
        if (how == 1) QTest::keyClick(w, Qt::Key_Escape);
        if (how == 2) w->close();
      });
      app->OnCommand(res::ID_APP_ABOUT);  // returns once the box has ended
      // Without this check a box that never opened would pass, as the checks inside the answer
      // would never have run.
      QVERIFY(seen);
      QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
  }

  void openDialogListsEveryFileUnderOneFilter() {
    // One ordinary drawing name, one with no dot before "dxf", one with no extension at all and
    // one of another type: a filter on "*.dxf" would let through just the first.
    for (const char* n : {"plandxf", "a.dxf", "noext", "notes.txt"})
      WriteFile(m_dir->path(), QString::fromLatin1(n), "0\nEOF\n");
    std::unique_ptr<QFileDialog> dialog = CKorvaneApp::CreateOpenDialog(nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Open"));
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->setDirectory(m_dir->path());
    dialog->show();
    // Reaches into the widgets of Qt's own file dialog by object name, so this depends on the
    // dialog not being the platform's native one.
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("All Files (*.*)"));
    auto* model = dialog->findChild<QFileSystemModel*>();
    QVERIFY(model);
    const QModelIndex root = model->index(m_dir->path());
    // QFileSystemModel reads folders in the background, so the rows appear some time after the
    // dialog is shown; a plain comparison could come too early.
    QTRY_COMPARE(model->rowCount(root), 4);
    QStringList names;
    for (int i = 0; i < model->rowCount(root); ++i) {
      const QModelIndex idx = model->index(i, 0, root);
      names << idx.data().toString();
      // The file dialog may list a filtered-out file greyed instead of hiding it, so being listed
      // is not enough: the entry must be enabled as well.
      QVERIFY(model->flags(idx) & Qt::ItemIsEnabled);
    }
    // Sorted so that the comparison does not depend on the order in which the model holds its
    // rows.
    names.sort();
    QCOMPARE(names, (QStringList{"a.dxf", "noext", "notes.txt", "plandxf"}));
  }

  void openCommandRunsTheDialogThenOpens() {
    // "plandxf" has no dot before its last three letters and is still taken as a drawing, whereas
    // "plan.dxf.bak" is refused.
    const QString path = Drawing(QStringLiteral("plandxf"));
    auto app = Start({});
    AnswerNextModal([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      QVERIFY(dialog);
      dialog->selectFile(path);
      // accept() is protected in QFileDialog, so it is called by name through the meta-object. The
      // dialog then closes with the selected file, as if Open had been pressed.
      QMetaObject::invokeMethod(dialog, "accept");
    });
    app->GetMainWnd()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app->GetMainWnd()));
    // Blocks until the dialog has ended, so the title can be checked straight after it. The key
    // goes to the view, but the shortcut belongs to the window, which therefore has to be active
    // first.
    QTest::keyClick(app->GetViewWidget(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(app->GetMainWnd()->windowTitle(), QStringLiteral("plandxf - Skemlin"));
    QCOMPARE(theDrawing.lineCount, 1);
  }

  void droppedFileOpens() {
    const QString path = Drawing(QStringLiteral("dropped.dxf"));
    auto app = Start({});
    CMainFrame* frame = app->GetMainWnd();
    // Both events point to this object rather than copying it, so it has to outlive them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    // A real drop follows only where the enter event was accepted, so the order of enter and drop
    // is the one the desktop would use.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    QCOMPARE(frame->windowTitle(), QStringLiteral("dropped.dxf - Skemlin"));
  }

  // One long session on a single view. Each step starts from the scale and offsets that the step
  // before it left, so changing or moving a step can upset the ones after it.
  void mouseEventsChangeTheViewAndRepaintAtOnce() {
    auto app = Start({Drawing(QStringLiteral("tiny.dxf"))});
    CViewWidget* view = app->GetViewWidget();
    QVERIFY(QTest::qWaitForWindowExposed(app->GetMainWnd()));
    QVERIFY(view->width() > 100 && view->height() > 100);
    QTest::mouseMove(view, QPoint(30, 30));
    QCOMPARE(theDrawing.fitted, BYTE{1});

    // A move renders once, before the event returns.
    std::int64_t paints = view->PaintCount();
    QTest::mouseMove(view, QPoint(40, 40));
    QCOMPARE(view->PaintCount(), paints + 1);

    // Pan: the drawing follows the pointer.
    const std::int32_t x0 = g_offsetX, y0 = g_offsetY;
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseMove(view, QPoint(45, 43));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(45, 43));
    // The pointer went from (40, 40) to (45, 43). Widget y grows downward while g_offsetY is
    // measured up from the bottom edge, so 3 pixels down lowers it by 3, and 5 to the right adds 5
    // to g_offsetX.
    QCOMPARE(g_offsetX, x0 + 5);
    QCOMPARE(g_offsetY, y0 - 3);

    // Wheel: one step of 1.1 toward the user shrinks the drawing.
    const double s0 = g_scale;
    paints = view->PaintCount();
    // An angle delta of 120 is one notch of a usual wheel, and the minus sign means toward the
    // user.
    QWheelEvent wheel(QPointF(60, 60), view->mapToGlobal(QPointF(60, 60)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    // A larger g_scale gives a smaller picture, so shrinking multiplies it by 1.1.
    QCOMPARE(g_scale, s0 * 1.1);
    QCOMPARE(view->PaintCount(), paints + 1);
    // A sideways scroll is no wheel turn.
    QWheelEvent sideways(QPointF(60, 60), view->mapToGlobal(QPointF(60, 60)), QPoint(),
                         QPoint(120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &sideways);
    // The scale is still one step from s0; a second step would have made it s0 * 1.21.
    QCOMPARE(g_scale, s0 * 1.1);

    // Double click fits again.
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(70, 70));
    // What the double click left is stored, then compared with a direct call of ZoomExtents():
    // both must end at the same scale and offsets.
    const double fitted = g_scale;
    const std::int32_t fx = g_offsetX, fy = g_offsetY;
    app->GetView()->ZoomExtents();
    QCOMPARE(g_scale, fitted);
    QCOMPARE(g_offsetX, fx);
    QCOMPARE(g_offsetY, fy);
    // A double click also involves the left button that starts a pan, and no pan may be left
    // running.
    QCOMPARE(app->GetView()->m_bPanning, BYTE{0});

    // Right drag zooms to the band.
    const double before = g_scale;
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(view, QPoint(60, 50));
    QVERIFY(app->GetView()->m_bBanding == 1);
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, QPoint(60, 50));
    // The band is 40 by 30 pixels in a view of more than 100 each way, so filling the view with it
    // enlarges the drawing and g_scale must fall.
    QVERIFY(g_scale < before);

    // A click on the line's first end selects it; Esc clears the selection.
    app->GetView()->ZoomExtents();
    // The line starts at the drawing's origin, so the offsets alone give its place on screen.
    // Subtracting from the height turns the upward offset into a widget y.
    const QPoint end(g_offsetX, view->height() - g_offsetY);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, end);
    QCOMPARE(theDrawing.lines[0].selected, BYTE{1});
    paints = view->PaintCount();
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(theDrawing.lines[0].selected, BYTE{0});
    QCOMPARE(view->PaintCount(), paints + 1);
  }

  void pointerGrabKeepsTheDragAcrossTheEdge() {
    auto app = Start({Drawing(QStringLiteral("tiny.dxf"))});
    CViewWidget* view = app->GetViewWidget();
    QVERIFY(QTest::qWaitForWindowExposed(app->GetMainWnd()));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The release lies 20 pixels beyond the top left corner. The pan has to end there too, or the
    // view would go on following the pointer with no button held.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    QCOMPARE(app->GetView()->m_bPanning, BYTE{0});
  }

  void windowShowsThePaintedImage() {
    auto app = Start({Drawing(QStringLiteral("tiny.dxf"))});
    CViewWidget* view = app->GetViewWidget();
    QVERIFY(QTest::qWaitForWindowExposed(app->GetMainWnd()));
    view->repaint();
    // Brought to a fixed 32-bit format, so the comparison of pixels does not depend on what format
    // the grab comes in.
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), view->Image().size());
    QCOMPARE(shown, view->Image());
    // Not all black: the drawing is there, and so are the yellow markers.
    bool yellow = false;
    for (int y = 0; y < shown.height() && !yellow; ++y)
      for (int x = 0; x < shown.width() && !yellow; ++x)
        yellow = shown.pixel(x, y) == qRgb(250, 250, 0);
    QVERIFY(yellow);
  }

  void printingPutsPathsOnOneWhitePage() {
    auto app = Start({Drawing(QStringLiteral("tiny.dxf"))});
    QVERIFY(QTest::qWaitForWindowExposed(app->GetMainWnd()));
    // Each colour choice: the page's ground, and ink where the drawing is.
    struct Case {
      // The background expected on the page for a colour choice: white for Paper and Black, black
      // for Screen.
      PaperColours colours;
      QRgb ground;
    };
    for (const Case& c : {Case{PaperColours::Paper, qRgb(255, 255, 255)},
                          Case{PaperColours::Black, qRgb(255, 255, 255)},
                          Case{PaperColours::Screen, qRgb(0, 0, 0)}}) {
      CPrintOptions o;
      o.layout = CPrintOptions::Layout::FitToPage;
      o.colours = c.colours;
      const QString pdf = m_dir->path() + QStringLiteral("/out.pdf");
      QPrinter p(QPrinter::HighResolution);
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      p.setPageSize(QPageSize(QPageSize::A4));
      // Printing has finished when Print() returns, so the file can be read at once. The next
      // round writes over the same path.
      QVERIFY(CViewPrinter(app->GetView(), o).Print(&p));
      const QByteArray bytes = ReadFile(pdf);
      QVERIFY(bytes.startsWith("%PDF"));
      QCOMPARE(PdfPageCount(bytes), 1);
      // Paths, not a picture of the window.
      QVERIFY(!bytes.contains("/Subtype /Image"));
      // At 50 dpi an A4 page is about 413 by 585 pixels, and the 30 pixels used below are 0.6 inch
      // or some 15 mm.
      const QImage page = RasterisePdf(pdf, 50);
      QVERIFY(!page.isNull());
      // Inside the margins: the ground all round, the drawing across the middle.
      QCOMPARE(page.pixel(page.width() / 2, 30), c.ground);
      QCOMPARE(page.pixel(page.width() / 2, page.height() - 30), c.ground);
      bool drawn = false;
      for (int x = 30; x < page.width() - 30 && !drawn; ++x)
        for (int y = 30; y < page.height() - 30 && !drawn; ++y)
          drawn = page.pixel(x, y) != c.ground;
      QVERIFY(drawn);
      if (c.colours == PaperColours::Black) {
        // Black only: no pixel of any hue.
        for (int y = 0; y < page.height(); ++y)
          for (int x = 0; x < page.width(); ++x) {
            const QRgb v = page.pixel(x, y);
            // Equal red, green and blue make a grey, so the softened edges of black lines pass
            // while any tint fails.
            QVERIFY(qRed(v) == qGreen(v) && qGreen(v) == qBlue(v));
          }
      }
    }
  }

  // Print to PDF and skemlin-cli's page of the same job on the same sheet: the drawing
  // lands in the same place, at the same size.
  void printToPdfMakesTheCommandLinesPage() {
    auto app = Start({Drawing(QStringLiteral("tiny.dxf"))});
    QVERIFY(QTest::qWaitForWindowExposed(app->GetMainWnd()));
    // The same view object feeds both routes, so a difference between the pages can only come from
    // the way they are made.
    auto* view = dynamic_cast<CKorvaneView*>(app->GetView());
    QVERIFY(view);
    for (CPrintOptions::Layout layout :
         {CPrintOptions::Layout::FitToPage, CPrintOptions::Layout::Scale}) {
      CPrintOptions o;
      o.layout = layout;
      o.ratio = 2.0;
      const QString printed = m_dir->path() + QStringLiteral("/printed.pdf");
      QPrinter p(QPrinter::HighResolution);
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(printed);
      p.setPageSize(QPageSize(QPageSize::A4));
      // The export below uses a default sheet choice, so the printer needs the default margins as
      // well; other margins would shift or resize the fitted drawing.
      SetDefaultPaperMargins(&p);
      QVERIFY(CViewPrinter(view, o).Print(&p));
      const QString written = m_dir->path() + QStringLiteral("/written.pdf");
      CPaperSheetChoice sheet;
      std::string error;
      QVERIFY2(ExportPaper(*view, sheet, PaperJobFor(o), written.toStdString(), ExportFormat::Pdf,
                           &error),
               error.c_str());
      // Grows a box around the pixels that are not white. A blank page gives an empty box.
      auto inkBox = [](const QImage& page) {
        QRect box;
        for (int y = 0; y < page.height(); ++y)
          for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
        return box;
      };
      // At 72 dpi one pixel is one point, so the tolerance of 1 used below is about a third of a
      // millimetre on paper.
      const QImage a = RasterisePdf(printed, 72), b = RasterisePdf(written, 72);
      // Qt rounds the sheet to whole points.
      QVERIFY(std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1);
      const QRect ba = inkBox(a), bb = inkBox(b);
      // Two blank pages would agree with each other, so there has to be ink before positions are
      // compared.
      QVERIFY(!ba.isEmpty());
      // Comparing all four edges covers position and size together: a shifted drawing moves
      // opposite edges alike, a scaled one moves them apart.
      for (int d : {ba.left() - bb.left(), ba.top() - bb.top(), ba.right() - bb.right(),
                    ba.bottom() - bb.bottom()})
        QVERIFY2(std::abs(d) <= 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(ba.width()).arg(bb.width())));
    }
  }

  void printKeyShowsThePrintDialog() {
    auto app = Start({Drawing(QStringLiteral("tiny.dxf"))});
    app->GetMainWnd()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app->GetMainWnd()));
    bool seen = false;
    AnswerNextModal([&](QWidget* w) {
      // Stays false when some other dialog opens. The reject that follows ends whichever dialog it
      // is, so the key click can return and nothing is printed.
      seen = qobject_cast<QPrintDialog*>(w) != nullptr;
      static_cast<QDialog*>(w)->reject();
    });
    QTest::keyClick(app->GetViewWidget(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(seen);
  }

  void printPreviewShowsOnePage() {
    auto app = Start({Drawing(QStringLiteral("tiny.dxf"))});
    // Starts at -1 so that a preview that never opened cannot be taken for one with no pages.
    int pages = -1;
    AnswerNextModal([&](QWidget* w) {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
      QVERIFY(preview);
      auto* widget = preview->findChild<QPrintPreviewWidget*>();
      QVERIFY(widget);
      pages = widget->pageCount();
      preview->close();
    });
    app->OnCommand(res::ID_FILE_PRINT_PREVIEW);
    QCOMPARE(pages, 1);
  }

  // The preview's page as it shows on screen: a white sheet with the drawing's ink on it
  // in every layout (it once showed the background through a blank sheet), and again
  // after the paper is turned in the preview.
  void printPreviewShowsTheDrawingInEveryLayout() {
    auto app = Start({Drawing(QStringLiteral("tiny.dxf"))});
    QVERIFY(QTest::qWaitForWindowExposed(app->GetMainWnd()));
    for (CPrintOptions::Layout layout :
         {CPrintOptions::Layout::AsWindow, CPrintOptions::Layout::FitToPage,
          CPrintOptions::Layout::Scale}) {
      CPrintOptions o;
      o.layout = layout;
      // The preview command takes no options of its own, so the layout has to be set on the tools
      // before the command runs.
      app->GetTools()->SetPrintOptions(o);
      std::vector<InkCount> seen;
      AnswerNextModal([&](QWidget* w) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
        auto* widget = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
        if (widget == nullptr) return;
        preview->resize(900, 900);
        // The first turn looks at the page as it opens, the second after switching to landscape,
        // so seen gets two entries for each layout.
        for (int turn = 0; turn < 2; ++turn) {
          if (turn == 1) widget->setLandscapeOrientation();
          widget->fitInView();
          widget->updatePreview();
          // Gives the event loop time to lay out and paint the refreshed preview before it is
          // grabbed.
          QTest::qWait(50);
          const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
          // The sheet: the box of the white pixels; its inner part holds the ink.
          QRect sheet;
          for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
              if (shown.pixel(x, y) == qRgb(255, 255, 255)) sheet |= QRect(x, y, 1, 1);
          // Cuts a tenth off each side, so the sheet's border and the grey around it are not
          // counted as ink. A sheet of 500 by 700 pixels leaves an inner part of 400 by 560.
          const QRect inner = sheet.adjusted(sheet.width() / 10, sheet.height() / 10,
                                             -sheet.width() / 10, -sheet.height() / 10);
          seen.push_back(CountInk(shown, inner));
          // From here on white is a percentage, while ink stays a pixel count: 200000 white pixels
          // of 224000 become 89. The lower bound of 1 avoids dividing by zero when no white was
          // found.
          seen.back().white = seen.back().white * 100 / std::max(1, inner.width() * inner.height());
        }
        preview->close();
      });
      app->OnCommand(res::ID_FILE_PRINT_PREVIEW);
      QCOMPARE(seen.size(), std::size_t{2});
      for (const InkCount& c : seen) {
        // More than 20 inked pixels show that the drawing is there; more than 80 percent white
        // shows that the sheet itself is not covered by the background.
        QVERIFY2(c.ink > 20, qPrintable(QString::number(c.ink)));
        QVERIFY2(c.white > 80, qPrintable(QString::number(c.white)));
      }
    }
  }

  void commandLinePrintsWithoutAWindow() {
    const QString pdf = m_dir->path() + QStringLiteral("/cmd.pdf");
    const QString path = Drawing(QStringLiteral("tiny.dxf"));
    auto app = std::make_unique<CPdfPrintingApp>(pdf);
    const QByteArray arg = QFile::encodeName(path);
    // Built by hand because Start() creates the plain application class. arg is a named local so
    // that its bytes outlive the call.
    const char* argv[] = {"skemlin", "/p", arg.constData()};
    // False again means there is no main loop to run: the page was printed inside InitInstance,
    // and the exit code of 0 reports success.
    QVERIFY(!app->InitInstance(3, argv));
    QCOMPARE(app->ExitCode(), 0);
    QVERIFY(!AnyWindowVisible());
    const QByteArray bytes = ReadFile(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(PdfPageCount(bytes), 1);
    // A page of paths with the drawing on it.
    QVERIFY(!bytes.contains("/Subtype /Image"));
    const QImage page = RasterisePdf(pdf, 50);
    QVERIFY(CountInk(page, page.rect()).ink > 20);
  }

  void commandLinePrintToAnUnknownPrinterFails() {
    const QString path = Drawing(QStringLiteral("tiny.dxf"));
    BOOL started = TRUE;
    // The switch is followed by the file, the printer, the driver and the port. Start() uses the
    // plain application class, so its own printer lookup runs here and has to fail.
    auto app = Start({QStringLiteral("-pt"), path, QStringLiteral("skemlin-no-such-printer"),
                      QStringLiteral("driver"), QStringLiteral("port")},
                     &started);
    QVERIFY(!started);
    QCOMPARE(app->ExitCode(), 1);
    QVERIFY(!AnyWindowVisible());
  }

  void commandLinePrintOfAMissingFilePrintsNothing() {
    const QString pdf = m_dir->path() + QStringLiteral("/none.pdf");
    auto app = std::make_unique<CPdfPrintingApp>(pdf);
    const QByteArray arg = QFile::encodeName(m_dir->path() + QStringLiteral("/missing.dxf"));
    // A dash introduces the switch here, a slash in the test that prints; both are accepted.
    const char* argv[] = {"skemlin", "-p", arg.constData()};
    QVERIFY(!app->InitInstance(3, argv));
    QCOMPARE(app->ExitCode(), 1);
    // The output file must not exist at all: the load has to fail before a page is begun.
    QVERIFY(!QFileInfo::exists(pdf));
  }

  void desktopMessageBoxIsAPlainStopBox() {
    // The recorder goes before the new service is installed, so installing and restoring stay
    // properly nested. Released later, its destructor would act on a service it did not install.
    m_messages.reset();  // the real service this time
    CQtMessageBox service;
    CMessageBoxService* previous = AfxSetMessageBoxService(&service);
    bool seen = false;
    AnswerNextModal([&](QWidget* w) {
      seen = true;
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      QCOMPARE(box->icon(), QMessageBox::Critical);
      QCOMPARE(box->windowTitle(), QStringLiteral("File Type Error!"));
      QCOMPARE(box->text(), QStringLiteral("This is not a DXF file!"));
      QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
      QVERIFY(box->parentWidget() == nullptr);
      box->button(QMessageBox::Ok)->click();
    });
    // The type is the same value that the refused file's message carries, so this shows how that
    // message looks on the desktop. The call returns after the answer has clicked OK.
    QCOMPARE(MessageBoxA(nullptr, "This is not a DXF file!", "File Type Error!", 0x10), IDOK);
    // service is a local, so it has to be taken out of use before the function ends and its
    // address goes stale.
    AfxSetMessageBoxService(previous);
    QVERIFY(seen);
  }
};

// Supplies main() with a QApplication and runs the slots. The .moc file has to be included after
// the class, because a Q_OBJECT class defined in a .cpp file gets its meta-object code from there.
QTEST_MAIN(TestKorvaneApp)
#include "app_test.moc"
