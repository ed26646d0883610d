// Where a window opens on the screen.
//
// The stored place is the outer top-left corner in the screen's own pixels. Qt scales
// the positions it is given when it scales the window (QT_SCALE_FACTOR, Xft.dpi above
// 96), so the stored place is first turned into Qt's scaled coordinates of the screen
// that holds it: at 2x, (356, 184) is asked for as (178, 92). Where the frame would then
// not lie within the screen's available area, it is moved just enough to fit (to the
// area's top-left corner where it is larger than the area):
//   1280 x 1024 screen at 2x, 804 x 1048 window at (356, 184)  ->  (356, 0)
//   640 x 480 screen, 402 x 524 window at (356, 184)           ->  (238, 0)
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace tsubasami {

// The position to ask Qt for so that the window lands at `nativePosition`.
QPoint ScaledPosition(QPoint nativePosition);

// `frame` moved just enough to lie within `available` (both in the same coordinates).
QRect FitWithin(const QRect& frame, const QRect& available);

// Places the top-level `window` at `nativePosition`, fitted to its screen.
void PlaceWindow(QWidget& window, QPoint nativePosition);

// Moves a shown window just enough for its frame, now that the window manager has drawn
// it, to lie within its screen's available area.
void KeepFrameOnScreen(QWidget& window);

// The same for a window that may be resized: first made small enough for its frame to
// fit the available area (a frame a pixel taller than foreseen), then moved.
void FitFrameOnScreen(QWidget& window);

}  // namespace tsubasami
