// The Edit menu, between File and View: Find (Ctrl+F), Find Next (F3), Find Previous
// (Shift+F3). The keys act wherever the window has the keyboard, the Find panel too.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/MainFrm.h"

void CMainFrame::BuildEditMenu() {
  m_editMenu = new QMenu(tr("&Edit"), this);
  m_editMenu->setObjectName(QStringLiteral("editMenu"));
  menuBar()->insertMenu(m_viewMenu->menuAction(), m_editMenu);
  connect(m_editMenu, &QMenu::aboutToHide, this, [this] { ShowMessage(QString()); });
  const struct {
    res::Id id;
    QString text;
    QKeySequence key;
  } entries[] = {
      {res::ID_EDIT_FIND, tr("&Find..."), QKeySequence(QStringLiteral("Ctrl+F"))},
      {res::ID_EDIT_FIND_NEXT, tr("Find &Next"), QKeySequence(Qt::Key_F3)},
      {res::ID_EDIT_FIND_PREVIOUS, tr("Find &Previous"), QKeySequence(QStringLiteral("Shift+F3"))},
  };
  for (const auto& e : entries) {
    QAction* a = MakeAction(e.id, e.text);
    a->setShortcut(e.key);
    m_editMenu->addAction(a);
  }
}
