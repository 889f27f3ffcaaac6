#include "app/Korvane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/AppIcons.h"
#include "app/LoadFeedback.h"
#include "app/MainFrm.h"
#include "app/QtProfileStore.h"
#include "app/ShellTools.h"
#include "app/ViewPrinter.h"
#include "app/ViewWidget.h"
#include "drawing/KorvaneDoc.h"
#include "framework/CommandLineInfo.h"
#include "framework/Document.h"
#include "framework/SingleDocTemplate.h"
#include "view/KorvaneView.h"

namespace {

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// File names are bytes; Qt's file-name encoding turns them into text and back.
std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString PathText(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }

}  // namespace

// ---------------------------------------------------------------------------------------
// The About box

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("CAboutDlg"));
  setWindowTitle(Q(res::kAboutCaption));
  setModal(true);
  // The box is laid out in dialog units of its font: a quarter of the average
  // character width across, an eighth of the line height down.
  const QFontMetrics fm(font());
  const double ux = fm.averageCharWidth() / 4.0;
  const double uy = fm.height() / 8.0;
  auto place = [&](QWidget* w, int x, int y, int cx, int cy) {
    w->setGeometry(qRound(x * ux), qRound(y * uy), qRound(cx * ux), qRound(cy * uy));
  };

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("aboutIcon"));
  icon->setPixmap(CAppIcons::Application32());
  icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place(icon, 11, 17, 20, 20);
  icon->resize(icon->size().expandedTo(QSize(32, 32)));

  auto* version = new QLabel(Q(res::kAboutVersionLine), this);
  version->setObjectName(QStringLiteral("aboutVersion"));
  version->setTextFormat(Qt::PlainText);  // no prefix, no markup
  place(version, 40, 10, 119, 8);

  auto* copyright = new QLabel(Q(res::kAboutCopyrightLine), this);
  copyright->setObjectName(QStringLiteral("aboutCopyright"));
  copyright->setTextFormat(Qt::PlainText);
  place(copyright, 40, 25, 160, 8);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("IDOK"));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  place(ok, 178, 7, 50, 14);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  setFixedSize(qRound(235 * ux), qRound(55 * uy));
  // Text wider than its place (a larger font) grows the box rather than being cut.
  const int need = version->x() + fm.horizontalAdvance(copyright->text()) + qRound(12 * ux);
  if (need > copyright->x() + copyright->width())
    copyright->resize(need - copyright->x(), copyright->height());
  ok->setFocus();
}

int CAboutDlg::DoModal() { return exec() == QDialog::Accepted ? 1 : 2; }

// ---------------------------------------------------------------------------------------
// The application

CKorvaneApp::CKorvaneApp() : CWinAppCore(std::string(res::LoadString(res::AFX_IDS_APP_TITLE))) {}

CKorvaneApp::~CKorvaneApp() { ExitInstance(); }

bool CKorvaneApp::CreateMainFrame() {
  m_pMainWnd = std::make_unique<CMainFrame>();
  if (!m_pMainWnd->PreCreateWindow() || m_pMainWnd->OnCreate() != 0) {
    m_pMainWnd.reset();
    return false;
  }
  m_pView = std::make_unique<CKorvaneView>();
  m_pViewWidget = new CViewWidget(m_pView.get(), m_pMainWnd.get());
  m_pMainWnd->setCentralWidget(m_pViewWidget);
  m_pViewWidget->setFocus();
  m_pMainWnd->SetCommandHandler([this](res::Id id) { OnCommand(id); });
  m_pMainWnd->SetDropHandler([this](const QString& path) { OpenFromShell(path); });
  GetDocTemplate()->SetView(m_pView.get());
  m_pTools = std::make_unique<CShellTools>(m_pMainWnd.get(), m_pViewWidget, m_pView.get(), this,
                                           CViewSettings(Q(res::kRegistryKey), Q(GetAppName())));
  // Every load shows its progress when it takes long, and Esc cancels it.
  CLoadFeedback* feedback = m_pTools->Feedback();
  CKorvaneDoc::SetProgressHook([feedback](std::int64_t done, std::int64_t total) {
    return feedback->OnProgress(done, total);
  });
  // A size to lay the hidden frame out with (the print command lines paint the view
  // without showing it); the frame is shown maximised.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    m_pMainWnd->setGeometry(avail.adjusted(avail.width() / 8, avail.height() / 8,
                                           -avail.width() / 8, -avail.height() / 8));
  }
  OnRecentFileListChanged();
  return true;
}

