#pragma once
// Feedback while a drawing loads. A load that lasts more than half a second shows the
// share of bytes read in the status bar and can be cancelled with Esc; the drawing is
// read into a drawing of its own, so a cancelled load leaves the one on screen, and its
// title, as they were. While the load runs the window keeps painting, but takes no input
// other than Esc (a click or a key must not start another command halfway through).
#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <cstdint>

class CMainFrame;

class CLoadFeedback : public QObject {
  Q_OBJECT

 public:
  explicit CLoadFeedback(CMainFrame* frame, QObject* parent = nullptr);
  ~CLoadFeedback() override;

  // Around one load. Nested calls count; the outermost pair decides.
  void Begin();
  void End();
  bool IsLoading() const { return m_depth > 0; }
  // The reader's progress: false once the user has cancelled. Safe to call from any
  // thread; only the user-interface thread shows the progress and takes Esc.
  bool OnProgress(std::int64_t bytesDone, std::int64_t bytesTotal);
  bool Cancelled() const { return m_cancelled.load(); }
  // How long a load runs before it shows its progress (milliseconds).
  void SetDelay(int ms) { m_delayMs = ms; }
  // The percentage last shown (-1: none).
  int ShownPercent() const { return m_shown; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  CMainFrame* m_frame;
  QElapsedTimer m_clock;
  QElapsedTimer m_sincePump;
  int m_depth = 0;
  int m_delayMs = 500;
  int m_shown = -1;
  std::atomic<bool> m_cancelled{false};
};
