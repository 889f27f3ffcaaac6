/*
 * Builds the program's pictures from compiled-in XPM data, plus one toolbar image painted at run
 * time. ToolbarImage cuts a button out of a shared strip and masks its grey, and ToolbarButton
 * wraps the result as an icon. Nothing is kept here between calls, so each call builds its picture
 * again.
 */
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

QIcon CAppIcons::ToolbarButton(int index) { return QIcon(ToolbarImage(index)); }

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
