#pragma once
// The settings store of the desktop: QSettings in the platform's native format and
// usual place (on Linux ~/.config/<organisation>/<application>.conf), organisation the
// registry key start-up names, application the program's name.
#include <QString>

#include "framework/ProfileStore.h"

class QSettings;

class CQtProfileStore : public CProfileStore {
 public:
  CQtProfileStore(const QString& organisation, const QString& application);

  std::string GetProfileString(const std::string& section, const std::string& entry,
                               const std::string& def) const override;
  BOOL WriteProfileString(const std::string& section, const std::string& entry,
                          const std::string& value) override;
  BOOL RemoveProfileEntry(const std::string& section, const std::string& entry) override;
  // Clears every setting and deletes the settings file.
  BOOL RemoveAllSettings() override;

  // The file the settings are kept in.
  QString FileName() const;

 private:
  QString m_organisation;
  QString m_application;
};
