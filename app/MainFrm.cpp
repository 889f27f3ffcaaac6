/*
 * Assembles the top-level window from the resource tables, adds the later entries by hand, and
 * turns user input into command ids. MakeAction registers a QAction for an id in m_actions, and
 * menus, toolbars, accelerators and panels look it up there, so the menus must be built before
 * anything that calls Action. A triggered action goes through SendCommand to the installed
 * handler, except the bar and panel toggles, which work through Qt's toggled signal. Text for the
 * message pane, whether a status tip, load notice or timed message, ends in ShowMessage, where an
 * empty string stands for the idle text.
 */
#include "app/MainFrm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "app/AppIcons.h"
#include "app/ElidedLabel.h"
#include "app/LockKeys.h"
#include "app/StatusTipForwarder.h"

namespace {

// The length is passed explicitly, so the view need not end in a null character.
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

CMainFrame::CMainFrame() { setObjectName(QStringLiteral("CMainFrame")); }

CMainFrame::~CMainFrame() = default;

bool CMainFrame::PreCreateWindow() { return true; }

// The order of the steps matters: each one looks up actions or menus made by an earlier one. The
// first failing step ends the sequence with -1 and leaves the later parts unbuilt, so their
// pointers stay null.
int CMainFrame::OnCreate() {
  setWindowIcon(CAppIcons::Application());
  BuildMenu();
  BuildMoreMenus();
  // Runs after both menu builders so that a key joins the action its menu item already has. An id
  // still unknown here gets a textless action, and a later MakeAction for the same id would
  // replace it in m_actions.
  if (!BuildAccelerators()) {
    std::fputs("Failed to create accelerators\n", stderr);
    return -1;
  }
  if (!CreateToolBar()) {
    std::fputs("Failed to create toolbar\n", stderr);
    return -1;
  }
  if (!CreateStatusBar()) {
    std::fputs("Failed to create status bar\n", stderr);
    return -1;
  }
  // Docking: the toolbar may sit at any edge or float; it starts at the top.
  m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
  m_toolBar->setMovable(true);
  m_toolBar->setFloatable(true);
  // Added before CreateToolsBar and BuildNavigation add theirs; bars in one area line up in the
  // order they are added.
  addToolBar(Qt::TopToolBarArea, m_toolBar);
  if (!CreateToolsBar()) {
    std::fputs("Failed to create toolbar\n", stderr);
    return -1;
  }
  // Needs the View menu with its Tools toolbar item, which BuildMoreMenus made.
  BuildNavigation();
  BuildEditMenu();
  BuildSnapMenu();
  setAcceptDrops(true);
  // The lock panes follow every key of the application, whichever window has it.
  qApp->installEventFilter(this);
  return 0;
}

// Creates the action, takes its prompt and tooltip from the resources, and files it under its id.
// The frame is the parent and owns it. One id has one entry in m_actions: a second call with the
// same id replaces the first pointer there but leaves the first action alive.
QAction* CMainFrame::MakeAction(res::Id command, const QString& text) {
  auto* action = new QAction(text, this);
  const QString prompt = Q(res::Prompt(command));
  // Without a prompt or a tip of its own the action keeps Qt's defaults; for the tooltip that is
  // the action's text.
  if (!prompt.isEmpty()) action->setStatusTip(prompt);
  const QString tip = Q(res::ToolTip(command));
  if (!tip.isEmpty()) action->setToolTip(tip);
  // SetRecentFiles reads the id back from here when it drops an entry from m_actions.
  action->setData(command);
  // triggered fires when the user activates the action, not on setChecked, so code may set a check
  // mark without sending a command.
  connect(action, &QAction::triggered, this, [this, command] { SendCommand(command); });
  m_actions[command] = action;
  return action;
}

// Walks the menu table once, with popup as the menu being filled. Items and separators must stand
// between a Popup row and its EndPopup row, because popup is null outside such a pair and is used
// unchecked.
void CMainFrame::BuildMenu() {
  QMenu* popup = nullptr;
  for (int i = 0; i < res::kMenuCount; ++i) {
    const res::MenuEntry& e = res::kMenu[i];
    switch (e.kind) {
      case res::MenuKind::Popup:
        popup = menuBar()->addMenu(Q(e.text));
        // Closing the menu puts the idle text back in place of the last item's prompt.
        connect(popup, &QMenu::aboutToHide, this, [this] { ShowMessage(QString()); });
        // The menus are told apart by position alone: the first Popup row becomes the File menu
        // and the second the View menu. Reordering the table would send the later insertions to
        // the wrong menu.
        if (m_fileMenu == nullptr)
          m_fileMenu = popup;
        else if (m_viewMenu == nullptr)
          m_viewMenu = popup;
        break;
      case res::MenuKind::EndPopup:
        popup = nullptr;
        break;
      case res::MenuKind::Separator: {
        QAction* sep = popup->addSeparator();
        // The first separator after the place holder marks where the recent files end;
        // SetRecentFiles inserts in front of it.
        if (m_recentPlaceHolder != nullptr && m_recentEnd == nullptr) m_recentEnd = sep;
        break;
      }
      case res::MenuKind::Item: {
        // The text after the tab names the key; Qt shows the action's own shortcut
        // there, which the accelerator table sets.
        QString text = Q(e.text);
        // With no tab, indexOf gives -1, and left(-1) returns the whole text.
        text = text.left(text.indexOf(QLatin1Char('\t')));
        // The place holder is a plain action without a command: it is not in m_actions and
        // triggers nothing. The id belongs to the first recent file once SetRecentFiles creates
        // it.
        if (e.command == res::ID_FILE_MRU_FILE1) {
          m_recentPlaceHolder = popup->addAction(text);
          m_recentPlaceHolder->setEnabled(!e.grayed);
          break;
        }
        QAction* action = MakeAction(e.command, text);
        // Both bars start visible, so their items start checked. The bars do not exist yet; they
        // connect to these actions when they are created.
        if (e.command == res::ID_VIEW_TOOLBAR || e.command == res::ID_VIEW_STATUS_BAR) {
          action->setCheckable(true);
          action->setChecked(true);
        }
        popup->addAction(action);
        break;
      }
    }
  }
}

// Gives each command in the table its key. An empty key sequence fails the whole build, which
// makes OnCreate return -1.
bool CMainFrame::BuildAccelerators() {
  for (int i = 0; i < res::kAcceleratorCount; ++i) {
    const res::Accelerator& a = res::kAccelerators[i];
    const QKeySequence key(Q(a.key), QKeySequence::PortableText);
    if (key.isEmpty()) return false;
    QAction* action = Action(a.command);
    if (action == nullptr) {
      // A command without a menu item: an action of the frame that shows nowhere.
      action = MakeAction(a.command, QString());
      // A shortcut works only when its action belongs to a widget. This action sits in no menu, so
      // the frame itself has to carry it.
      addAction(action);
    }
    // The key is appended to those already there, so a command with two rows in the table answers
    // to both keys, and a shortcut set in BuildMoreMenus survives.
    QList<QKeySequence> keys = action->shortcuts();
    keys.append(key);
    action->setShortcuts(keys);
  }
  return true;
}

// Adds the entries that are not in the menu table. It relies on BuildMenu having set m_fileMenu
// and m_viewMenu, and finds its places by position in the menus as they stand at this moment.
void CMainFrame::BuildMoreMenus() {
  // File: reload after Open, then the print entries, all before the recent files, so
  // the classic entries keep their order and Exit stays last.
  QAction* recentStart = m_fileMenu->actions().value(1);  // the separator after Open
  QAction* reload = MakeAction(res::ID_FILE_RELOAD, tr("&Reload"));
  reload->setShortcut(QKeySequence(Qt::Key_F5));
  // Each insertion goes directly before the same separator, so the order of the calls is the order
  // in the menu: Reload, a separator, Export View, a separator, Print, Print Preview, Page Setup.
  m_fileMenu->insertAction(recentStart, reload);
  m_fileMenu->insertSeparator(recentStart);
  m_fileMenu->insertAction(recentStart,
                           MakeAction(res::ID_FILE_EXPORT_VIEW, tr("&Export View...")));
  m_fileMenu->insertSeparator(recentStart);
  m_fileMenu->insertAction(recentStart, MakeAction(res::ID_FILE_PRINT, tr("&Print...")));
  m_fileMenu->insertAction(recentStart,
                           MakeAction(res::ID_FILE_PRINT_PREVIEW, tr("Print Pre&view...")));
  m_fileMenu->insertAction(recentStart, MakeAction(res::ID_FILE_PAGE_SETUP, tr("Page Set&up...")));

  // View: after the two bars, the Tools toolbar, the panels and the markers' choice.
  QAction* tools = MakeAction(res::ID_VIEW_TOOLS_TOOLBAR, tr("T&ools Toolbar"));
  tools->setCheckable(true);
  tools->setChecked(true);
  m_viewMenu->addAction(tools);
  m_viewMenu->addSeparator();
  for (auto [id, text] : {std::pair{res::ID_VIEW_LAYERS, tr("&Layers")},
                          std::pair{res::ID_VIEW_PROPERTIES, tr("&Properties")}}) {
    // Left unchecked, because AddDock hides the panel when it docks it.
    QAction* a = MakeAction(id, text);
    a->setCheckable(true);
    m_viewMenu->addAction(a);
  }
  m_viewMenu->addSeparator();
  m_markersMenu = m_viewMenu->addMenu(tr("&Markers"));
  m_markersMenu->setObjectName(QStringLiteral("markersMenu"));
  connect(m_markersMenu, &QMenu::aboutToHide, this, [this] { ShowMessage(QString()); });
  auto* group = new QActionGroup(this);
  // Exclusive: checking one of the three unchecks the one before, so exactly one stays checked
  // after the default is set below.
  group->setExclusive(true);
  for (auto [id, text] : {std::pair{res::ID_VIEW_MARKERS_ALL, tr("&Always")},
                          std::pair{res::ID_VIEW_MARKERS_SELECTED, tr("&Hovered and Selected")},
                          std::pair{res::ID_VIEW_MARKERS_NONE, tr("&Never")}}) {
    QAction* a = MakeAction(id, text);
    a->setCheckable(true);
    group->addAction(a);
    m_markersMenu->addAction(a);
  }
  // Sets the mark only. setChecked does not emit triggered, so the command handler hears nothing
  // of this default.
  Action(res::ID_VIEW_MARKERS_ALL)->setChecked(true);
  // The style: the workshop colours or the file's own; lineweights as a check of their own.
  QMenu* styleMenu = m_viewMenu->addMenu(tr("&Style"));
  styleMenu->setObjectName(QStringLiteral("styleMenu"));
  connect(styleMenu, &QMenu::aboutToHide, this, [this] { ShowMessage(QString()); });
  auto* styles = new QActionGroup(this);
  styles->setExclusive(true);
  for (auto [id, text] : {std::pair{res::ID_VIEW_STYLE_WORKSHOP, tr("&Workshop Colours")},
                          std::pair{res::ID_VIEW_STYLE_DRAWN, tr("As &Drawn")}}) {
    QAction* a = MakeAction(id, text);
    a->setCheckable(true);
    styles->addAction(a);
    styleMenu->addAction(a);
  }
  Action(res::ID_VIEW_STYLE_WORKSHOP)->setChecked(true);
  QAction* weights = MakeAction(res::ID_VIEW_LINEWEIGHTS, tr("Line&weights"));
  weights->setCheckable(true);
  m_viewMenu->addAction(weights);

  // Tools, a menu of its own before Help.
  QAction* help = menuBar()->actions().value(2);
  m_toolsMenu = new QMenu(tr("&Tools"), this);
  m_toolsMenu->setObjectName(QStringLiteral("toolsMenu"));
  menuBar()->insertMenu(help, m_toolsMenu);
  connect(m_toolsMenu, &QMenu::aboutToHide, this, [this] { ShowMessage(QString()); });
  QAction* measure = MakeAction(res::ID_TOOLS_MEASURE, tr("&Measure"));
  measure->setCheckable(true);
  measure->setShortcut(QKeySequence(Qt::Key_M));
  measure->setIcon(CAppIcons::MeasureButton());
  m_toolsMenu->addAction(measure);
  // These share no action group, so Qt does not uncheck one when another is checked.
  for (auto [id, text] : {std::pair{res::ID_TOOLS_MEASURE_RADIUS, tr("Measure &Radius")},
                          std::pair{res::ID_TOOLS_MEASURE_ANGLE, tr("Measure &Angle")},
                          std::pair{res::ID_TOOLS_MEASURE_AREA, tr("Measure Ar&ea")}}) {
    QAction* a = MakeAction(id, text);
    a->setCheckable(true);
    m_toolsMenu->addAction(a);
  }
  QAction* relative = MakeAction(res::ID_TOOLS_RELATIVE, tr("&Relative Coordinates"));
  relative->setCheckable(true);
  m_toolsMenu->addAction(relative);
}

// Uses the Measure action and the toolbar toggle, both made in BuildMoreMenus, without testing
// them for null.
bool CMainFrame::CreateToolsBar() {
  // A second bar beside the classic one, which keeps its two buttons.
  m_toolsBar = new QToolBar(tr("Tools"), this);
  m_toolsBar->setObjectName(QStringLiteral("toolsBar"));
  m_toolsBar->setIconSize(QSize(res::kToolbarButtonWidth, res::kToolbarButtonHeight));
  m_toolsBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_toolsBar->setAllowedAreas(Qt::AllToolBarAreas);
  m_toolsBar->setMovable(true);
  m_toolsBar->setFloatable(true);
  m_toolsBar->addAction(Action(res::ID_TOOLS_MEASURE));
  m_toolsBar->installEventFilter(
      new CStatusTipForwarder(m_toolsBar, [this](const QString& tip) { ShowMessage(tip); }));
  addToolBar(Qt::TopToolBarArea, m_toolsBar);
  QAction* toggle = Action(res::ID_VIEW_TOOLS_TOOLBAR);
  // The item and the bar drive each other: toggling the item shows or hides the bar, and closing
  // the bar unchecks the item. The comparison below ends the round trip, since it calls setChecked
  // only when the two differ.
  connect(toggle, &QAction::toggled, m_toolsBar, &QToolBar::setVisible);
  connect(m_toolsBar, &QToolBar::visibilityChanged, toggle, [this, toggle](bool) {
    if (!m_toolsBar->isHidden() != toggle->isChecked()) toggle->setChecked(!m_toolsBar->isHidden());
  });
  return true;
}

// Call it after OnCreate, when the toggles exist. Each panel starts hidden with its item
// unchecked; both are set before the connections are made, so neither sets off the other. If the
// id has no action, the panel is still docked but stays hidden, with no item to open it.
void CMainFrame::AddDock(QDockWidget* dock, res::Id toggle) {
  dock->setAllowedAreas(Qt::AllDockWidgetAreas);
  addDockWidget(Qt::RightDockWidgetArea, dock);
  dock->hide();
  QAction* action = Action(toggle);
  if (action == nullptr) return;
  action->setChecked(false);
  connect(action, &QAction::toggled, dock, &QDockWidget::setVisible);
  connect(dock, &QDockWidget::visibilityChanged, action, [dock, action](bool) {
    // Tabbed panels report invisible while another tab is in front; the check mark
    // follows whether the panel is open at all.
    if (!dock->isHidden() != action->isChecked()) action->setChecked(!dock->isHidden());
  });
}

// Each button reuses the menu's action, so a change to its enabled state or icon reaches both. A
// button id without an action makes the creation fail.
bool CMainFrame::CreateToolBar() {
  m_toolBar = new QToolBar(QStringLiteral("Standard"), this);
  m_toolBar->setObjectName(QStringLiteral("toolbar"));
  m_toolBar->setIconSize(QSize(res::kToolbarButtonWidth, res::kToolbarButtonHeight));
  m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (int i = 0; i < res::kToolbarButtonCount; ++i) {
    QAction* action = Action(res::kToolbarButtons[i]);
    if (action == nullptr) return false;
    // Pictures are chosen by button position, not by command, so the order of kToolbarButtons must
    // match that of the pictures.
    action->setIcon(CAppIcons::ToolbarButton(i));
    m_toolBar->addAction(action);
  }
  m_toolBar->installEventFilter(
      new CStatusTipForwarder(m_toolBar, [this](const QString& tip) { ShowMessage(tip); }));
  QAction* toggle = Action(res::ID_VIEW_TOOLBAR);
  connect(toggle, &QAction::toggled, m_toolBar, &QToolBar::setVisible);
  connect(m_toolBar, &QToolBar::visibilityChanged, toggle, [this, toggle](bool) {
    // visibilityChanged also fires while the frame itself is hidden; the check mark
    // follows the bar's own state only.
    if (!m_toolBar->isHidden() != toggle->isChecked()) toggle->setChecked(!m_toolBar->isHidden());
  });
  return true;
}

// Lays out the message pane on the left and the permanent widgets on the right in the order they
// are added: progress, position, then the lock panes.
bool CMainFrame::CreateStatusBar() {
  m_statusBar = new QStatusBar(this);
  m_statusBar->setObjectName(QStringLiteral("statusbar"));
  m_messagePane = new CElidedLabel(m_statusBar);
  m_messagePane->setObjectName(QStringLiteral("messagePane"));
  // Stretch 1 gives the message pane the room the other widgets leave.
  m_statusBar->addWidget(m_messagePane, 1);
  m_progress = new QProgressBar(m_statusBar);
  m_progress->setObjectName(QStringLiteral("loadProgress"));
  m_progress->setRange(0, 100);
  m_progress->setFixedWidth(
      m_progress->fontMetrics().horizontalAdvance(QStringLiteral("0000000%")) + 40);
  m_progress->setFormat(tr("%p%"));
  // Hidden explicitly, so adding it to the bar does not show it. SetProgress takes the hidden
  // state to mean that no progress is on show.
  m_progress->hide();
  m_statusBar->addPermanentWidget(m_progress);
  // The pointer's position, left of the lock panes; wide enough that it does not jump.
  m_positionPane = new QLabel(m_statusBar);
  m_positionPane->setObjectName(QStringLiteral("positionPane"));
  m_positionPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_positionPane->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_positionPane->setMinimumWidth(m_positionPane->fontMetrics().horizontalAdvance(
                                      QStringLiteral("x -00000.000  y -00000.000 mm")) +
                                  12);
  m_statusBar->addPermanentWidget(m_positionPane);
  // Only created here; ShowTransientMessage connects and starts it for each message.
  m_messageTimer = new QTimer(this);
  m_messageTimer->setSingleShot(true);
  // Entry 0 of the table is skipped. Entries 1 to 3 go to array places 0 to 2, and the array has
  // three places, so kIndicatorCount must not exceed 4.
  for (int i = 1; i < res::kIndicatorCount; ++i) {
    auto* pane = new QLabel(m_statusBar);
    const QString text = Q(res::LoadString(res::kIndicators[i]));
    // The object name doubles as the store for the pane's text. SetIndicators copies it into the
    // label while the lock is on, so renaming the pane would change what it shows.
    pane->setObjectName(text);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    // As wide as its text, whether the text shows or not.
    pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(text) + 2 * pane->frameWidth() + 8);
    m_statusBar->addPermanentWidget(pane);
    m_indicatorPanes[static_cast<std::size_t>(i - 1)] = pane;
  }
  setStatusBar(m_statusBar);
  ShowMessage(QString());
  QAction* toggle = Action(res::ID_VIEW_STATUS_BAR);
  // One direction only: code that hides the status bar directly leaves the check mark as it was.
  // Use the action instead.
  connect(toggle, &QAction::toggled, m_statusBar, &QStatusBar::setVisible);
  UpdateIndicators();
  return true;
}

