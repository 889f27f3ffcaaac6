/*
 * Shows progress for a long load and lets Esc cancel it. Begin and End bracket the load and may
 * nest; only the outermost pair installs and removes the application-wide event filter. In
 * between, OnProgress updates the bar, pumps events so that the key press can arrive, and returns
 * false once eventFilter has set m_cancelled.
 */
#include "app/LoadFeedback.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QThread>
#include <algorithm>
#include <string>

#include "app/MainFrm.h"
#include "drawing/Dxf.h"
#include "view/blocks/ReferencePlan.h"

CLoadFeedback::CLoadFeedback(CMainFrame* frame, QObject* parent)
    : QObject(parent), m_frame(frame) {}

CLoadFeedback::~CLoadFeedback() {
  if (m_depth > 0) qApp->removeEventFilter(this);
}

void CLoadFeedback::Begin() {
  if (m_depth++ > 0) return;
  m_cancelled = false;
  // No real percentage is -1, so even a first report of 0 counts as a change.
  m_shown = -1;
  m_clock.start();
  m_sincePump.start();
  qApp->installEventFilter(this);
}

void CLoadFeedback::End() {
  // An End without a Begin is ignored, and an inner End only lowers the depth.
  if (m_depth == 0 || --m_depth > 0) return;
  qApp->removeEventFilter(this);
  if (m_frame) {
    m_frame->SetProgress(-1);
    if (m_cancelled.load()) {
      m_frame->ShowTransientMessage(
          tr("Loading cancelled: the drawing on screen is the one loaded before"));
    } else if (const std::string note = view_detail::ReferencePlanNote(theDrawing); !note.empty()) {
      // A drawing whose references multiply past the bound must not pass for the whole.
      m_frame->ShowTransientMessage(
          tr("Not all of the drawing is shown: %1").arg(QString::fromStdString(note)), 20000);
    }
  }
  m_shown = -1;
}

bool CLoadFeedback::OnProgress(std::int64_t bytesDone, std::int64_t bytesTotal) {
  if (m_depth == 0) return true;
  // Widgets and event processing belong to the GUI thread; a call from another thread only learns
  // whether to stop.
  if (QThread::currentThread() != qApp->thread()) return !m_cancelled.load();
  if (m_clock.elapsed() >= m_delayMs) {
    // 300 of 1200 bytes gives 25; a total of zero or less shows 0.
    const int percent =
        bytesTotal > 0
            ? static_cast<int>(std::clamp<std::int64_t>(bytesDone * 100 / bytesTotal, 0, 100))
            : 0;
    const bool changed = percent != m_shown;
    if (changed && m_frame) m_frame->SetProgress(percent);
    m_shown = percent;
    // The window repaints and Esc arrives, a few dozen times a second at most.
    if (changed || m_sincePump.elapsed() >= 30) {
      m_sincePump.restart();
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  }
  return !m_cancelled.load();
}

bool CLoadFeedback::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) m_cancelled = true;
      // Every key press is swallowed, not just Esc, so typing can't reach the widgets during a
      // load.
      return true;
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Close:
      // Closing the window halfway through a load would pull the drawing from under it.
      if (e->type() == QEvent::Close) e->ignore();
      return true;
    default:
      return QObject::eventFilter(watched, e);
  }
}
