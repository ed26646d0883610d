// The application's icon: the rocket on its white square, for the title bar, the task
// switcher and the taskbar, in the sizes drawn pixel for pixel from its art
// (ui/art/icon_art.h), as the installed icons are; the program reads those drawings,
// baked into its resources (baked_image.h).
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace tsubasami {

struct TIconImage {
  int size;      // pixels, square
  QString path;  // baked pixels in the program's resources
};

// The window icon's sizes.
inline const QList<TIconImage> kWindowIconImages{{16, QStringLiteral(":/tsubasami-16.rgb32")},
                                                 {24, QStringLiteral(":/tsubasami-24.rgb32")},
                                                 {32, QStringLiteral(":/tsubasami-32.rgb32")},
                                                 {48, QStringLiteral(":/tsubasami-48.rgb32")}};

// The icon of all the given sizes; a null icon when any of them cannot be read or is not
// of its size. `unread` gets the paths that could not be read.
QIcon ReadWindowIcon(const QList<TIconImage>& images, QStringList* unread = nullptr);

}  // namespace tsubasami
