#pragma once
// Watches the document's file and says when a change has settled. A CAM program writes
// its output in several steps (truncate, write in blocks, or write a new file and rename
// it over the old one); the watcher waits until the file's size and time have stayed
// the same for a while, so the drawing is read once, complete. A file replaced by a
// rename leaves the system's watch; the watcher takes it up again. Whether the file can
// be read is part of its state: a file that could not be read (its permissions) is read
// again once it can, though its size and time stay the same.
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class CFileWatcher : public QObject {
  Q_OBJECT

 public:
  explicit CFileWatcher(QObject* parent = nullptr);

  // Watches path (empty: nothing). The state of the file now is the state it was read in.
  void Watch(const QString& path);
  QString Path() const { return m_path; }
  // How long the file must stay unchanged before settled() (milliseconds).
  void SetSettleTime(int ms) { m_settleMs = ms; }
  // The file's state was taken as read (after a reload by hand, say).
  void TakeCurrentState();
  bool IsWatching() const;
  // Tells whether a path can be read (default: the file system's answer); for tests,
  // which run where every file can be read.
  void SetReadableProbeForTesting(std::function<bool(const QString&)> probe) {
    m_readable = std::move(probe);
  }

 signals:
  // The file changed since it was read and has stopped changing.
  void settled();

 private:
  struct State {
    bool exists = false;
    bool readable = false;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const State& o) const {
      return exists == o.exists && readable == o.readable && size == o.size &&
             modified == o.modified;
    }
  };
  State Current() const;
  void OnChange();
  void OnTimer();
  void EnsureWatched();

  QFileSystemWatcher m_watcher;
  QTimer m_timer;
  QString m_path;
  State m_read;  // the file as it was when it was read
  State m_seen;  // the file at the last look
  int m_settleMs = 500;
  std::function<bool(const QString&)> m_readable;
};