QAction* CMainFrame::Action(res::Id command) const {
  // find, unlike the index operator, adds no null entry for an unknown id.
  auto it = m_actions.find(command);
  return it == m_actions.end() ? nullptr : it->second;
}

// Calling this with a toggle's id does nothing at all, because those bars and panels follow the
// action's toggled signal. To switch one from code, trigger its action or set its check. A new bar
// or panel toggle must join the list, or its id goes to the handler.
void CMainFrame::SendCommand(res::Id command) {
  // The bar and panel toggles are the frame's own; the check state has already flipped.
  if (command == res::ID_VIEW_TOOLBAR || command == res::ID_VIEW_STATUS_BAR ||
      command == res::ID_VIEW_TOOLS_TOOLBAR || command == res::ID_VIEW_NAVIGATION_TOOLBAR ||
      command == res::ID_VIEW_LAYERS || command == res::ID_VIEW_PROPERTIES)
    return;
  // Calling an empty std::function throws, so a command sent before a handler is installed is
  // dropped here.
  if (m_onCommand) m_onCommand(command);
}

// Replaces all the recent entries. Texts beyond kRecentFileCount are ignored, and an empty list
// shows the place holder again.
void CMainFrame::SetRecentFiles(const QStringList& menuTexts) {
  for (QAction* a : m_recentActions) {
    m_fileMenu->removeAction(a);
    // The map entry goes before the action does; otherwise Action would hand out a pointer to a
    // deleted object.
    m_actions.erase(a->data().toUInt());
    // Deletion waits for the event loop, because this may run inside the triggered signal of one
    // of these very actions, when the user picks a recent file.
    a->deleteLater();
  }
  m_recentActions.clear();
  const int n = std::min<int>(static_cast<int>(menuTexts.size()), res::kRecentFileCount);
  m_recentPlaceHolder->setVisible(n == 0);
  for (int i = 0; i < n; ++i) {
    // Ids run on from the first one: three texts get ID_FILE_MRU_FILE1, the next id and the one
    // after. These ids must therefore be consecutive and used by no other command.
    const res::Id command = res::ID_FILE_MRU_FILE1 + static_cast<res::Id>(i);
    QAction* action = MakeAction(command, menuTexts[i]);
    m_fileMenu->insertAction(m_recentEnd, action);
    m_recentActions.append(action);
  }
}

