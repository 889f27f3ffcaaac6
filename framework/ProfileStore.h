#pragma once
// Where the application keeps its settings (the recent-file list). The Qt shell stores
// them with QSettings under the registry key and application name that start-up
// names; tests use CMemoryProfileStore.
#include <string>

#include "framework/Types.h"

class CProfileStore {
 public:
  virtual ~CProfileStore() = default;
  // The value of entry in section, or def when there is none.
  virtual std::string GetProfileString(const std::string& section, const std::string& entry,
                                       const std::string& def) const = 0;
  virtual BOOL WriteProfileString(const std::string& section, const std::string& entry,
                                  const std::string& value) = 0;
  // Removes one entry; TRUE also when there was none.
  virtual BOOL RemoveProfileEntry(const std::string& section, const std::string& entry) = 0;
  // Removes every setting of the application (the unregister command).
  virtual BOOL RemoveAllSettings() = 0;
};
