// The application's icon drawn from its vector art: the rocket on its white square.
//
// The small sizes have art of their own, drawn pixel by pixel, so that the rocket's black
// outline, white body and blue nose and fins stay sharp in a title bar; the larger ones
// scale the 32-pixel art. The installed icons and the window's own
// (res/icons/tsubasami-N.png) are these very drawings, made by tsubasami_draw_icons; the
// program itself only reads them.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace tsubasami {

struct TIconArt {
  int size;     // pixels, square
  QString art;  // SVG in the art's resources
};

// Every installed size: the window icon's (16, 24, 32, 48), then the launcher's larger ones.
QList<TIconArt> InstalledIconArt();

// One size drawn on the white square; a null image when the art cannot be read.
QImage DrawIconImage(const TIconArt& art);

}  // namespace tsubasami
