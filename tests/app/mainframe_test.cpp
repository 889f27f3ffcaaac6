// The main frame against its resource tables: menu, accelerators, toolbar, status bar.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "AppTestSupport.h"
#include "app/LockKeys.h"
#include "app/MainFrm.h"
#include "app/Resource.h"

// Builds a main frame with no application behind it, drives its menus, bars and keys, and checks
// both what the widgets show and which command ids come out. Tests that need a frame build their
// own through MakeFrame(), whose handler appends ids to m_commands, so a toggle the frame handles
// itself shows up as a list that did not grow. init() empties that list before each test and
// cleanup() takes back the lock key reader, the one piece of state that outlives a frame. Tests
// that measure positions, press keys or open popups show the frame first and wait until it is
// exposed.
class TestMainFrame : public QObject {
  Q_OBJECT

 private:
  // Gives null when OnCreate() reports anything but 0. The frame comes back sized but not shown,
  // which is enough for reading actions and texts; a test that needs layout, focus or popups shows
  // it itself.
  std::unique_ptr<CMainFrame> MakeFrame() {
    auto frame = std::make_unique<CMainFrame>();
    if (frame->OnCreate() != 0) return nullptr;
    // The handler captures this test object, so the frame has to go before the object does; a
    // local unique_ptr in each test sees to that. It is set after OnCreate(), so the list holds
    // what the test itself sets off.
    frame->SetCommandHandler([this](res::Id id) { m_commands.push_back(id); });
    frame->resize(800, 600);
    return frame;
  }
  // Ids in the order they were sent, never removed during a test. Tests look at the last one, at
  // the whole list, or at whether its size changed.
  std::vector<res::Id> m_commands;

 private slots:
  // One object serves all the test functions, and init() runs again for each data row too. Without
  // the clear, the second accelerator row would still hold the first row's id and its whole-list
  // comparison would fail.
  void init() { m_commands.clear(); }
  // The reader is static, so one installed by a test would feed made-up lock states to the next
  // frame. Done here and not at the end of that test, because a failed check returns early and
  // would skip it.
  void cleanup() { CLockKeys::SetReader({}); }

  // The classic entries of a popup, in order: without the newer commands' entries and
  // the separators that only set those apart.
  static QList<QAction*> Classic(QMenu* menu) {
    // Entries are recognised by command id, not by text. A new plain entry in a popup read through
    // Classic() has to be added here, or the counts in the tests below go up; a submenu need not
    // be, since those are dropped for having a menu.
    const QList<uint> newer = {
        res::ID_FILE_RELOAD,        res::ID_FILE_EXPORT_VIEW,   res::ID_FILE_PRINT,
        res::ID_FILE_PRINT_PREVIEW, res::ID_FILE_PAGE_SETUP,    res::ID_VIEW_TOOLS_TOOLBAR,
        res::ID_VIEW_LAYERS,        res::ID_VIEW_PROPERTIES,    res::ID_VIEW_NAVIGATION_TOOLBAR,
        res::ID_VIEW_ZOOM_IN,       res::ID_VIEW_ZOOM_OUT,      res::ID_VIEW_ZOOM_WINDOW,
        res::ID_VIEW_ZOOM_FIT,      res::ID_VIEW_ZOOM_PREVIOUS, res::ID_VIEW_ZOOM_NEXT,
        res::ID_VIEW_ZOOM_SELECTION, res::ID_VIEW_LINEWEIGHTS};
    // For View this keeps Toolbar, Status Bar and the separator before Layers; all that follows is
    // newer, a submenu or a repeated separator. The loop at the end then pops that last separator,
    // which leaves 2.
    QList<QAction*> out;
    for (QAction* a : menu->actions()) {
      // The id travels in the action's data. A separator without data reads as 0, which is not in
      // the list, so it goes on to the next test.
      if (newer.contains(a->data().toUInt()) || a->menu() != nullptr) continue;
      // A separator stays only after a kept entry. In File, the one after Reload is kept, those
      // after Export View and Page Setup are dropped as repeats, and the one after Recent File is
      // kept: Open, separator, Recent File, separator, Exit, which makes 5.
      if (a->isSeparator() && (out.isEmpty() || out.back()->isSeparator())) continue;
      out << a;
    }
    while (!out.isEmpty() && out.back()->isSeparator()) out.pop_back();
    return out;
  }
  // Writes a separator as "-", so one list comparison checks names, order and grouping together.
  // The texts keep their "&", so a moved mnemonic fails too.
  static QStringList Texts(const QList<QAction*>& actions) {
    QStringList t;
    for (QAction* a : actions) t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
  }

