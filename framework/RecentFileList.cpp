#include "framework/RecentFileList.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "framework/ProfileStore.h"

namespace {
// Characters of a UTF-8 string: every byte that does not continue a sequence.
std::size_t CharCount(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

CRecentFileList::CRecentFileList(std::string section, std::string entryFormat, int nSize,
                                 int nMaxDispLen)
    : m_strSectionName(std::move(section)),
      m_strEntryFormat(std::move(entryFormat)),
      m_nSize(std::max(nSize, 0)),
      m_nMaxDisplayLength(nMaxDispLen) {}

void CRecentFileList::Add(const std::string& path) {
  if (path.empty() || m_nSize == 0) return;
  auto it = std::find(m_arrNames.begin(), m_arrNames.end(), path);
  if (it != m_arrNames.end()) m_arrNames.erase(it);
  m_arrNames.insert(m_arrNames.begin(), path);
  if (GetCount() > m_nSize) m_arrNames.resize(static_cast<std::size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  m_arrNames.erase(m_arrNames.begin() + nIndex);
}

std::string CRecentFileList::GetDisplayName(int nIndex) const {
  return AbbreviatePath(m_arrNames.at(nIndex), m_nMaxDisplayLength);
}

std::vector<std::string> CRecentFileList::GetMenuItems() const {
  std::vector<std::string> items;
  for (int i = 0; i < GetCount(); ++i) {
    std::string text = "&" + std::to_string(i + 1) + " ";
    for (char c : GetDisplayName(i)) {
      if (c == '&') text += '&';
      text += c;
    }
    items.push_back(std::move(text));
  }
  return items;
}

std::string CRecentFileList::EntryName(int nIndex) const {
  char buf[256];
  std::snprintf(buf, sizeof buf, m_strEntryFormat.c_str(), nIndex + 1);
  return buf;
}

void CRecentFileList::ReadList(const CProfileStore& store) {
  m_arrNames.clear();
  for (int i = 0; i < m_nSize; ++i) {
    std::string path = store.GetProfileString(m_strSectionName, EntryName(i), "");
    // Settings edited by hand may hold gaps or doubles; keep the order, drop those.
    if (path.empty() || std::find(m_arrNames.begin(), m_arrNames.end(), path) != m_arrNames.end())
      continue;
    m_arrNames.push_back(std::move(path));
  }
}

void CRecentFileList::WriteList(CProfileStore& store) const {
  for (int i = 0; i < m_nSize; ++i) {
    if (i < GetCount())
      store.WriteProfileString(m_strSectionName, EntryName(i),
                               m_arrNames[static_cast<std::size_t>(i)]);
    else
      store.RemoveProfileEntry(m_strSectionName, EntryName(i));
  }
}

std::string CRecentFileList::AbbreviatePath(const std::string& path, int maxLen) {
  const std::size_t limit = maxLen < 0 ? 0 : static_cast<std::size_t>(maxLen);
  if (CharCount(path) <= limit) return path;

  const std::string::size_type lastSlash = path.rfind('/');
  if (lastSlash == std::string::npos) return path;  // a bare name: nothing to leave out
  const std::string name = path.substr(lastSlash + 1);
  if (name.empty()) return path;

  // The head kept in front: the root and the first directory ("/home"), or the first
  // component of a relative path.
  std::string::size_type headEnd = path.find('/', path[0] == '/' ? 1 : 0);
  if (headEnd == std::string::npos || headEnd >= lastSlash) return name;  // no middle
  const std::string head = path.substr(0, headEnd);
  const std::string dots = "/...";

  // Leave out directories after the head, one more each time, until it fits.
  for (std::string::size_type pos = path.find('/', headEnd + 1);; pos = path.find('/', pos + 1)) {
    std::string_view rest(path.data() + pos, path.size() - pos);
    if (CharCount(head) + dots.size() + CharCount(rest) <= limit)
      return head + dots + std::string(rest);
    if (pos == lastSlash) break;
  }
  return name;
}
