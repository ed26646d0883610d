// The parts of a window's stored design that its .ui file cannot hold.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

namespace tsubasami {

struct TFormDesign {
  QPoint position;     // outer top-left corner on the screen
  QSize clientSize;    // at 96 pixels per inch
  QString fontFamily;  // the window font; no control has a font of its own
  int fontPixelSize;
  int designTextHeight;  // the font's text height the layout was drawn for
};

// The main window: the client area of 402 x 524 opened at (356, 184), IPA P Gothic at
// 12 pixels, which Qt measures 13 pixels high.
inline const TFormDesign kForm1Design{QPoint(356, 184), QSize(402, 524), QStringLiteral("IPAPGothic"), 12, 13};

}  // namespace tsubasami
