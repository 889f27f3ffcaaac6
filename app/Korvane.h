#pragma once
// The application and its About box. CKorvaneApp is the desktop side of the
// application core: it builds the main frame and the view, supplies the platform's
// services (message boxes, the settings store, the wait cursor, the caption and the
// recent-file menu), runs the start-up sequence and answers the commands.
#include <QDialog>
#include <QString>
#include <memory>
#include <string>

#include "app/QtMessageBox.h"
#include "app/Resource.h"
#include "framework/FrameHooks.h"
#include "framework/WinAppCore.h"

class CCommandLineInfo;
class CKorvaneView;
class CMainFrame;
class CQtProfileStore;
class CShellTools;
class CViewWidget;
class QFileDialog;
class QPrinter;
class QWidget;

// Dialog 100: icon 128, the version line, a copyright line and OK.
class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
  // Runs the box modally until OK, Esc or its close box.
  int DoModal();
};

class CKorvaneApp : public CWinAppCore, public CFrameHooks {
 public:
  CKorvaneApp();
  virtual ~CKorvaneApp();

  // Start-up, with the program's arguments (argv[0] the program). TRUE lets the
  // message loop run; FALSE ends the program (ExitCode() tells how).
  BOOL InitInstance(int argc, const char* const argv[]);
  // The message loop, until the main frame closes.
  int Run();
  // Writes the recent-file list back and takes the windows down.
  void ExitInstance();
  // 0, or 1 when the run's action failed (a file that did not open, a print that did
  // not happen, settings that could not be removed, a screenshot not written).
  int ExitCode() const { return m_nExitCode; }

  // Command 57664: the modal About box.
  void OnAbout();
  // Command 57601: the open dialog, then the open sequence for the chosen file.
  void OnFileOpen();
  // Every command of the menu, the accelerators and the toolbar.
  void OnCommand(res::Id command);
  // A file dropped on the window or chosen in the dialog.
  void OpenFromShell(const QString& path);

  // The open dialog: titled "Open", one filter labelled "All Files (*.*)" that lists
  // every file, names without a dot among them; only an existing file is accepted.
  static std::unique_ptr<QFileDialog> CreateOpenDialog(QWidget* parent);

  // Saves a picture of the main frame after the first paint, then quits (the hidden
  // --screenshot option).
  void SetScreenshotPath(const QString& path) { m_screenshotPath = path; }

  CMainFrame* GetMainWnd() const { return m_pMainWnd.get(); }
  CViewWidget* GetViewWidget() const { return m_pViewWidget; }
  CKorvaneView* GetView() const { return m_pView.get(); }
  CQtProfileStore* GetSettings() const { return m_pSettings.get(); }
  CShellTools* GetTools() const { return m_pTools.get(); }

  // CFrameHooks
  void ActivateFrame() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void OnCaptionChanged(const std::string& caption) override;
  void OnRecentFileListChanged() override;
  BOOL PrintFromCommandLine(const CCommandLineInfo& info) override;

 protected:
  // The printer of the "p" and "pt" command lines: the default printer, or the one
  // named. Null, with the reason in *error, when there is none.
  virtual std::unique_ptr<QPrinter> CreateCommandLinePrinter(const CCommandLineInfo& info,
                                                             QString* error);

 private:
  bool CreateMainFrame();
  void TakeScreenshot();

  std::unique_ptr<CQtProfileStore> m_pSettings;
  CQtMessageBox m_messageBox;
  bool m_bOwnMessageBox = false;
  std::unique_ptr<CKorvaneView> m_pView;
  std::unique_ptr<CMainFrame> m_pMainWnd;
  CViewWidget* m_pViewWidget = nullptr;   // owned by the frame
  std::unique_ptr<CShellTools> m_pTools;  // goes before the frame that holds its panels
  int m_nWaitCursor = 0;
  int m_nExitCode = 0;
  QString m_screenshotPath;
};
