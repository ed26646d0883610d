#include "ui/image.h"

#include <QPainter>

#include "ui/image_accessible.h"

namespace tsubasami {

TImage::TImage(QWidget* parent) : QWidget(parent) {
  InstallImageAccessibility();
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::SetPicture(const QString& path) {
  picture_ = path;
  renderer_.load(path);
  rendered_ = QPixmap();
  setFixedSize(NaturalSize());
}

QSize TImage::NaturalSize() const { return renderer_.isValid() ? renderer_.defaultSize() : QSize(); }

const QPixmap& TImage::Rendered() {
  const qreal ratio = devicePixelRatioF();
  if (rendered_.isNull() || rendered_.devicePixelRatio() != ratio) {
    rendered_ = QPixmap(NaturalSize() * ratio);
    rendered_.setDevicePixelRatio(ratio);
    rendered_.fill(Qt::white);
    QPainter painter(&rendered_);
    renderer_.render(&painter, QRectF(QPointF(0, 0), QSizeF(NaturalSize())));
  }
  return rendered_;
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (renderer_.isValid()) painter.drawPixmap(0, 0, Rendered());
}

}  // namespace tsubasami
