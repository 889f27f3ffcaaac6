/*
 * Runs the file commands through the document template and keeps the recent-file list and settings
 * beside it. Control goes both ways: a command enters here, the template loads the document, and
 * on success it calls back AddToRecentFileList and GetFrameCaption. The template, store, hooks and
 * list can each be absent, so the methods test for them before use.
 */
#include "framework/WinAppCore.h"

#include <utility>

#include "framework/CommandLineInfo.h"
#include "framework/Document.h"
#include "framework/FrameHooks.h"
#include "framework/MessageBox.h"
#include "framework/ProfileStore.h"
#include "framework/RecentFileList.h"

CWinAppCore::CWinAppCore(std::string appName) : m_strAppName(std::move(appName)) {}

// Defined here because the header only forward-declares CRecentFileList, and unique_ptr needs the
// complete type to delete it.
CWinAppCore::~CWinAppCore() = default;

// The store and the hooks must be set beforehand: without a store nothing is read, and without
// hooks the change notice goes to the do-nothing object.
void CWinAppCore::LoadStdProfileSettings(int nMaxMRU) {
  m_pRecentFileList =
      std::make_unique<CRecentFileList>(kRecentFileSection, kRecentFileEntry, nMaxMRU, 30);
  if (m_pProfileStore) m_pRecentFileList->ReadList(*m_pProfileStore);
  GetFrameHooks().OnRecentFileListChanged();
}

void CWinAppCore::SaveStdProfileSettings() {
  // After the unregister command the settings stay removed.
  if (m_bUnregistered || !m_pProfileStore || !m_pRecentFileList) return;
  m_pRecentFileList->WriteList(*m_pProfileStore);
}

void CWinAppCore::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate) {
  m_pDocTemplate = std::move(pTemplate);
  // Without this back pointer the template would open files but report neither recent entries nor
  // caption changes.
  if (m_pDocTemplate) m_pDocTemplate->SetApp(this);
}

CDocument* CWinAppCore::GetDocument() const {
  return m_pDocTemplate ? m_pDocTemplate->GetDocument() : nullptr;
}

CFrameHooks& CWinAppCore::GetFrameHooks() const {
  // One shared do-nothing object stands in for missing hooks, so callers need no null test.
  static CFrameHooks none;
  return m_pFrameHooks ? *m_pFrameHooks : none;
}

BOOL CWinAppCore::OnFileNew() { return m_pDocTemplate ? m_pDocTemplate->OpenNewDocument() : FALSE; }

OpenResult CWinAppCore::OpenDocumentFile(const std::string& path) {
  if (!m_pDocTemplate) return OpenResult::CannotOpen;
  return m_pDocTemplate->OpenDocumentFile(path);
}

OpenResult CWinAppCore::OnOpenRecentFile(int nIndex) {
  if (!m_pRecentFileList || nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
    return OpenResult::CannotOpen;
  // Kept as a copy because a successful open calls AddToRecentFileList, which changes the list
  // before control returns here.
  const std::string path = (*m_pRecentFileList)[nIndex];
  OpenResult r = OpenDocumentFile(path);
  // CannotOpen and Refused both drop the entry. AlreadyOpen counts as success, and the template
  // then skips AddToRecentFileList, so the list stays as it was.
  if (!Succeeded(r)) {
    // A failed open changes nothing else, so the entry is still at nIndex.
    if (nIndex < m_pRecentFileList->GetCount() && (*m_pRecentFileList)[nIndex] == path) {
      m_pRecentFileList->Remove(nIndex);
      GetFrameHooks().OnRecentFileListChanged();
    }
  }
  return r;
}

BOOL CWinAppCore::OnFileSave() {
  CDocument* doc = GetDocument();
  return doc ? doc->OnSaveDocument(doc->GetPathName()) : FALSE;
}

void CWinAppCore::AddToRecentFileList(const std::string& path) {
  if (!m_pRecentFileList) return;
  m_pRecentFileList->Add(path);
  GetFrameHooks().OnRecentFileListChanged();
}

std::vector<std::string> CWinAppCore::GetRecentFileMenuItems() const {
  return m_pRecentFileList ? m_pRecentFileList->GetMenuItems() : std::vector<std::string>{};
}

std::string CWinAppCore::GetFrameCaption() const {
  CDocument* doc = GetDocument();
  if (doc == nullptr || doc->GetTitle().empty()) return m_strAppName;
  return doc->GetTitle() + " - " + m_strAppName;
}

BOOL CWinAppCore::ProcessShellCommand(const CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      return OnFileNew();
    case CCommandLineInfo::FileOpen: {
      const OpenResult r = OpenDocumentFile(info.m_strFileName);
      // A name the document turned away has had its message; the viewer then starts
      // empty, as it would have with the name shown, rather than vanishing.
      if (r == OpenResult::Refused) return OnFileNew();
      // FALSE is left for CannotOpen, which ends start-up.
      return Succeeded(r) ? TRUE : FALSE;
    }
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
      // Nothing is printed when the file does not open; either way the run ends here.
      if (Succeeded(OpenDocumentFile(info.m_strFileName)))
        GetFrameHooks().PrintFromCommandLine(info);
      return FALSE;
    case CCommandLineInfo::AppUnregister:
      Unregister();
      return FALSE;
  }
  return FALSE;
}

BOOL CWinAppCore::Unregister() {
  // Having no store counts as success, since there is nothing to remove.
  BOOL ok = m_pProfileStore ? m_pProfileStore->RemoveAllSettings() : TRUE;
  // Set even when the removal failed, so that SaveStdProfileSettings does not write the recent
  // files back at exit.
  m_bUnregistered = true;
  if (ok)
    MessageBoxA(nullptr,
                "System registry entries have been removed and the INI file (if any) was "
                "deleted.",
                m_strAppName.c_str(), MB_ICONINFORMATION | MB_OK);
  else
    MessageBoxA(nullptr, "Not all of the system registry entries (or INI file) were removed.",
                m_strAppName.c_str(), MB_ICONEXCLAMATION | MB_OK);
  return ok;
}
