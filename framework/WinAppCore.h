#pragma once
// The application core: the part of the desktop application that needs no window.
// It owns the document template (and through it the one document), the recent-file
// list and the settings names, and runs the file commands. The Qt shell supplies the
// message boxes (MessageBox.h), the frame hooks (FrameHooks.h) and the settings store
// (ProfileStore.h), shows the open dialog, and asks the core for the caption and the
// recent-file menu texts.
#include <memory>
#include <string>
#include <vector>

#include "framework/SingleDocTemplate.h"
#include "framework/Types.h"

class CCommandLineInfo;
class CDocument;
class CFrameHooks;
class CProfileStore;
class CRecentFileList;

class CWinAppCore {
 public:
  static constexpr const char* kRecentFileSection = "Recent File List";
  static constexpr const char* kRecentFileEntry = "File%d";

  explicit CWinAppCore(std::string appName = "Skemlin");
  ~CWinAppCore();
  CWinAppCore(const CWinAppCore&) = delete;
  CWinAppCore& operator=(const CWinAppCore&) = delete;

  const std::string& GetAppName() const { return m_strAppName; }

  // Settings live under this key, then the application name; the store holds them.
  void SetRegistryKey(const std::string& key) { m_strRegistryKey = key; }
  const std::string& GetRegistryKey() const { return m_strRegistryKey; }
  void SetProfileStore(CProfileStore* pStore) { m_pProfileStore = pStore; }
  CProfileStore* GetProfileStore() const { return m_pProfileStore; }
  // Makes the recent-file list of nMaxMRU entries and reads it from the store.
  void LoadStdProfileSettings(int nMaxMRU = 4);
  // Writes the recent-file list back (at exit).
  void SaveStdProfileSettings();

  void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate);
  CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
  CDocument* GetDocument() const;

  // Null: the do-nothing hooks. The caller keeps ownership.
  void SetFrameHooks(CFrameHooks* pHooks) { m_pFrameHooks = pHooks; }
  CFrameHooks& GetFrameHooks() const;

  // File commands.
  BOOL OnFileNew();
  OpenResult OpenDocumentFile(const std::string& path);
  // A recent-file entry (0 is the most recent). An entry whose file fails to open
  // leaves the list.
  OpenResult OnOpenRecentFile(int nIndex);
  // Ctrl+S. The viewer has no stored form: the save is turned away and the opened
  // file is never written. The shell may show the command disabled.
  BOOL OnFileSave();
  BOOL IsSaveEnabled() const { return FALSE; }

  void AddToRecentFileList(const std::string& path);
  const CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
  // "&1 name" .. for the File menu; empty while there is no entry.
  std::vector<std::string> GetRecentFileMenuItems() const;

  // The main window's caption: "Untitled - Skemlin", "plan.dxf - Skemlin".
  std::string GetFrameCaption() const;

  // The start-up action of the command line. FALSE when start-up must end: the
  // file could not be opened, or the action (print, unregister) is the whole run.
  BOOL ProcessShellCommand(const CCommandLineInfo& info);
  // Removes the application's settings and says how that went.
  BOOL Unregister();

 private:
  std::string m_strAppName;
  std::string m_strRegistryKey;
  CProfileStore* m_pProfileStore = nullptr;
  CFrameHooks* m_pFrameHooks = nullptr;
  std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  bool m_bUnregistered = false;
};