void CMainFrame::SetIndicators(bool caps, bool num, bool scroll) {
  // This order must match entries 1 to 3 of the indicator table, which decided the order of the
  // panes.
  const bool on[3] = {caps, num, scroll};
  for (int i = 0; i < 3; ++i) {
    QLabel* pane = m_indicatorPanes[static_cast<std::size_t>(i)];
    if (pane == nullptr) continue;
    const QString text = on[i] ? pane->objectName() : QString();
    // Runs at every key event, so the label is touched only when its text really changes.
    if (pane->text() != text) pane->setText(text);
  }
}

void CMainFrame::UpdateIndicators() {
  const CLockKeys::State s = CLockKeys::Read();
  SetIndicators(s.caps, s.num, s.scroll);
}

QString CMainFrame::MessageText() const {
  return m_messagePane ? m_messagePane->FullText() : QString();
}

QString CMainFrame::IndicatorText(int pane) const {
  // Panes count from 1 here, as in the table, and from 0 in the array: pane 3 is place 2. Any
  // other number gives an empty string.
  if (pane < 1 || pane > 3) return QString();
  QLabel* label = m_indicatorPanes[static_cast<std::size_t>(pane - 1)];
  return label ? label->text() : QString();
}

void CMainFrame::SetPositionText(const QString& text) {
  if (m_positionPane && m_positionPane->text() != text) m_positionPane->setText(text);
}

