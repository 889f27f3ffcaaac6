#pragma once
// The main frame: the one top-level window with menu 128, the accelerators, the
// docking toolbar and the status bar. It holds no drawing logic; every command it
// cannot answer itself (the View menu's bar toggles) goes to the command handler the
// application installs.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>

#include "app/Resource.h"

class QAction;
class QActionGroup;
class CElidedLabel;
class QDockWidget;
class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  CMainFrame();
  ~CMainFrame() override;

  // The window's creation parameters are the platform's defaults; kept as the hook the
  // frame has always had.
  bool PreCreateWindow();
  // Builds the menu, the accelerators, the toolbar and the status bar; 0 when they all
  // exist, -1 when the window must not be created.
  int OnCreate();

  // Receives every command id the frame does not handle itself.
  void SetCommandHandler(std::function<void(res::Id)> handler) { m_onCommand = std::move(handler); }
  // Receives the path of a file dropped on the window.
  void SetDropHandler(std::function<void(const QString&)> handler) {
    m_onDrop = std::move(handler);
  }

  // The recent-file entries' menu texts ("&1 name", '&' of a name doubled), most recent
  // first; empty puts back the grayed place holder.
  void SetRecentFiles(const QStringList& menuTexts);

  // Lock-key panes: each shows its text while its lock is on, blank otherwise.
  void SetIndicators(bool caps, bool num, bool scroll);
  // Reads the keyboard's lock state (where the platform tells it) into the panes.
  void UpdateIndicators();

  // The message pane's whole text ("Ready" while idle); a text longer than the pane
  // shows elided, whole in its tooltip.
  QString MessageText() const;
  QString IndicatorText(int pane) const;  // pane 1..3: CAP, NUM, SCRL

  QAction* Action(res::Id command) const;  // null for an id without an action
  QMenu* RecentFileMenu() const { return m_fileMenu; }
  QMenu* ViewMenu() const { return m_viewMenu; }
  QMenu* ToolsMenu() const { return m_toolsMenu; }
  QMenu* EditMenu() const { return m_editMenu; }
  QMenu* MarkersMenu() const { return m_markersMenu; }
  QToolBar* ToolBar() const { return m_toolBar; }
  QToolBar* ToolsBar() const { return m_toolsBar; }
  QToolBar* NavigationBar() const { return m_navigationBar; }
  QStatusBar* StatusBar() const { return m_statusBar; }

  // Docks a panel on the right and joins it to its View menu toggle: the item's check
  // mark follows the panel, and the item shows or hides it.
  void AddDock(QDockWidget* dock, res::Id toggle);

  // The pointer position pane, left of the lock panes (empty: nothing shown).
  void SetPositionText(const QString& text);
  QString PositionText() const;
  // The message pane's text until the next prompt (empty: "Ready").
  void SetMessageText(const QString& text) { ShowMessage(text); }
  // A message for the message pane that gives way to "Ready" after a few seconds.
  void ShowTransientMessage(const QString& text, int milliseconds = 6000);
  // The load's progress in the status bar: 0 .. 100, or -1 to take it away.
  void SetProgress(int percent);
  QProgressBar* ProgressBar() const { return m_progress; }

  // The bars' context menu: the two toggles and print preview.
  QMenu* createPopupMenu() override;

  // Sends a command as the menu, a key or a button would.
  void SendCommand(res::Id command);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  QAction* MakeAction(res::Id command, const QString& text);
  void BuildMenu();
  // The entries beyond the classic menu: after the classic ones, or in the Tools menu.
  void BuildMoreMenus();
  bool CreateToolsBar();
  // The View menu's zoom entries and the Navigation toolbar (app/NavigationBar.cpp).
  void BuildNavigation();
  // Edit, after File: Find and its next and previous hit (app/EditMenu.cpp).
  void BuildEditMenu();
  // Tools > Snap (app/SnapMenu.cpp).
  void BuildSnapMenu();
  bool BuildAccelerators();
  bool CreateToolBar();
  bool CreateStatusBar();
  void ShowMessage(const QString& text);

  // In this order, as the frame has always declared them.
  QStatusBar* m_statusBar = nullptr;
  QToolBar* m_toolBar = nullptr;

  CElidedLabel* m_messagePane = nullptr;  // elided to its room, never widening the window
  std::array<QLabel*, 3> m_indicatorPanes{};
  QMenu* m_fileMenu = nullptr;
  QMenu* m_viewMenu = nullptr;
  QMenu* m_toolsMenu = nullptr;
  QMenu* m_editMenu = nullptr;
  QMenu* m_markersMenu = nullptr;
  QToolBar* m_toolsBar = nullptr;
  QToolBar* m_navigationBar = nullptr;
  QLabel* m_positionPane = nullptr;
  QProgressBar* m_progress = nullptr;
  QTimer* m_messageTimer = nullptr;
  QAction* m_recentPlaceHolder = nullptr;
  QAction* m_recentEnd = nullptr;  // the separator after the recent-file entries
  std::map<res::Id, QAction*> m_actions;
  QList<QAction*> m_recentActions;
  std::function<void(res::Id)> m_onCommand;
  std::function<void(const QString&)> m_onDrop;
};
