/*
 * Runs a document's new, open and refused-save steps and keeps the link to its views. That link
 * has two sides, the list here and each view's document pointer, which AddView and RemoveView
 * change together.
 */
#include "framework/Document.h"

#include <algorithm>

#include "framework/Archive.h"
#include "framework/File.h"
#include "framework/View.h"

const CRuntimeClass CDocument::classCDocument = {"CDocument", nullptr, nullptr};

CDocument::~CDocument() {
  // Views are not owned, only detached. SetDocument must not change m_viewList during this loop.
  for (CView* v : m_viewList) v->SetDocument(nullptr);
}

void CDocument::SetPathName(const std::string& path) {
  m_strPathName = path;
  SetTitle(CFile::FileNameOf(path));
}

BOOL CDocument::OnNewDocument() {
  // Cleared directly because SetPathName would also replace the title.
  m_strPathName.clear();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(CFile* pFile) {
  CArchive ar(pFile, CArchive::load);
  ar.m_pDocument = this;
  Serialize(ar);
  // Only a refusal marked on the archive fails the open; a Serialize that does nothing counts as
  // success.
  return ar.IsRefused() ? FALSE : TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string& /*path*/) { return FALSE; }

void CDocument::Serialize(CArchive& /*ar*/) {}

void CDocument::AddView(CView* pView) {
  if (pView == nullptr) return;
  // A view added twice is listed once, so it repaints once per update.
  if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end())
    m_viewList.push_back(pView);
  pView->SetDocument(this);
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  pView->SetDocument(nullptr);
}

void CDocument::UpdateAllViews() {
  for (CView* v : m_viewList) v->RenderImmediately();
}