QString CMainFrame::PositionText() const {
  return m_positionPane ? m_positionPane->text() : QString();
}

// Shows the text and restarts the one shared timer, so a newer message gets its full time. If one
// is shown at 0 ms and another at 4000 ms, both for 6000 ms, the second stays until 10000 ms and
// nothing happens at 6000 ms. The timer exists only after CreateStatusBar.
void CMainFrame::ShowTransientMessage(const QString& text, int milliseconds) {
  ShowMessage(text);
  // Drops the previous message's handler; without this the connections would pile up with every
  // call.
  m_messageTimer->disconnect();
  connect(m_messageTimer, &QTimer::timeout, this, [this, text] {
    // Only the message itself gives way; a prompt shown since stays.
    if (MessageText() == text) ShowMessage(QString());
  });
  m_messageTimer->start(milliseconds);
}

// Negative hides the bar, and other values are held to 0 .. 100, so 130 shows as 100. Does nothing
// before the status bar exists.
void CMainFrame::SetProgress(int percent) {
  if (m_progress == nullptr) return;
  if (percent < 0) {
    // Tested before hiding: a load too short to have shown its progress must not wipe whatever
    // message is there now.
    if (!m_progress->isHidden()) ShowMessage(QString());
    m_progress->hide();
    return;
  }
  m_progress->setValue(std::clamp(percent, 0, 100));
  // The notice is written only when the bar first appears, so later steps do not overwrite another
  // message. isHidden is the bar's own state; isVisible would also be false with the whole status
  // bar switched off.
  if (m_progress->isHidden()) {
    ShowMessage(tr("Loading the drawing... Esc cancels"));
    m_progress->show();
  }
}

