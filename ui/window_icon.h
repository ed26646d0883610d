// The application's icon: the rocket on its white square, drawn from vector art.
//
// The small sizes have art of their own, drawn pixel by pixel, so that the rocket's black
// outline, white body and blue nose and fins stay sharp in a title bar; the larger ones
// scale the 32-pixel art. The installed icons (res/icons/tsubasami-N.png) are these very
// drawings, made by tsubasami_draw_icons.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace tsubasami {

struct TIconArt {
  int size;     // pixels, square
  QString art;  // SVG in the program's resources
};

// The window icon's sizes, for the title bar, the task switcher and the taskbar.
inline const QList<TIconArt> kWindowIconArt{{16, QStringLiteral(":/icons/tsubasami-16.svg")},
                                            {24, QStringLiteral(":/icons/tsubasami-24.svg")},
                                            {32, QStringLiteral(":/icons/tsubasami.svg")},
                                            {48, QStringLiteral(":/icons/tsubasami.svg")}};

// Every installed size: the window icon's, then the launcher's larger ones.
QList<TIconArt> InstalledIconArt();

// One size drawn on the white square; a null image when the art cannot be read.
QImage DrawIconImage(const TIconArt& art);

// The icon of all the given sizes; a null icon when any art cannot be read.
QIcon DrawWindowIcon(const QList<TIconArt>& arts);

}  // namespace tsubasami
