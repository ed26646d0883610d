#include "ui/window_icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tsubasami {

QIcon DrawWindowIcon(const QString& art) {
  QSvgRenderer renderer(art);
  if (!renderer.isValid()) return QIcon();
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace tsubasami
