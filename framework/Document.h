#pragma once
// The framework's document: a title, the path of the file it was loaded from, a
// modified flag and the views that show it. A derived document loads itself in
// Serialize; the framework opens the file and runs the sequence around it.
#include <string>
#include <vector>

#include "framework/RuntimeClass.h"
#include "framework/Types.h"

class CArchive;
class CFile;
class CView;

class CDocument {
 public:
  static const CRuntimeClass classCDocument;

  CDocument() = default;
  virtual ~CDocument();
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  virtual const CRuntimeClass* GetRuntimeClass() const { return &classCDocument; }

  const std::string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const std::string& title) { m_strTitle = title; }
  const std::string& GetPathName() const { return m_strPathName; }
  // Sets the path and titles the document by the path's file name.
  virtual void SetPathName(const std::string& path);
  // Forgets the path (a new document has none); the title stays.
  void ClearPathName() { m_strPathName.clear(); }

  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified ? TRUE : FALSE; }

  // The new-document command: no path, not modified. TRUE when it succeeded.
  virtual BOOL OnNewDocument();
  // Loads from a file the framework has opened: Serialize with a loading archive on
  // it. FALSE when the document refused the file.
  virtual BOOL OnOpenDocument(CFile* pFile);
  // The save command. This framework serves a viewer whose documents have no stored
  // form: it never opens a file for writing, so the save is turned away (FALSE) and
  // the file on disk stays as it is.
  virtual BOOL OnSaveDocument(const std::string& path);
  virtual void Serialize(CArchive& ar);

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  const std::vector<CView*>& GetViews() const { return m_viewList; }
  // Every view repaints itself at once.
  void UpdateAllViews();

 private:
  std::string m_strTitle;
  std::string m_strPathName;
  BOOL m_bModified = FALSE;
  std::vector<CView*> m_viewList;
};
