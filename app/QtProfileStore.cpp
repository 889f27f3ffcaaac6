/*
 * Keeps text settings under a section and an entry name by way of QSettings. Every call builds its
 * own QSettings from the two names stored in the object, so no value is cached between calls. The
 * calls that change something sync before they read the status, so a failed write comes back as
 * FALSE from the call that caused it.
 */
#include "app/QtProfileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
QString Key(const std::string& section, const std::string& entry) {
  // The section becomes the QSettings group: "Recent File List" and "File1" give the key "Recent
  // File List/File1".
  return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(entry);
}
}  // namespace

CQtProfileStore::CQtProfileStore(const QString& organisation, const QString& application)
    : m_organisation(organisation), m_application(application) {}

QString CQtProfileStore::FileName() const {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application)
      .fileName();
}

std::string CQtProfileStore::GetProfileString(const std::string& section, const std::string& entry,
                                              const std::string& def) const {
  // A fresh QSettings each time: another instance of the program may have written since.
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  const QVariant v = s.value(Key(section, entry));
  // Only a missing key gives def; a value that is present is returned even when its text is empty.
  if (!v.isValid()) return def;
  return v.toString().toStdString();
}

BOOL CQtProfileStore::WriteProfileString(const std::string& section, const std::string& entry,
                                         const std::string& value) {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  s.setValue(Key(section, entry), QString::fromStdString(value));
  // setValue only changes the object's memory. Without the sync, the status below would not yet
  // tell of a failed write.
  s.sync();
  return s.status() == QSettings::NoError ? TRUE : FALSE;
}

BOOL CQtProfileStore::RemoveProfileEntry(const std::string& section, const std::string& entry) {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
  s.remove(Key(section, entry));
  s.sync();
  return s.status() == QSettings::NoError ? TRUE : FALSE;
}

BOOL CQtProfileStore::RemoveAllSettings() {
  QString file;
  {
    // The block ends this object's life before the file is deleted, so it cannot write the file
    // again afterwards.
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, m_organisation, m_application);
    file = s.fileName();
    s.clear();
    s.sync();
    if (s.status() != QSettings::NoError) return FALSE;
  }
  // Cleared settings still leave an empty file behind; the unregister removes it too.
  if (QFileInfo::exists(file) && !QFile::remove(file)) return FALSE;
  // The organisation's folder goes too when nothing else is left in it.
  QDir().rmdir(QFileInfo(file).absolutePath());
  return TRUE;
}
