#include "framework/SingleDocTemplate.h"

#include "framework/Document.h"
#include "framework/File.h"
#include "framework/FrameHooks.h"
#include "framework/MessageBox.h"
#include "framework/View.h"
#include "framework/WinAppCore.h"

namespace {
CFrameHooks& HooksOf(CWinAppCore* app) {
  static CFrameHooks none;
  return app ? app->GetFrameHooks() : none;
}

// Shows the wait cursor for as long as it lives, whatever way the load ends.
class CWaitCursor {
 public:
  explicit CWaitCursor(CFrameHooks& hooks) : m_hooks(hooks) { m_hooks.BeginWaitCursor(); }
  ~CWaitCursor() { m_hooks.EndWaitCursor(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  CFrameHooks& m_hooks;
};
}  // namespace

CSingleDocTemplate::CSingleDocTemplate(std::uint32_t nIDResource, const CRuntimeClass* pDocClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass) {}

CSingleDocTemplate::~CSingleDocTemplate() = default;

void CSingleDocTemplate::SetView(CView* pView) {
  if (m_pOnlyDoc && m_pView) m_pOnlyDoc->RemoveView(m_pView);
  m_pView = pView;
  if (m_pOnlyDoc && m_pView) m_pOnlyDoc->AddView(m_pView);
}

CDocument* CSingleDocTemplate::CreateDocumentIfNeeded(bool* created) {
  *created = false;
  if (m_pOnlyDoc) return m_pOnlyDoc.get();
  if (m_pDocClass == nullptr) return nullptr;
  m_pOnlyDoc.reset(m_pDocClass->CreateObject());
  if (!m_pOnlyDoc) return nullptr;
  *created = true;
  if (m_pView) m_pOnlyDoc->AddView(m_pView);
  return m_pOnlyDoc.get();
}

// A document made for a command that then failed is not kept: the first command of
// the program either succeeds or leaves no document behind.
void CSingleDocTemplate::DropNewDocument(bool created) {
  if (created) m_pOnlyDoc.reset();
}

void CSingleDocTemplate::TellCaptionChanged() {
  if (m_pApp) m_pApp->GetFrameHooks().OnCaptionChanged(m_pApp->GetFrameCaption());
}

BOOL CSingleDocTemplate::OpenNewDocument() {
  bool created = false;
  CDocument* doc = CreateDocumentIfNeeded(&created);
  if (doc == nullptr) {
    MessageBoxA(nullptr, "Failed to create empty document.",
                m_pApp ? m_pApp->GetAppName().c_str() : "", MB_ICONEXCLAMATION | MB_OK);
    return FALSE;
  }
  if (!doc->OnNewDocument()) {
    DropNewDocument(created);
    return FALSE;
  }
  doc->SetTitle("Untitled");
  TellCaptionChanged();
  doc->UpdateAllViews();
  return TRUE;
}

OpenResult CSingleDocTemplate::OpenDocumentFile(const std::string& path) {
  CFrameHooks& hooks = HooksOf(m_pApp);
  const std::string full = CFile::GetFullPath(path);
  const char* caption = m_pApp ? m_pApp->GetAppName().c_str() : "";

  // Paths are compared as text: the open document is not read again, even when the
  // file changed since.
  if (m_pOnlyDoc && !full.empty() && m_pOnlyDoc->GetPathName() == full) {
    hooks.ActivateFrame();
    return OpenResult::AlreadyOpen;
  }

  CFile file;
  std::string reason;
  if (!file.OpenForReading(full, &reason)) {
    const std::string text =
        "Cannot open the file \"" + (full.empty() ? path : full) + "\": " + reason + ".";
    MessageBoxA(nullptr, text.c_str(), caption, MB_ICONEXCLAMATION | MB_OK);
    return OpenResult::CannotOpen;
  }

  bool created = false;
  CDocument* doc = CreateDocumentIfNeeded(&created);
  if (doc == nullptr) {
    MessageBoxA(nullptr, "Failed to create empty document.", caption, MB_ICONEXCLAMATION | MB_OK);
    return OpenResult::CannotOpen;
  }

  // Every file reaches the document, an empty one too: the document decides by the
  // name whether it is a drawing (an empty drawing is still a drawing).
  BOOL accepted;
  {
    CWaitCursor wait(hooks);
    accepted = doc->OnOpenDocument(&file);
    file.Close();
  }
  if (!accepted) {
    // The refused name becomes neither title nor path nor recent entry: the window
    // keeps showing the previous drawing under its own name.
    DropNewDocument(created);
    return OpenResult::Refused;
  }

  doc->SetModifiedFlag(FALSE);
  doc->SetPathName(full);
  if (m_pApp) m_pApp->AddToRecentFileList(full);
  TellCaptionChanged();
  doc->UpdateAllViews();
  return OpenResult::Opened;
}
