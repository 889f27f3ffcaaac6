#pragma once
// Settings held in memory only: for tests and for tools that must not touch the
// user's settings.
#include <map>
#include <string>
#include <utility>

#include "framework/ProfileStore.h"

class CMemoryProfileStore : public CProfileStore {
 public:
  std::string GetProfileString(const std::string& section, const std::string& entry,
                               const std::string& def) const override;
  BOOL WriteProfileString(const std::string& section, const std::string& entry,
                          const std::string& value) override;
  BOOL RemoveProfileEntry(const std::string& section, const std::string& entry) override;
  BOOL RemoveAllSettings() override;

  // Every (section, entry) -> value, for inspection.
  const std::map<std::pair<std::string, std::string>, std::string>& Values() const {
    return m_values;
  }

 private:
  std::map<std::pair<std::string, std::string>, std::string> m_values;
};
