// The View menu's zoom entries and the Navigation toolbar. The entries' keys act while
// the drawing has the keyboard (the view widget adds the actions to itself), so a panel
// keeps its own Home, + and - and letters.
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

#include "app/MainFrm.h"
#include "app/StatusTipForwarder.h"

namespace {

// A drawn picture for an entry whose icon the desktop's theme does not have: a
// magnifier with a sign in it, or an arrow.
enum class Glyph { Plus, Minus, Window, Fit, Back, Forward, Selection };

// Paints the fallback icon on a transparent 16 x 16 pixmap. The arrows return early; the other
// glyphs share the lens and handle and differ in the sign drawn inside the lens.
QIcon Drawn(Glyph g) {
  QPixmap image(16, 16);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPen pen(QColor(40, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  if (g == Glyph::Back || g == Glyph::Forward) {
    // One arrow serves both directions: it is drawn pointing left around the origin, and -1
    // mirrors it. After the move to (8, 8) the tip at x = -5 lands at 3 for Back and at 13 for
    // Forward.
    const double s = g == Glyph::Back ? 1.0 : -1.0;
    p.translate(8, 8);
    p.scale(s, 1);
    p.drawLine(QPointF(5, 0), QPointF(-5, 0));
    p.drawLine(QPointF(-5, 0), QPointF(-1, -4));
    p.drawLine(QPointF(-5, 0), QPointF(-1, 4));
    return QIcon(image);
  }
  p.setBrush(QColor(220, 235, 250));
  p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
  p.setPen(QPen(QColor(40, 40, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10.2, 10.2), QPointF(14.5, 14.5));
  // Back to the thin pen; the thicker one was for the handle only.
  p.setPen(pen);
  switch (g) {
    case Glyph::Plus:
      // Just the upright stroke; falling through to Minus adds the level one that completes the
      // plus.
      p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
      [[fallthrough]];
    case Glyph::Minus:
      p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
      break;
    case Glyph::Window:
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(4, 4.5, 5, 4));
      break;
    case Glyph::Fit:
      p.drawLine(QPointF(3.5, 6.5), QPointF(9.5, 6.5));
      p.drawLine(QPointF(3.5, 5), QPointF(3.5, 8));
      p.drawLine(QPointF(9.5, 5), QPointF(9.5, 8));
      break;
    default:  // Selection: a dot, the selected entity
      p.setBrush(QColor(40, 40, 40));
      p.drawEllipse(QPointF(6.5, 6.5), 1.6, 1.6);
      break;
  }
  return QIcon(image);
}

}  // namespace

// Runs after BuildMoreMenus, because it places its toggle relative to the Tools toolbar item, and
// after the other two bars are added, so this one lines up behind them.
void CMainFrame::BuildNavigation() {
  // The toggle after the Tools toolbar's, the zoom entries at the end of the menu.
  QAction* toggle = MakeAction(res::ID_VIEW_NAVIGATION_TOOLBAR, tr("&Navigation Toolbar"));
  toggle->setCheckable(true);
  toggle->setChecked(true);
  // The entry that follows the Tools toolbar item: with that item at index 2, this is the one at
  // index 3. Past the end, value() gives null and insertAction then appends.
  QAction* afterTools = m_viewMenu->actions().value(
      static_cast<int>(m_viewMenu->actions().indexOf(Action(res::ID_VIEW_TOOLS_TOOLBAR))) + 1);
  m_viewMenu->insertAction(afterTools, toggle);

  m_navigationBar = new QToolBar(tr("Navigation"), this);
  m_navigationBar->setObjectName(QStringLiteral("navigationBar"));
  m_navigationBar->setIconSize(QSize(16, 16));
  m_navigationBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_navigationBar->setAllowedAreas(Qt::AllToolBarAreas);
  m_navigationBar->setMovable(true);
  m_navigationBar->setFloatable(true);

  struct Entry {
    res::Id id;
    QString text;
    const char* theme;
    Glyph glyph;
    QKeySequence key;
  };
  // The order here is the order both in the menu and on the bar.
  const Entry entries[] = {
      {res::ID_VIEW_ZOOM_IN, tr("Zoom &In"), "zoom-in", Glyph::Plus, QKeySequence(Qt::Key_Plus)},
      {res::ID_VIEW_ZOOM_OUT, tr("Zoom &Out"), "zoom-out", Glyph::Minus,
       QKeySequence(Qt::Key_Minus)},
      {res::ID_VIEW_ZOOM_WINDOW, tr("Zoom &Window"), "zoom-select", Glyph::Window,
       QKeySequence(Qt::Key_W)},
      {res::ID_VIEW_ZOOM_FIT, tr("&Fit"), "zoom-fit-best", Glyph::Fit, QKeySequence(Qt::Key_Home)},
      {res::ID_VIEW_ZOOM_PREVIOUS, tr("Zoom &Previous"), "go-previous", Glyph::Back,
       QKeySequence(Qt::Key_P)},
      {res::ID_VIEW_ZOOM_NEXT, tr("Zoom &Next"), "go-next", Glyph::Forward,
       QKeySequence(Qt::Key_N)},
      {res::ID_VIEW_ZOOM_SELECTION, tr("Zoom to &Selection"), "zoom-fit-selection",
       Glyph::Selection, QKeySequence(Qt::Key_S)},
  };
  m_viewMenu->addSeparator();
  for (const Entry& e : entries) {
    QAction* a = MakeAction(e.id, e.text);
    // The drawn picture is used only if the theme has no icon of that name, though it is painted
    // either way.
    a->setIcon(QIcon::fromTheme(QString::fromLatin1(e.theme), Drawn(e.glyph)));
    a->setShortcut(e.key);
    // Limits the key to a widget that holds the action and has the focus. The default context
    // covers the whole window, where P or Home would also act while a panel is in use.
    a->setShortcutContext(Qt::WidgetShortcut);
    m_viewMenu->addAction(a);
    m_navigationBar->addAction(a);
  }
  // Checkable, so the item and its button can show that the command is active; the other zoom
  // entries carry no state.
  Action(res::ID_VIEW_ZOOM_WINDOW)->setCheckable(true);
  // Both start disabled, as there is no earlier or later view yet. Code that tracks the views has
  // to enable them through Action.
  Action(res::ID_VIEW_ZOOM_PREVIOUS)->setEnabled(false);
  Action(res::ID_VIEW_ZOOM_NEXT)->setEnabled(false);

  m_navigationBar->installEventFilter(
      new CStatusTipForwarder(m_navigationBar, [this](const QString& tip) { ShowMessage(tip); }));
  addToolBar(Qt::TopToolBarArea, m_navigationBar);
  connect(toggle, &QAction::toggled, m_navigationBar, &QToolBar::setVisible);
  // Keeps the item in step when the bar is closed by other means, and changes it only if the two
  // differ, which stops the signals from chasing each other.
  connect(m_navigationBar, &QToolBar::visibilityChanged, toggle, [this, toggle](bool) {
    if (!m_navigationBar->isHidden() != toggle->isChecked())
      toggle->setChecked(!m_navigationBar->isHidden());
  });
}
