// The check window's shape and place, worked out once, when it first opens, from its
// screen's available area, the main window and the answer box.
//
// Its content is the plan (a square) and the text column (the figures, the words on the
// verdict, the plan's legend), side by side or the plan above the text, with a margin of
// one text height m around and between them. The plan is 22 to 26 m square, the text
// column 24 to 40 m wide; a wider column wraps the words into fewer lines. The window
// takes the height of the tallest text any check can show, so it keeps one size while
// its content changes. Where the content is taller than the room, it scrolls.
//
// Where it opens, the first that holds it:
//   1. beside the main window, covering none of it: right, left, below, above;
//   2. beside the answer box, covering part of the main window but not the answer box:
//      right of it, below it, left of it, above it;
// each first for the content whole, then scrolling; else 3. anywhere on the screen.
// It stands next to what it avoids (8 pixels off), its top level with the main window's
// where the room allows.
//   1280 x 1024, no scaling: right of the main window, plan above the text, 26 m plan
//   1280 x 1024 at 2x (640 x 512): below the answer box, over the diagram, scrolling
//   800 x 600: below the answer box, side by side with a wider text column
#pragma once

#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

namespace tsubasami {

struct TCheckArrangement {
  bool sideBySide = false;  // the plan left of the text, else above it
  int planSide = 0;
  int textWidth = 0;
  QSize client;          // the window's client area
  bool scrolls = false;  // the content is taller than the client area
};

struct TCheckMetrics {
  int textHeight = 13;  // m
  // The height of the text column at a width: the tallest any check makes it.
  std::function<int(int width)> textColumnHeight;
  // What the window manager's frame adds to the client area, and a scroll bar's width.
  QSize frameExtra;
  int scrollBarWidth = 16;
};

// The roomiest arrangement whose client area lies within `room`: the largest plan, then
// the narrowest text column, side by side or stacked; a scrolling one only when
// `mayScroll` and nothing else fits.
std::optional<TCheckArrangement> FitCheckWindow(QSize room, const TCheckMetrics& metrics, bool mayScroll);

struct TCheckPlacement {
  QRect frame;  // the window's outer frame on the screen
  TCheckArrangement arrangement;
};

// All rectangles in the same (Qt's logical) screen coordinates.
TCheckPlacement PlaceCheckWindow(const QRect& available, const QRect& mainFrame, const QRect& answerBox,
                                 const TCheckMetrics& metrics);

}  // namespace tsubasami
