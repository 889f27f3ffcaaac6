/*
 * Keeps settings in a map keyed by section and entry together, so equal entry names in different
 * sections stay apart.
 */
#include "framework/MemoryProfileStore.h"

std::string CMemoryProfileStore::GetProfileString(const std::string& section,
                                                  const std::string& entry,
                                                  const std::string& def) const {
  auto it = m_values.find({section, entry});
  // The default is for a missing entry only; a stored empty string is returned as it is.
  return it == m_values.end() ? def : it->second;
}

BOOL CMemoryProfileStore::WriteProfileString(const std::string& section, const std::string& entry,
                                             const std::string& value) {
  m_values[{section, entry}] = value;
  return TRUE;
}

BOOL CMemoryProfileStore::RemoveProfileEntry(const std::string& section, const std::string& entry) {
  // Removing an entry that does not exist also succeeds.
  m_values.erase({section, entry});
  return TRUE;
}

BOOL CMemoryProfileStore::RemoveAllSettings() {
  m_values.clear();
  return TRUE;
}
