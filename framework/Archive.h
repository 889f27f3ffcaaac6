#pragma once
// The archive the framework hands to a document's Serialize: the direction and the
// file it was opened on. A document that turns the file away says so here, so the
// framework leaves its title, path and recent-file list as they were.
#include <cstdint>

class CFile;
class CDocument;

class CArchive {
 public:
  enum Mode : std::uint32_t { store = 0, load = 1 };

  CArchive(CFile* pFile, std::uint32_t nMode) : m_pFile(pFile), m_nMode(nMode) {}
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return (m_nMode & load) != 0; }
  bool IsStoring() const { return !IsLoading(); }
  CFile* GetFile() const { return m_pFile; }

  // Loading only: the document refused the file (it has told the user why).
  void MarkRefused() { m_bRefused = true; }
  bool IsRefused() const { return m_bRefused; }

  CDocument* m_pDocument = nullptr;

 private:
  CFile* m_pFile;
  std::uint32_t m_nMode;
  bool m_bRefused = false;
};
