// A picture control: vector art drawn at its natural size from the top-left corner,
// sharp at every device pixel ratio. It takes no input and never the focus. Screen
// readers see it as a graphic with its title and description.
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
  // The picture's own size in device-independent pixels (377 x 340 for the diagram).
  QSize NaturalSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QPixmap& Rendered();

  QString picture_;
  QString title_;
  QString description_;
  QSvgRenderer renderer_;
  QPixmap rendered_;
};

}  // namespace tsubasami
