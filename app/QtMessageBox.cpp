#include "app/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

int CQtMessageBox::ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                                  UINT type) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (type & 0xF0) {
    case MB_ICONHAND:
      icon = QMessageBox::Critical;
      break;
    case MB_ICONEXCLAMATION:
      icon = QMessageBox::Warning;
      break;
    case MB_ICONINFORMATION:
      icon = QMessageBox::Information;
      break;
    default:
      break;
  }
  // A box without an owner belongs to no window, as the document's refusal does.
  QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok, static_cast<QWidget*>(owner));
  box.setObjectName(QStringLiteral("skemlinMessageBox"));
  // The wait cursor of a load must not stand over the question.
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (waiting) QApplication::restoreOverrideCursor();
  return IDOK;
}
