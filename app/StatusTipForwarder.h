#pragma once
// The frame's toolbars' status tips, passed on while a bar floats in a window of its own.
#include <QEvent>
#include <QObject>
#include <QStatusTipEvent>
#include <functional>

// Forwards the status tips of the toolbar's buttons to the frame even while the toolbar
// floats in a window of its own, where Qt stops passing them to the parent.
class CStatusTipForwarder : public QObject {
 public:
  CStatusTipForwarder(QObject* parent, std::function<void(const QString&)> show)
      : QObject(parent), m_show(std::move(show)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::StatusTip) {
      m_show(static_cast<QStatusTipEvent*>(e)->tip());
      return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void(const QString&)> m_show;
};
