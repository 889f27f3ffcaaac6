#pragma once
// The single-document template: one document, created once through its run-time
// class and reused for every new and open command, and the view that shows it.
// It runs the framework's open sequence around the document's load.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/RuntimeClass.h"
#include "framework/Types.h"

class CDocument;
class CView;
class CWinAppCore;

// How an open command ended.
enum class OpenResult {
  Opened,       // loaded; the document has the new path and title
  AlreadyOpen,  // the path is the open document's: nothing loaded, window brought forward
  CannotOpen,   // the file could not be opened for reading: message shown, nothing changed
  Refused,      // the document turned the file away: its message shown, nothing changed
};
inline bool Succeeded(OpenResult r) {
  return r == OpenResult::Opened || r == OpenResult::AlreadyOpen;
}

class CSingleDocTemplate {
 public:
  CSingleDocTemplate(std::uint32_t nIDResource, const CRuntimeClass* pDocClass);
  ~CSingleDocTemplate();
  CSingleDocTemplate(const CSingleDocTemplate&) = delete;
  CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

  std::uint32_t GetResourceID() const { return m_nIDResource; }
  const CRuntimeClass* GetDocClass() const { return m_pDocClass; }
  CDocument* GetDocument() const { return m_pOnlyDoc.get(); }
  // The view is the shell's (it lives in the main window); the template only joins it
  // to the document, now or when the document is created.
  void SetView(CView* pView);
  CView* GetView() const { return m_pView; }
  void SetApp(CWinAppCore* pApp) { m_pApp = pApp; }

  // The new-document command: the document starts anew, titled "Untitled", and the
  // view repaints. The drawing and the zoom are not the document's and stay.
  BOOL OpenNewDocument();
  // The open command for path (see OpenResult).
  OpenResult OpenDocumentFile(const std::string& path);

 private:
  CDocument* CreateDocumentIfNeeded(bool* created);
  void DropNewDocument(bool created);
  void TellCaptionChanged();

  std::uint32_t m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  std::unique_ptr<CDocument> m_pOnlyDoc;
  CView* m_pView = nullptr;
  CWinAppCore* m_pApp = nullptr;
};
