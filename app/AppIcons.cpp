#include "app/AppIcons.h"

#include <QBitmap>
#include <QColor>
#include <QPainter>

#include "app/Resource.h"
#include "app/res/skemlin16.xpm"
#include "app/res/skemlin32.xpm"
#include "app/res/toolbar.xpm"

QPixmap CAppIcons::Application32() { return QPixmap(skemlin32_xpm); }

QPixmap CAppIcons::Application16() { return QPixmap(skemlin16_xpm); }

QIcon CAppIcons::Application() {
  QIcon icon;
  icon.addPixmap(Application32());
  icon.addPixmap(Application16());
  return icon;
}

QPixmap CAppIcons::ToolbarImage(int index) {
  const QPixmap strip(toolbar_xpm);
  QPixmap image = strip.copy(index * res::kToolbarButtonWidth, 0, res::kToolbarButtonWidth,
                             res::kToolbarButtonHeight);
  // The bitmap's button face, (192, 192, 192), takes the toolbar's colour.
  image.setMask(image.createMaskFromColor(QColor(192, 192, 192), Qt::MaskInColor));
  return image;
}

QIcon CAppIcons::ToolbarButton(int index) {
  // Open shows an open folder, as desktop programs do (a page reads as New): the icon
  // theme's where the desktop has one, else our own drawing of it.
  if (index == 0) return QIcon::fromTheme(QStringLiteral("document-open"), OpenFolderButton());
  return QIcon(ToolbarImage(index));
}

QIcon CAppIcons::OpenFolderButton() {
  QPixmap image(res::kToolbarButtonWidth, res::kToolbarButtonHeight);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor edge(120, 80, 10), back(214, 160, 50), front(250, 205, 90);
  p.setPen(edge);
  // The folder's back with its tab, then its front flap tilted open.
  p.setBrush(back);
  p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4),
                          QPoint(12, 12), QPoint(1, 12)}));
  p.setBrush(front);
  p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(12, 12), QPoint(1, 12)}));
  p.end();
  return QIcon(image);
}

QIcon CAppIcons::MeasureButton() {
  QPixmap image(res::kToolbarButtonWidth, res::kToolbarButtonHeight);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // A yellow ruler lying diagonally, with black ticks.
  p.translate(8, 7.5);
  p.rotate(-35);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(250, 220, 60));
  p.drawRect(QRectF(-8, -2.5, 16, 5));
  // Ticks at -4, 0 and 4 run 3 units in from the edge; those at -6, -2, 2 and 6 run 2.
  for (int x = -6; x <= 6; x += 2) p.drawLine(QLineF(x, -2.5, x, x % 4 == 0 ? 0.5 : -0.5));
  p.end();
  return QIcon(image);
}
