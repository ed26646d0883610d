#include "ui/window_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tsubasami {

QList<TIconArt> InstalledIconArt() {
  QList<TIconArt> arts = kWindowIconArt;
  for (const int size : {64, 128, 256}) arts.append({size, QStringLiteral(":/icons/tsubasami.svg")});
  return arts;
}

QImage DrawIconImage(const TIconArt& art) {
  QSvgRenderer renderer(art.art);
  if (!renderer.isValid()) return QImage();
  QImage image(art.size, art.size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

QIcon DrawWindowIcon(const QList<TIconArt>& arts) {
  QIcon icon;
  for (const TIconArt& art : arts) {
    const QImage image = DrawIconImage(art);
    if (image.isNull()) return QIcon();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace tsubasami
