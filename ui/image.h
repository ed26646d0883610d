// A picture control: vector art drawn at its natural size from the top-left corner,
// sharp at every device pixel ratio. It takes no input and never the focus.
#pragma once

#include <QPixmap>
#include <QString>
#include <QSvgRenderer>
#include <QWidget>

namespace tsubasami {

class TImage : public QWidget {
  Q_OBJECT
  // The picture's resource path; the control's size follows the picture.
  Q_PROPERTY(QString picture READ Picture WRITE SetPicture)

 public:
  explicit TImage(QWidget* parent = nullptr);

  const QString& Picture() const { return picture_; }
  void SetPicture(const QString& path);
  // The picture's own size in device-independent pixels (377 x 340 for the diagram).
  QSize NaturalSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QPixmap& Rendered();

  QString picture_;
  QSvgRenderer renderer_;
  QPixmap rendered_;
};

}  // namespace tsubasami
