#pragma once
// The viewer's pictures: the application icon (32 x 32 and 16 x 16, sixteen colours)
// and the toolbar's button images, drawn as XPM text in res/.
#include <QIcon>
#include <QPixmap>

class CAppIcons {
 public:
  // Icon 128: both sizes in one icon.
  static QIcon Application();
  static QPixmap Application32();
  static QPixmap Application16();
  // The image of toolbar button `index` (0: Open, 1: About), 16 x 15 pixels, its light
  // grey made transparent so the bar's own face colour shows through.
  // Open (0) is the icon theme's document-open where there is one, else
  // OpenFolderButton.
  static QIcon ToolbarButton(int index);
  // An open folder, 16 x 15 pixels on transparent.
  static QIcon OpenFolderButton();
  static QPixmap ToolbarImage(int index);
  // The Tools toolbar's Measure button: a ruler, 16 x 15 pixels on transparent.
  static QIcon MeasureButton();
};