BOOL CKorvaneApp::InitInstance(int argc, const char* const argv[]) {
  m_nExitCode = 0;
  // The desktop hosts no ActiveX controls and draws every dialog in its own style, so
  // the first two steps of the classic start-up have nothing to do here.
  // On a platform with no screen (offscreen, minimal) nobody could answer a box: the
  // framework's messages then go to stderr instead.
  const QString platform = QGuiApplication::platformName();
  const bool headless =
      platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
  if (AfxGetMessageBoxService() == nullptr && !headless) {
    AfxSetMessageBoxService(&m_messageBox);
    m_bOwnMessageBox = true;
  }
  SetRegistryKey(std::string(res::kRegistryKey));
  m_pSettings = std::make_unique<CQtProfileStore>(Q(res::kRegistryKey), Q(GetAppName()));
  SetProfileStore(m_pSettings.get());
  SetFrameHooks(this);
  LoadStdProfileSettings(res::kRecentFileCount);

  AddDocTemplate(
      std::make_unique<CSingleDocTemplate>(res::IDR_MAINFRAME, &CKorvaneDoc::classCKorvaneDoc));

  CCommandLineInfo cmdInfo;
  cmdInfo.ParseCommandLine(argc, argv);

  // The frame, its bars and the view exist before the first command, hidden, so the
  // open sequence can title and repaint them; a failed start leaves no window behind.
  if (!CreateMainFrame()) {
    MessageBoxA(nullptr, "Failed to create empty document.", GetAppName().c_str(),
                MB_ICONEXCLAMATION | MB_OK);
    m_nExitCode = 1;
    return FALSE;
  }

  if (!ProcessShellCommand(cmdInfo)) {
    switch (cmdInfo.m_nShellCommand) {
      case CCommandLineInfo::FilePrint:
      case CCommandLineInfo::FilePrintTo:
        // A file that did not open printed nothing; a failed print has said why.
        if (GetDocument() == nullptr || GetDocument()->GetPathName().empty()) m_nExitCode = 1;
        break;
      case CCommandLineInfo::AppUnregister:
        m_nExitCode = QFileInfo::exists(m_pSettings->FileName()) ? 1 : 0;
        break;
      default:
        m_nExitCode = 1;
        break;
    }
    CKorvaneDoc::SetProgressHook({});
    m_pTools.reset();
    m_pMainWnd.reset();
    m_pViewWidget = nullptr;
    return FALSE;
  }

  if (!m_screenshotPath.isEmpty()) {
    // No window manager may be there to maximise the window: give it the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
      m_pMainWnd->setGeometry(screen->availableGeometry());
  }
  // The window asks to be mapped maximised; its first paint (and with it the fit) comes
  // with its first expose, at that size.
  m_pMainWnd->showMaximized();
  m_pViewWidget->setFocus();
  m_pViewWidget->repaint();
  if (!m_screenshotPath.isEmpty()) QTimer::singleShot(750, [this] { TakeScreenshot(); });
  return TRUE;
}

int CKorvaneApp::Run() {
  if (!m_pMainWnd) return m_nExitCode;
  const int code = QApplication::exec();
  return m_nExitCode != 0 ? m_nExitCode : code;
}

void CKorvaneApp::ExitInstance() {
  if (m_pMainWnd || m_pSettings) SaveStdProfileSettings();
  if (GetDocTemplate()) GetDocTemplate()->SetView(nullptr);
  if (m_pTools) CKorvaneDoc::SetProgressHook({});
  m_pTools.reset();
  m_pMainWnd.reset();
  m_pViewWidget = nullptr;
  m_pView.reset();
  SetFrameHooks(nullptr);
  SetProfileStore(nullptr);
  m_pSettings.reset();
  if (m_bOwnMessageBox && AfxGetMessageBoxService() == &m_messageBox)
    AfxSetMessageBoxService(nullptr);
  m_bOwnMessageBox = false;
  while (m_nWaitCursor > 0) EndWaitCursor();
}

void CKorvaneApp::TakeScreenshot() {
  if (m_pMainWnd) {
    const QPixmap shot = m_pMainWnd->grab();
    if (shot.isNull() || !shot.save(m_screenshotPath, "PNG")) {
      std::fprintf(stderr, "skemlin: cannot write the screenshot \"%s\"\n",
                   qPrintable(m_screenshotPath));
      m_nExitCode = 1;
    }
    m_pMainWnd->close();
  }
  QApplication::quit();
}

void CKorvaneApp::OnAbout() {
  CAboutDlg aboutDlg(m_pMainWnd.get());
  aboutDlg.DoModal();
}

std::unique_ptr<QFileDialog> CKorvaneApp::CreateOpenDialog(QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("Open"));
  dialog->setObjectName(QStringLiteral("openDialog"));
  // Qt's own dialog, so the filter reads the same on every desktop. Its patterns are
  // the last parenthesised group and its label the text before it: "(*)" matches every
  // name, dotless ones included, while the label keeps the classic "All Files (*.*)".
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  dialog->setNameFilter(QStringLiteral("All Files (*.*) (*)"));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  return dialog;
}