  // Goes by position in the filtered menus, so entries added around the classic ones do not
  // disturb it as long as Classic() knows them.
  void menuFollowsTheTable() {
    auto frame = MakeFrame();
    QVERIFY(frame);
    // The classic popups in their order; Edit (after File) and Tools
    // (before Help) are new.
    const QList<QAction*> popups = frame->menuBar()->actions();
    // The size is checked before any indexing: a failed QCOMPARE returns from the test, so
    // popups[4] is never read from a shorter list.
    QCOMPARE(popups.size(), 5);
    QCOMPARE(popups[0]->text(), QStringLiteral("&File"));
    QCOMPARE(popups[1]->text(), QStringLiteral("&Edit"));
    QCOMPARE(popups[2]->text(), QStringLiteral("&View"));
    QCOMPARE(popups[3]->text(), QStringLiteral("&Tools"));
    QCOMPARE(popups[4]->text(), QStringLiteral("&Help"));

    const QList<QAction*> file = Classic(popups[0]->menu());
    QCOMPARE(file.size(), 5);
    QCOMPARE(file[0]->text(), QStringLiteral("&Open..."));
    QCOMPARE(file[0]->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+O"));
    QVERIFY(file[1]->isSeparator());
    QCOMPARE(file[2]->text(), QStringLiteral("Recent File"));
    QVERIFY(!file[2]->isEnabled());  // the grayed place holder
    QVERIFY(file[3]->isSeparator());
    QCOMPARE(file[4]->text(), QStringLiteral("E&xit"));
    QVERIFY(file[4]->shortcut().isEmpty());

    const QList<QAction*> view = Classic(popups[2]->menu());
    QCOMPARE(view.size(), 2);
    QCOMPARE(view[0]->text(), QStringLiteral("&Toolbar"));
    QCOMPARE(view[1]->text(), QStringLiteral("&Status Bar"));
    QVERIFY(view[0]->isCheckable() && view[0]->isChecked());
    QVERIFY(view[1]->isCheckable() && view[1]->isChecked());
    // The classic View entries come first.
    QCOMPARE(popups[2]->menu()->actions()[0], view[0]);
    QCOMPARE(popups[2]->menu()->actions()[1], view[1]);

    // Read without the filter, so anything added to Help fails here.
    const QList<QAction*> help = popups[4]->menu()->actions();
    QCOMPARE(help.size(), 1);
    QCOMPARE(help[0]->text(), QStringLiteral("&About Skemlin..."));

    // Prompts of the string table.
    QCOMPARE(file[0]->statusTip(), QStringLiteral("Open an existing document"));
    QCOMPARE(file[4]->statusTip(),
             QStringLiteral("Quit the application; prompts to save documents"));
    QCOMPARE(view[0]->statusTip(), QStringLiteral("Show or hide the toolbar"));
    QCOMPARE(view[1]->statusTip(), QStringLiteral("Show or hide the status bar"));
    QCOMPARE(help[0]->statusTip(),
             QStringLiteral("Display program information, version number and copyright"));
  }

  // Compares the menus unfiltered, the counterpart of the test above: a new entry, a moved
  // separator or a changed mnemonic has to be entered here as well.
  void newerEntriesFollowTheClassicOnes() {
    auto frame = MakeFrame();
    const QList<QAction*> popups = frame->menuBar()->actions();
    QCOMPARE(
        Texts(popups[0]->menu()->actions()),
        (QStringList{"&Open...", "&Reload", "-", "&Export View...", "-", "&Print...",
                     "Print Pre&view...", "Page Set&up...", "-", "Recent File", "-", "E&xit"}));
    QCOMPARE(frame->Action(res::ID_FILE_RELOAD)->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(frame->Action(res::ID_FILE_PRINT)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QStringList view = Texts(popups[2]->menu()->actions());
    QCOMPARE(view, (QStringList{"&Toolbar", "&Status Bar", "T&ools Toolbar", "&Navigation Toolbar",
                                "-", "&Layers", "&Properties", "-", "&Markers", "&Style", "Line&weights", "-", "Zoom &In",
                                "Zoom &Out", "Zoom &Window", "&Fit", "Zoom &Previous", "Zoom &Next",
                                "Zoom to &Selection"}));
    QCOMPARE(Texts(popups[3]->menu()->actions()),
             (QStringList{"&Measure", "Measure &Radius", "Measure &Angle", "Measure Ar&ea",
                          "&Relative Coordinates", "&Snap"}));
    QCOMPARE(Texts(popups[1]->menu()->actions()),
             (QStringList{"&Find...", "Find &Next", "Find &Previous"}));
    QCOMPARE(frame->Action(res::ID_EDIT_FIND)->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    QCOMPARE(frame->Action(res::ID_EDIT_FIND_NEXT)->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(frame->Action(res::ID_EDIT_FIND_PREVIOUS)->shortcut(),
             QKeySequence(QStringLiteral("Shift+F3")));
    QCOMPARE(frame->Action(res::ID_TOOLS_MEASURE)->shortcut(), QKeySequence(Qt::Key_M));
    // Each newer entry says what it does in the message pane.
    for (res::Id id : {res::ID_FILE_RELOAD,         res::ID_FILE_EXPORT_VIEW,
                       res::ID_FILE_PRINT,          res::ID_FILE_PRINT_PREVIEW,
                       res::ID_FILE_PAGE_SETUP,     res::ID_VIEW_TOOLS_TOOLBAR,
                       res::ID_VIEW_LAYERS,         res::ID_VIEW_PROPERTIES,
                       res::ID_TOOLS_MEASURE,       res::ID_VIEW_NAVIGATION_TOOLBAR,
                       res::ID_VIEW_ZOOM_IN,        res::ID_VIEW_ZOOM_OUT,
                       res::ID_VIEW_ZOOM_WINDOW,    res::ID_VIEW_ZOOM_FIT,
                       res::ID_VIEW_ZOOM_PREVIOUS,  res::ID_VIEW_ZOOM_NEXT,
                       res::ID_VIEW_ZOOM_SELECTION, res::ID_EDIT_FIND,
                       res::ID_EDIT_FIND_NEXT,      res::ID_EDIT_FIND_PREVIOUS,
                       res::ID_VIEW_STYLE_WORKSHOP, res::ID_VIEW_STYLE_DRAWN,
                       res::ID_VIEW_LINEWEIGHTS})
      QVERIFY2(!frame->Action(id)->statusTip().isEmpty(), qPrintable(QString::number(id)));
  }

  // Checks the defaults first, since they hold only until the first trigger.
  void styleSubmenuHasTwoExclusiveChoicesAndLineweightsAreACheck() {
    auto frame = MakeFrame();
    QMenu* style = frame->findChild<QMenu*>(QStringLiteral("styleMenu"));
    QVERIFY(style);
    const QList<QAction*> items = style->actions();
    QCOMPARE(Texts(items), (QStringList{"&Workshop Colours", "As &Drawn"}));
    QVERIFY(items[0]->isChecked() && items[0]->isCheckable() && items[1]->isCheckable());
    QVERIFY(!items[0]->statusTip().isEmpty() && !items[1]->statusTip().isEmpty());
    // trigger() acts as a click does: it checks the item, the exclusive group clears the other
    // one, and the command goes out.
    items[1]->trigger();
    QVERIFY(items[1]->isChecked() && !items[0]->isChecked());
    QCOMPARE(m_commands.back(), res::ID_VIEW_STYLE_DRAWN);
    QAction* weights = frame->Action(res::ID_VIEW_LINEWEIGHTS);
    QVERIFY(weights && weights->isCheckable() && !weights->isChecked());  // off by default
    weights->trigger();
    QVERIFY(weights->isChecked());
    QCOMPARE(m_commands.back(), res::ID_VIEW_LINEWEIGHTS);
  }

  // Covers the choice itself on a hidden frame, then shows the frame for the prompts, which need
  // an open popup.
  void markersSubmenuHasThreeExclusiveChoices() {
    auto frame = MakeFrame();
    QMenu* markers = frame->MarkersMenu();
    QVERIFY(markers);
    const QList<QAction*> items = markers->actions();
    QCOMPARE(Texts(items), (QStringList{"&Always", "&Hovered and Selected", "&Never"}));
    const QStringList prompts = {
        QStringLiteral("Show a marker on every defining point"),
        QStringLiteral("Show markers only on hovered and selected entities"),
        QStringLiteral("Show no markers; picking still uses every defining point")};
    for (int i = 0; i < 3; ++i) {
      QVERIFY(items[i]->isCheckable());
      QCOMPARE(items[i]->statusTip(), prompts[i]);
    }
    QVERIFY(items[0]->isChecked());  // Always, until the application says otherwise
    items[1]->trigger();
    QVERIFY(items[1]->isChecked());
    QVERIFY(!items[0]->isChecked() && !items[2]->isChecked());
    QCOMPARE(m_commands.back(), res::ID_VIEW_MARKERS_SELECTED);
    items[2]->trigger();
    QVERIFY(items[2]->isChecked() && !items[1]->isChecked());
    QCOMPARE(m_commands.back(), res::ID_VIEW_MARKERS_NONE);
    // Highlighted, each entry's prompt shows in the message pane.
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    // popup() returns at once, where exec() would wait for the user and never reach the loop
    // below.
    markers->popup(frame->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(markers));
    for (int i = 0; i < 3; ++i) {
      // Making an entry active stands in for the pointer resting on it, and sends its status tip
      // on to the frame.
      markers->setActiveAction(items[i]);
      QCOMPARE(frame->MessageText(), prompts[i]);
    }
    // Closing the menu has to take the prompt back, or the pane would go on describing an entry
    // nobody is pointing at.
    markers->hide();
    QCOMPARE(frame->MessageText(), QStringLiteral("Ready"));
  }

  // The table pairs each id with its key in bar order, so one loop checks order, identity and
  // shortcut.
  void navigationToolbarHoldsTheZoomEntriesWithTheirKeys() {
    auto frame = MakeFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QToolBar* bar = frame->NavigationBar();
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(frame->toolBarArea(bar), Qt::TopToolBarArea);
    const std::pair<res::Id, const char*> entries[] = {
        {res::ID_VIEW_ZOOM_IN, "+"},       {res::ID_VIEW_ZOOM_OUT, "-"},
        {res::ID_VIEW_ZOOM_WINDOW, "W"},   {res::ID_VIEW_ZOOM_FIT, "Home"},
        {res::ID_VIEW_ZOOM_PREVIOUS, "P"}, {res::ID_VIEW_ZOOM_NEXT, "N"},
        {res::ID_VIEW_ZOOM_SELECTION, "S"}};
    QCOMPARE(bar->actions().size(), 7);
    for (int i = 0; i < 7; ++i) {
      QAction* a = frame->Action(entries[i].first);
      // The same QAction object as the menu's, not a copy, so enabling, checking or renaming it
      // shows in both places.
      QCOMPARE(bar->actions()[i], a);
      QCOMPARE(a->shortcut(), QKeySequence(QString::fromLatin1(entries[i].second)));
      // The keys act while the drawing has the keyboard, not over a panel.
      QCOMPARE(a->shortcutContext(), Qt::WidgetShortcut);
      QVERIFY(!a->icon().isNull());
    }
    // Nothing to go back to before a view is noted.
    QVERIFY(!frame->Action(res::ID_VIEW_ZOOM_PREVIOUS)->isEnabled());
    // A button sends its command; the toggle hides the bar and is the frame's own.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions()[0]));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_commands.back(), res::ID_VIEW_ZOOM_IN);
    // The size is noted after the button's own command. If it is the same after two toggles,
    // neither of them reached the handler.
    const std::size_t sent = m_commands.size();
    frame->Action(res::ID_VIEW_NAVIGATION_TOOLBAR)->trigger();
    // isHidden() tells whether the bar itself was hidden, and does not depend on the frame being
    // visible as isVisible() would.
    QVERIFY(bar->isHidden());
    QCOMPARE(m_commands.size(), sent);
    frame->Action(res::ID_VIEW_NAVIGATION_TOOLBAR)->trigger();
    QVERIFY(!bar->isHidden());
  }

  // Positions mean something only after layout, hence the wait for exposure before x and y are
  // compared.
  void toolsToolbarSitsBesideTheClassicOne() {
    auto frame = MakeFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QToolBar* tools = frame->ToolsBar();
    QCOMPARE(frame->toolBarArea(tools), Qt::TopToolBarArea);
    QCOMPARE(frame->ToolBar()->actions().size(), 2);  // the classic bar keeps its two
    QCOMPARE(tools->actions().size(), 1);
    QCOMPARE(tools->actions()[0], frame->Action(res::ID_TOOLS_MEASURE));
    // Beside it: the same row, to its right.
    QCOMPARE(tools->y(), frame->ToolBar()->y());
    QVERIFY(tools->x() > frame->ToolBar()->x());
    auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(tools->actions()[0]));
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Measure"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_commands.back(), res::ID_TOOLS_MEASURE);
    // Measure is a checkable action, so the click on its button both sends the command and leaves
    // it checked.
    QVERIFY(frame->Action(res::ID_TOOLS_MEASURE)->isChecked());
    // View > Tools Toolbar hides and shows it; the toggle is the frame's own.
    const std::size_t sent = m_commands.size();
    frame->Action(res::ID_VIEW_TOOLS_TOOLBAR)->trigger();
    QVERIFY(tools->isHidden());
    frame->Action(res::ID_VIEW_TOOLS_TOOLBAR)->trigger();
    QVERIFY(!tools->isHidden());
    QCOMPARE(m_commands.size(), sent);
  }

  void positionPaneSitsLeftOfTheLockPanes() {
    auto frame = MakeFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    auto* pane = frame->StatusBar()->findChild<QLabel*>(QStringLiteral("positionPane"));
    auto* cap = frame->StatusBar()->findChild<QLabel*>(QStringLiteral("CAP"));
    QVERIFY(pane && cap);
    // The right edge of the position pane may touch the left edge of CAP but not pass it.
    QVERIFY(pane->x() + pane->width() <= cap->x());
    QCOMPARE(frame->PositionText(), QString());
    frame->SetPositionText(QStringLiteral("x 1  y 2"));
    QCOMPARE(pane->text(), QStringLiteral("x 1  y 2"));
    // A message that gives way to Ready.
    frame->ShowTransientMessage(QStringLiteral("Reloaded"), 50);
    QCOMPARE(frame->MessageText(), QStringLiteral("Reloaded"));
    // The message lasts 50 ms, so this polls until the pane changes instead of checking once.
    QTRY_COMPARE(frame->MessageText(), QStringLiteral("Ready"));
  }

  void menuItemsSendTheirCommands() {
    auto frame = MakeFrame();
    frame->Action(res::ID_FILE_OPEN)->trigger();
    frame->Action(res::ID_APP_EXIT)->trigger();
    frame->Action(res::ID_APP_ABOUT)->trigger();
    // Plain numbers, so that a changed value behind a name in the resource header is caught, which
    // comparing names with names would miss.
    QCOMPARE(m_commands, (std::vector<res::Id>{57601, 57665, 57664}));
  }

  // Each row is a key, its modifiers and the id expected. Some commands have two chords: Ctrl+Z
  // and Alt+Backspace both give 57643, Ctrl+X and Shift+Delete both 57635.
  void acceleratorsReachTheirCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<uint>("command");
    // Kept as int because the columns are declared int; the test casts them back to Qt's types.
    const int C = Qt::ControlModifier, S = Qt::ShiftModifier, A = Qt::AltModifier;
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << C << 57600u;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << C << 57601u;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << C << 57603u;
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << C << 57607u;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << C << 57643u;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << C << 57635u;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << C << 57634u;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << C << 57637u;
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << A << 57643u;
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << S << 57635u;
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << C << 57634u;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << S << 57637u;
    QTest::newRow("F6") << int(Qt::Key_F6) << 0 << 57680u;
    QTest::newRow("Shift+F6") << int(Qt::Key_F6) << S << 57681u;
  }
  void acceleratorsReachTheirCommands() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(uint, command);
    auto frame = MakeFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    // Qt matches window shortcuts only in the active window.
    frame->activateWindow();
    QTest::keyClick(frame.get(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    // Compares the whole list, so a chord that fires twice or sets off a second command fails as
    // well.
    QCOMPARE(m_commands, std::vector<res::Id>{command});
  }

  void acceleratorTableHasFourteenEntriesInOrder() {
    // Checked first, so the loop below stays within the table.
    QCOMPARE(res::kAcceleratorCount, 14);
    const char* keys[] = {"Ctrl+N",   "Ctrl+O",    "Ctrl+S", "Ctrl+P",        "Ctrl+Z",
                          "Ctrl+X",   "Ctrl+C",    "Ctrl+V", "Alt+Backspace", "Shift+Del",
                          "Ctrl+Ins", "Shift+Ins", "F6",     "Shift+F6"};
    for (int i = 0; i < 14; ++i)
      QCOMPARE(QByteArray(res::kAccelerators[i].key.data(), res::kAccelerators[i].key.size()),
               QByteArray(keys[i]));
  }

  void toolbarButtonsTooltipsAndPrompts() {
    auto frame = MakeFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QToolBar* bar = frame->ToolBar();
    QCOMPARE(frame->toolBarArea(bar), Qt::TopToolBarArea);
    QVERIFY(bar->isMovable());
    QVERIFY(bar->isFloatable());
    QCOMPARE(bar->allowedAreas(), Qt::AllToolBarAreas);
    QCOMPARE(bar->iconSize(), QSize(16, 15));
    const QList<QAction*> actions = bar->actions();
    QCOMPARE(actions.size(), 2);
    // These three arrays run parallel to the bar's actions: index 0 is Open, 1 is About.
    const QString tips[2] = {QStringLiteral("Open"), QStringLiteral("About")};
    const QString prompts[2] = {
        QStringLiteral("Open an existing document"),
        QStringLiteral("Display program information, version number and copyright")};
    const res::Id ids[2] = {res::ID_FILE_OPEN, res::ID_APP_ABOUT};
    QCOMPARE(frame->MessageText(), QStringLiteral("Ready"));
    for (int i = 0; i < 2; ++i) {
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(actions[i]));
      QVERIFY(button);
      QVERIFY(button->autoRaise());  // flat
      QCOMPARE(button->toolTip(), tips[i]);
      QVERIFY(!actions[i]->icon().isNull());
      // The pointer comes to rest on the button, then leaves it.
      QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), button->mapToGlobal(QPointF(4, 4)));
      // Enter and Leave are sent straight to the button, so the result does not hang on where the
      // pointer happens to be.
      QApplication::sendEvent(button, &enter);
      QCOMPARE(frame->MessageText(), prompts[i]);
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(button, &leave);
      QCOMPARE(frame->MessageText(), QStringLiteral("Ready"));
      // A click sends the button's command.
      QTest::mouseClick(button, Qt::LeftButton);
      QCOMPARE(m_commands.back(), ids[i]);
    }
  }

  void openButtonShowsAFolderNotAPage() {
    // Without an icon theme (as here, offscreen) Open is our drawn folder: its middle is
    // the folder's yellow, where the old picture of a page was white.
    auto frame = MakeFrame();
    QAction* open = frame->ToolBar()->actions().at(0);
    // A theme's own picture may have other colours at these pixels, so the check makes sense only
    // for the built-in one.
    if (QIcon::hasThemeIcon(QStringLiteral("document-open")))
      QSKIP("the desktop's icon theme draws Open here");
    const QImage img = open->icon().pixmap(QSize(16, 15)).toImage();
    QCOMPARE(img.size(), QSize(16, 15));
    const QColor middle = img.pixelColor(7, 9);
    // Opaque, strong in red and weak in blue means yellow. White has blue at 255 and fails the
    // limit of 140.
    QVERIFY2(middle.alpha() == 255 && middle.red() > 200 && middle.blue() < 140,
             qPrintable(middle.name()));
    QCOMPARE(img.pixelColor(0, 0).alpha(), 0);  // the bar's face shows around it
  }

  // Qt passes a status tip from widget to parent only up to the enclosing window. Once the bar is
  // a window of its own, the tip would end there unless the frame picks it up from the bar.
  void promptsReachThePaneWhileTheToolbarFloats() {
    auto frame = MakeFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QToolBar* bar = frame->ToolBar();
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);  // floating, as when dragged off
    // Changing the window flags hides a widget, so it has to be shown again.
    bar->show();
    QWidget* button = bar->widgetForAction(bar->actions()[0]);
    QStatusTipEvent tip(QStringLiteral("Open an existing document"));
    QApplication::sendEvent(button, &tip);
    QCOMPARE(frame->MessageText(), QStringLiteral("Open an existing document"));
  }

