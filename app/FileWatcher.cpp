#include "app/FileWatcher.h"

#include <QFileInfo>

CFileWatcher::CFileWatcher(QObject* parent) : QObject(parent) {
  m_timer.setSingleShot(true);
  connect(&m_watcher, &QFileSystemWatcher::fileChanged, this,
          [this](const QString&) { OnChange(); });
  // The folder tells when a file renamed over the old one (or written anew) appears.
  connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString&) {
    if (!(Current() == m_seen)) OnChange();
  });
  connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

CFileWatcher::State CFileWatcher::Current() const {
  State s;
  if (m_path.isEmpty()) return s;
  const QFileInfo info(m_path);
  s.exists = info.exists();
  if (s.exists) {
    s.readable = m_readable ? m_readable(m_path) : info.isReadable();
    s.size = info.size();
    s.modified = info.lastModified();
  }
  return s;
}

bool CFileWatcher::IsWatching() const { return m_watcher.files().contains(m_path); }

void CFileWatcher::Watch(const QString& path) {
  m_timer.stop();
  if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
  if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
  m_path = path;
  if (path.isEmpty()) return;
  TakeCurrentState();
  EnsureWatched();
  const QString dir = QFileInfo(path).absolutePath();
  if (!dir.isEmpty()) m_watcher.addPath(dir);
}

void CFileWatcher::TakeCurrentState() {
  m_read = Current();
  m_seen = m_read;
}

void CFileWatcher::EnsureWatched() {
  if (!m_path.isEmpty() && !IsWatching() && QFileInfo::exists(m_path)) m_watcher.addPath(m_path);
}

void CFileWatcher::OnChange() {
  if (m_path.isEmpty()) return;
  m_seen = Current();
  EnsureWatched();
  m_timer.start(m_settleMs);
}

void CFileWatcher::OnTimer() {
  const State now = Current();
  EnsureWatched();
  if (!(now == m_seen)) {
    // Still being written: look again after another quiet spell.
    m_seen = now;
    m_timer.start(m_settleMs);
    return;
  }
  // Gone (deleted, or between a delete and the new file's arrival): the folder's watch
  // says when it comes back. Unchanged since it was read: nothing to do.
  if (!now.exists || now == m_read) return;
  m_read = now;
  emit settled();
}