// Since empty becomes the idle text, MessageText returns that text afterwards, not an empty
// string. Calls made before the status bar exists are ignored.
void CMainFrame::ShowMessage(const QString& text) {
  if (m_messagePane == nullptr) return;
  m_messagePane->SetFullText(text.isEmpty() ? Q(res::LoadString(res::AFX_IDS_IDLEMESSAGE)) : text);
}

bool CMainFrame::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::StatusTip:
      ShowMessage(static_cast<QStatusTipEvent*>(e)->tip());
      // Handled here and not passed on: QMainWindow would show the tip as the status bar's
      // temporary message, which covers the message pane. An empty tip, sent when the pointer
      // leaves an item, brings back the idle text.
      return true;
    case QEvent::WindowActivate:
      // A lock may have been switched while another application had the keyboard, and the key
      // filter saw nothing of it.
      UpdateIndicators();
      break;
    default:
      break;
  }
  return QMainWindow::event(e);
}

// Installed on the application, so it sees the events of every object, and one key press may pass
// more than once. It only watches; the result comes from the base class, so the key still reaches
// its target.
bool CMainFrame::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) UpdateIndicators();
  return QMainWindow::eventFilter(watched, e);
}

// Makes a new menu at each call, and the caller takes it over. The actions are the shared ones of
// the menu bar, so their check marks agree and the menu must not own them.
QMenu* CMainFrame::createPopupMenu() {
  auto* menu = new QMenu(this);
  menu->addAction(Action(res::ID_VIEW_TOOLBAR));
  menu->addAction(Action(res::ID_VIEW_STATUS_BAR));
  menu->addAction(Action(res::ID_VIEW_TOOLS_TOOLBAR));
  menu->addAction(Action(res::ID_VIEW_NAVIGATION_TOOLBAR));
  menu->addAction(Action(res::ID_VIEW_LAYERS));
  menu->addAction(Action(res::ID_VIEW_PROPERTIES));
  menu->addSeparator();
  menu->addAction(Action(res::ID_FILE_PRINT_PREVIEW));
  return menu;
}

// Only the first URL counts. A web link, or a list that starts with one, is not accepted, so Qt
// delivers no drop for it.
void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
  const QMimeData* data = e->mimeData();
  if (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile())
    e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* e) {
  const QList<QUrl> urls = e->mimeData()->urls();
  // Checked again, since this function reads the first URL itself and first() needs a list that is
  // not empty.
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  e->acceptProposedAction();
  // One document: the first file dropped is the one opened.
  if (m_onDrop) m_onDrop(urls.first().toLocalFile());
}
