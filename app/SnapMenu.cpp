// Tools > Snap: each of the measure tools' snaps on or off (all on at first).
#include <QAction>
#include <QMenu>

#include "app/MainFrm.h"

void CMainFrame::BuildSnapMenu() {
  QMenu* snap = m_toolsMenu->addMenu(tr("&Snap"));
  snap->setObjectName(QStringLiteral("snapMenu"));
  connect(snap, &QMenu::aboutToHide, this, [this] { ShowMessage(QString()); });
  const QString texts[res::kSnapCount] = {
      tr("&End Point"),          tr("&Midpoint"),     tr("&Centre"),
      tr("&Quadrant"),           tr("&Intersection"), tr("&Perpendicular"),
      tr("&Nearest on the Line")};
  for (int i = 0; i < res::kSnapCount; ++i) {
    QAction* a = MakeAction(res::ID_TOOLS_SNAP_FIRST + static_cast<res::Id>(i), texts[i]);
    a->setCheckable(true);
    a->setChecked(true);
    snap->addAction(a);
  }
}
