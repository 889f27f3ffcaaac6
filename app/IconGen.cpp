// Build-time helper: writes the application icon's pictures as PNG files for the
// desktop's icon theme, so the installed icons and the window icon come from the same
// XPM sources.
#include <QImage>
#include <QString>
#include <cstdio>

#include "res/skemlin16.xpm"
#include "res/skemlin32.xpm"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s OUT16.png OUT32.png OUT48.png\n", argv[0]);
    return 2;
  }
  const QImage small(skemlin16_xpm);
  const QImage large(skemlin32_xpm);
  // 48 pixels for launchers that want it: the 16-pixel picture tripled, each pixel
  // kept sharp.
  const QImage big = small.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const bool ok = small.save(QString::fromLocal8Bit(argv[1]), "PNG") &&
                  large.save(QString::fromLocal8Bit(argv[2]), "PNG") &&
                  big.save(QString::fromLocal8Bit(argv[3]), "PNG");
  if (!ok) std::fprintf(stderr, "%s: cannot write the icon files\n", argv[0]);
  return ok ? 0 : 1;
}