void CKorvaneApp::OnFileOpen() {
  std::unique_ptr<QFileDialog> dialog = CreateOpenDialog(m_pMainWnd.get());
  if (dialog->exec() != QDialog::Accepted) return;
  const QStringList files = dialog->selectedFiles();
  dialog.reset();
  if (!files.isEmpty()) OpenFromShell(files.first());
}

void CKorvaneApp::OpenFromShell(const QString& path) {
  if (path.isEmpty()) return;
  OpenDocumentFile(PathBytes(path));
}

void CKorvaneApp::OnCommand(res::Id command) {
  if (m_pTools && m_pTools->OnCommand(command)) return;
  switch (command) {
    case res::ID_FILE_NEW:
      OnFileNew();
      break;
    case res::ID_FILE_OPEN:
      OnFileOpen();
      break;
    case res::ID_FILE_SAVE:
      OnFileSave();  // turned away: the drawing is never written
      break;
    case res::ID_FILE_PRINT:
      CViewPrinter(m_pView.get()).PrintWithDialog(m_pMainWnd.get());
      break;
    case res::ID_FILE_PRINT_PREVIEW:
      CViewPrinter(m_pView.get()).Preview(m_pMainWnd.get());
      break;
    case res::ID_APP_ABOUT:
      OnAbout();
      break;
    case res::ID_APP_EXIT:
      if (m_pMainWnd) m_pMainWnd->close();
      break;
    default:
      if (command >= res::ID_FILE_MRU_FILE1 &&
          command < res::ID_FILE_MRU_FILE1 + static_cast<res::Id>(res::kRecentFileCount))
        OnOpenRecentFile(static_cast<int>(command - res::ID_FILE_MRU_FILE1));
      // The edit commands and the pane keys have nothing to act on.
      break;
  }
}

void CKorvaneApp::ActivateFrame() {
  if (!m_pMainWnd) return;
  m_pMainWnd->raise();
  m_pMainWnd->activateWindow();
}

void CKorvaneApp::BeginWaitCursor() {
  ++m_nWaitCursor;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The framework shows the wait cursor for exactly the load: its feedback goes with it.
  if (m_pTools) m_pTools->Feedback()->Begin();
}

void CKorvaneApp::EndWaitCursor() {
  if (m_nWaitCursor == 0) return;
  --m_nWaitCursor;
  if (m_pTools) m_pTools->Feedback()->End();
  QApplication::restoreOverrideCursor();
}

void CKorvaneApp::OnCaptionChanged(const std::string& caption) {
  if (!m_pMainWnd) return;
  // "[*]" is Qt's modified-mark place holder; a file name holding it shows as itself.
  QString title = PathText(caption);
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  m_pMainWnd->setWindowTitle(title);
  // Every load and every new document changes the caption: the panels follow the drawing.
  if (m_pTools) m_pTools->OnDocumentChanged();
}

void CKorvaneApp::OnRecentFileListChanged() {
  if (!m_pMainWnd) return;
  QStringList items;
  for (const std::string& item : GetRecentFileMenuItems()) items.append(PathText(item));
  m_pMainWnd->SetRecentFiles(items);
}

std::unique_ptr<QPrinter> CKorvaneApp::CreateCommandLinePrinter(const CCommandLineInfo& info,
                                                                QString* error) {
  QPrinterInfo printerInfo;
  if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
    const QString name = QString::fromStdString(info.m_strPrinterName);
    printerInfo = QPrinterInfo::printerInfo(name);
    if (printerInfo.isNull()) {
      *error = QStringLiteral("there is no printer named \"%1\"").arg(name);
      return nullptr;
    }
  } else {
    printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) {
      *error = QStringLiteral("no default printer is set up");
      return nullptr;
    }
  }
  return std::make_unique<QPrinter>(printerInfo, QPrinter::HighResolution);
}

BOOL CKorvaneApp::PrintFromCommandLine(const CCommandLineInfo& info) {
  QString error;
  std::unique_ptr<QPrinter> printer = CreateCommandLinePrinter(info, &error);
  bool ok = false;
  if (printer) {
    // The frame stays hidden; its layout gives the view the client size it paints.
    if (m_pMainWnd) {
      m_pMainWnd->ensurePolished();
      if (QLayout* l = m_pMainWnd->layout()) {
        l->invalidate();
        l->activate();
      }
    }
    ok = CViewPrinter(m_pView.get()).Print(printer.get());
    if (!ok) error = QStringLiteral("the printer did not take the page");
  }
  if (!ok) {
    std::fprintf(stderr, "skemlin: cannot print \"%s\": %s\n", info.m_strFileName.c_str(),
                 qPrintable(error));
    m_nExitCode = 1;
  }
  return ok ? TRUE : FALSE;
}
