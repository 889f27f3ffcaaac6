#include "app/AppIcons.h"

#include <QBitmap>
#include <QColor>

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
