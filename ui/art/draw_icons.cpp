// Writes the installed icons, res/icons/tsubasami-N.png, from the same art and with the
// same drawing as the window icon. Run it after changing the art:
//   build/default/ui/tsubasami_draw_icons res/icons
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "ui/art/icon_art.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder for tsubasami-N.png>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  for (const tsubasami::TIconArt& art : tsubasami::InstalledIconArt()) {
    const QString path = QStringLiteral("%1/tsubasami-%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(art.size);
    const QImage image = tsubasami::DrawIconImage(art);
    if (image.isNull() || !image.save(path)) {
      std::fprintf(stderr, "cannot draw %s\n", qUtf8Printable(path));
      return 1;
    }
  }
  return 0;
}