  void highlightedMenuItemShowsItsPrompt() {
    auto frame = MakeFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QMenu* view = frame->menuBar()->actions()[2]->menu();
    view->popup(frame->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->setActiveAction(view->actions()[1]);
    QCOMPARE(frame->MessageText(), QStringLiteral("Show or hide the status bar"));
    view->hide();
    QCOMPARE(frame->MessageText(), QStringLiteral("Ready"));
  }

  // Moves the bar first, so that hiding and showing must bring it back where the user put it and
  // not at the top.
  void viewMenuTogglesTheBars() {
    auto frame = MakeFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QToolBar* bar = frame->ToolBar();
    // The user has moved the bar to the left edge.
    frame->addToolBar(Qt::LeftToolBarArea, bar);
    QAction* toolbar = frame->Action(res::ID_VIEW_TOOLBAR);
    toolbar->trigger();
    QVERIFY(bar->isHidden());
    QVERIFY(!toolbar->isChecked());
    toolbar->trigger();
    QVERIFY(!bar->isHidden());
    QVERIFY(toolbar->isChecked());
    QCOMPARE(frame->toolBarArea(bar), Qt::LeftToolBarArea);

    QAction* status = frame->Action(res::ID_VIEW_STATUS_BAR);
    status->trigger();
    QVERIFY(frame->StatusBar()->isHidden());
    QVERIFY(!status->isChecked());
    status->trigger();
    QVERIFY(!frame->StatusBar()->isHidden());
    QVERIFY(status->isChecked());
    // The toggles are the frame's own business.
    QVERIFY(m_commands.empty());
  }

  void lockPanesShowTheirTextWhileOn() {
    auto frame = MakeFrame();
    // Offscreen there is no keyboard state: every pane is blank.
    frame->UpdateIndicators();
    for (int pane = 1; pane <= 3; ++pane) QCOMPARE(frame->IndicatorText(pane), QString());
    // The values are caps, num and scroll in that order, so panes 1 and 3 fill and 2 stays blank.
    CLockKeys::SetReader([] { return CLockKeys::State{true, false, true}; });
    // The key press only makes the frame look again; what it shows comes from the reader. That is
    // why pressing Caps Lock can light SCRL.
    QTest::keyClick(frame.get(), Qt::Key_CapsLock);
    QCOMPARE(frame->IndicatorText(1), QStringLiteral("CAP"));
    QCOMPARE(frame->IndicatorText(2), QString());
    QCOMPARE(frame->IndicatorText(3), QStringLiteral("SCRL"));
    // The opposite state, so each pane is seen changing: two go blank and one fills.
    CLockKeys::SetReader([] { return CLockKeys::State{false, true, false}; });
    QTest::keyClick(frame.get(), Qt::Key_NumLock);
    QCOMPARE(frame->IndicatorText(1), QString());
    QCOMPARE(frame->IndicatorText(2), QStringLiteral("NUM"));
    QCOMPARE(frame->IndicatorText(3), QString());
    // Each pane is as wide as its text, shown or not.
    auto* cap = frame->StatusBar()->findChild<QLabel*>(QStringLiteral("CAP"));
    QVERIFY(cap);
    // CAP is blank at this point, so its width cannot come from the text it is showing.
    QVERIFY(cap->width() >= cap->fontMetrics().horizontalAdvance(QStringLiteral("CAP")));
  }

  void recentEntriesReplaceThePlaceHolder() {
    auto frame = MakeFrame();
    QMenu* file = frame->RecentFileMenu();
    // The labels arrive complete, number and mnemonic included, and the frame shows them as given.
    frame->SetRecentFiles({QStringLiteral("&1 /tmp/b.dxf"), QStringLiteral("&2 /tmp/a.dxf")});
    QList<QAction*> items = Classic(file);
    QCOMPARE(items.size(), 7);  // Open, sep, hidden place holder, two entries, sep, Exit
    QVERIFY(!items[2]->isVisible());
    QCOMPARE(items[3]->text(), QStringLiteral("&1 /tmp/b.dxf"));
    QCOMPARE(items[4]->text(), QStringLiteral("&2 /tmp/a.dxf"));
    QCOMPARE(items[3]->statusTip(), QStringLiteral("Open this document"));
    items[4]->trigger();
    // The second entry sends its own id, so the receiver can tell which file was chosen.
    QCOMPARE(m_commands.back(), res::Id{57617});
    // An empty list removes the entries and brings the place holder back. It was only hidden, so
    // it is still at index 2.
    frame->SetRecentFiles({});
    items = Classic(file);
    QCOMPARE(items.size(), 5);
    QVERIFY(items[2]->isVisible());
    QVERIFY(!items[2]->isEnabled());
  }

  void barsContextMenuOffersPrintPreview() {
    auto frame = MakeFrame();
    // The caller owns the menu createPopupMenu() returns, so it is held here to be deleted.
    std::unique_ptr<QMenu> menu(frame->createPopupMenu());
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    QVERIFY(texts.contains(QStringLiteral("Print Pre&view...")));
    // Triggers the frame's action, not the context menu's entry; the menu is checked by text
    // alone.
    frame->Action(res::ID_FILE_PRINT_PREVIEW)->trigger();
    QCOMPARE(m_commands.back(), res::Id{57609});
  }
};

// Makes the QApplication the widgets need and runs the slots in the order they are declared. The
// .moc include after it is needed because the Q_OBJECT class lives in a source file.
QTEST_MAIN(TestMainFrame)
#include "mainframe_test.moc"
