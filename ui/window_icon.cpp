/*
 * Builds one icon from several baked images and gives a null icon unless every image has its
 * stated size.
 */
#include "ui/window_icon.h"

#include <QPixmap>
#include <QStringList>

#include "ui/baked_image.h"

namespace tsubasami {

QIcon ReadWindowIcon(const QList<TIconImage>& images, QStringList* unread) {
  QIcon icon;
  bool complete = true;
  for (const TIconImage& image : images) {
    const QImage read = BakedImage(image.path);
    // The loop goes on after a bad image, so `unread` names all of them.
    if (read.size() != QSize(image.size, image.size)) {
      complete = false;
      if (unread) unread->append(image.path);
      continue;
    }
    icon.addPixmap(QPixmap::fromImage(read));  // a copy: the resource's bytes stay as they are
  }
  return complete ? icon : QIcon();
}

}  // namespace tsubasami
