#pragma once
// The most-recently-used file list of the File menu: at most GetSize() full paths,
// most recent first, no path twice. Read from and written to a CProfileStore as
// entries "File1" .. "FileN" of one section.
#include <string>
#include <vector>

class CProfileStore;

class CRecentFileList {
 public:
  // entryFormat holds one %d, numbered from 1 ("File%d").
  CRecentFileList(std::string section, std::string entryFormat, int nSize, int nMaxDispLen = 30);

  int GetSize() const { return m_nSize; }  // capacity
  int GetCount() const { return static_cast<int>(m_arrNames.size()); }
  const std::string& operator[](int nIndex) const { return m_arrNames.at(nIndex); }
  const std::string& GetSectionName() const { return m_strSectionName; }

  // Puts path at the top; an entry equal to it moves up instead of doubling, and
  // the oldest entry drops off the end when the list is full. An empty path is ignored.
  void Add(const std::string& path);
  void Remove(int nIndex);

  // The entry as the menu shows it: shortened to the display length.
  std::string GetDisplayName(int nIndex) const;
  // The menu texts, "&1 name" .. , most recent first; empty while the list is empty
  // (the menu then shows its grayed place holder). A '&' in a path is doubled so it
  // shows as itself.
  std::vector<std::string> GetMenuItems() const;

  void ReadList(const CProfileStore& store);
  void WriteList(CProfileStore& store) const;

  // Shortens a path to at most maxLen characters for display: the whole path when it
  // fits; else the root and first directory, "...", and as many of the last components
  // as fit ("/home/.../2024/plan.dxf"); else the file name alone, never cut.
  // Lengths count characters (UTF-8 sequences), not bytes.
  static std::string AbbreviatePath(const std::string& path, int maxLen);

 private:
  std::string EntryName(int nIndex) const;

  std::string m_strSectionName;
  std::string m_strEntryFormat;
  int m_nSize;
  int m_nMaxDisplayLength;
  std::vector<std::string> m_arrNames;
};
