// A picture control: vector art drawn at its natural size from the top-left corner,
// sharp at every device pixel ratio. The art is a QPicture, a record of painting
// commands (baked from the SVG art when the program is built: ui/art/bake_art.cpp),
// replayed with QPainter at the screen's own resolution; at 1x its pixels are baked too
// (":/diagram.pic" beside ":/diagram-1x.tiles") and shown as they are. It takes no input
// and never the focus. Screen readers see it as a graphic with its title and description.
#pragma once

#include <QPicture>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "ui/baked_image.h"

namespace tsubasami {

class TImage : public QWidget {
  Q_OBJECT
  // The picture's resource path; the control's size follows the picture.
  Q_PROPERTY(QString picture READ Picture WRITE SetPicture)
  // The picture's name and what it shows, in words, for those who cannot see it.
  Q_PROPERTY(QString title READ Title WRITE SetTitle)
  Q_PROPERTY(QString description READ Description WRITE SetDescription)

 public:
  explicit TImage(QWidget* parent = nullptr);

  const QString& Picture() const { return picture_; }
  void SetPicture(const QString& path);
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }
  const QString& Description() const { return description_; }
  void SetDescription(const QString& description) { description_ = description; }
  // The picture's own size in device-independent pixels (377 x 340 for the diagram);
  // empty when the picture cannot be read.
  QSize NaturalSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool EnsurePicture();
  const QPixmap& Rendered();

  QString picture_;
  QString title_;
  QString description_;
  TBakedPicture baked_;  // the art's pixels at 1x, when baked
  QPicture art_;         // read when first needed (at another scale), when there are pixels
  bool loaded_ = false;
  QPixmap rendered_;
};

}  // namespace tsubasami
