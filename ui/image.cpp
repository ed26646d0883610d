/*
 * Shows a picture from baked pixels or by replaying a recorded drawing. SetPicture picks the
 * source and fixes the widget's size. Painting uses the baked pixels at a device pixel ratio of
 * exactly 1; otherwise it loads the recording on demand and draws a pixmap cached for that ratio.
 */
#include "ui/image.h"

#include <QPainter>

#include "ui/image_accessible.h"

namespace tsubasami {

TImage::TImage(QWidget* parent) : QWidget(parent), baked_(QString()) {
  InstallImageAccessibility();
  setFocusPolicy(Qt::NoFocus);
  // Qt no longer clears the background, so paintEvent has to fill the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The baked pixels give the size; the picture is read only when another scale needs it.
void TImage::SetPicture(const QString& path) {
  picture_ = path;
  art_ = QPicture();
  // Rendered compares only the ratio, so a kept pixmap would go on showing the previous picture.
  rendered_ = QPixmap();
  QString baked = path;
  if (baked.endsWith(QStringLiteral(".pic"))) baked.replace(baked.size() - 4, 4, QStringLiteral("-1x.tiles"));
  baked_ = TBakedPicture(baked);
  loaded_ = baked_.IsNull() && art_.load(path);
  setFixedSize(NaturalSize());
}

QSize TImage::NaturalSize() const {
  if (!baked_.IsNull()) return baked_.Size();
  return loaded_ ? art_.boundingRect().size() : QSize();
}

bool TImage::EnsurePicture() {
  // A recording whose bounds differ from the baked size is refused, leaving plain white.
  if (!loaded_) loaded_ = art_.load(picture_) && art_.boundingRect().size() == NaturalSize();
  return loaded_;
}

// Drawn once for each device pixel ratio, on white.
const QPixmap& TImage::Rendered() {
  const qreal ratio = devicePixelRatioF();
  if (rendered_.isNull() || rendered_.devicePixelRatio() != ratio) {
    // At ratio 1.5 a 377 x 340 picture gets 566 x 510 pixels.
    rendered_ = QPixmap(NaturalSize() * ratio);
    rendered_.setDevicePixelRatio(ratio);
    rendered_.fill(Qt::white);
    QPainter painter(&rendered_);
    painter.drawPicture(-art_.boundingRect().topLeft(), art_);
  }
  return rendered_;
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!baked_.IsNull() && devicePixelRatioF() == 1.0)
    baked_.Draw(painter, QPoint(0, 0));
  else if (EnsurePicture())
    painter.drawPixmap(0, 0, Rendered());
}

}  // namespace tsubasami
