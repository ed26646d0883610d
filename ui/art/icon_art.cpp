#include "ui/art/icon_art.h"

#include <QPainter>
#include <QSvgRenderer>

// The art lives in this static library: its resources are registered when first drawn,
// outside any namespace as Qt requires.
static void RegisterArt() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(art);
    return true;
  }();
  (void)registered;
}

namespace tsubasami {

QList<TIconArt> InstalledIconArt() {
  QList<TIconArt> arts{{16, QStringLiteral(":/icons/tsubasami-16.svg")},
                       {24, QStringLiteral(":/icons/tsubasami-24.svg")}};
  for (const int size : {32, 48, 64, 128, 256}) arts.append({size, QStringLiteral(":/icons/tsubasami.svg")});
  return arts;
}

QImage DrawIconImage(const TIconArt& art) {
  RegisterArt();
  QSvgRenderer renderer(art.art);
  if (!renderer.isValid()) return QImage();
  QImage image(art.size, art.size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace tsubasami
