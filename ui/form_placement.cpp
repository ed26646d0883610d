/*
 * Turns a stored native position into Qt's coordinates and keeps windows inside the available
 * area. PlaceWindow works from the window's size without its frame; KeepFrameOnScreen and
 * FitFrameOnScreen read the real frame, so they belong after the window is shown. The final
 * position comes from FitWithin in each case.
 */
#include "ui/form_placement.h"

#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tsubasami {
namespace {

// A screen's area in its own pixels: Qt keeps its top-left corner and scales its size.
QRectF NativeArea(const QScreen& screen) {
  const QRect logical = screen.geometry();
  return QRectF(logical.topLeft(), QSizeF(logical.size()) * screen.devicePixelRatio());
}

// A position on no screen falls back to the primary one, which is null when there is no screen at
// all, so callers test the result.
QScreen* ScreenHolding(QPoint nativePosition) {
  for (QScreen* screen : QGuiApplication::screens())
    if (NativeArea(*screen).contains(nativePosition)) return screen;
  return QGuiApplication::primaryScreen();
}

int FitAxis(int start, int length, int areaStart, int areaLength) {
  // Tested first because std::clamp needs its lower bound not to exceed its upper. Start 700,
  // length 402 in an area from 0 to 1000 is clamped to 598.
  if (length >= areaLength) return areaStart;
  return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QPoint ScaledPosition(QPoint nativePosition) {
  const QScreen* screen = ScreenHolding(nativePosition);
  if (!screen) return nativePosition;
  const QPoint origin = screen->geometry().topLeft();
  // Only the offset from the screen's corner is scaled: with the corner at (1920, 0) and 2x,
  // (2276, 184) becomes (2098, 92).
  const QPointF scaled = QPointF(nativePosition - origin) / screen->devicePixelRatio();
  return origin + QPoint(int(std::lround(scaled.x())), int(std::lround(scaled.y())));
}

QRect FitWithin(const QRect& frame, const QRect& available) {
  if (available.isEmpty()) return frame;
  const int x = FitAxis(frame.x(), frame.width(), available.x(), available.width());
  const int y = FitAxis(frame.y(), frame.height(), available.y(), available.height());
  return QRect(QPoint(x, y), frame.size());
}

void PlaceWindow(QWidget& window, QPoint nativePosition) {
  const QPoint position = ScaledPosition(nativePosition);
  const QScreen* screen = ScreenHolding(nativePosition);
  const QRect frame(position, window.size());
  window.move(screen ? FitWithin(frame, screen->availableGeometry()).topLeft() : position);
}

void FitFrameOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  // resize() sets the size without the frame, so the frame's share is taken off the available size
  // first.
  const QSize room = screen->availableGeometry().size() - (window.frameGeometry().size() - window.size());
  if (!QRect(QPoint(), room).contains(QRect(QPoint(), window.size())))
    window.resize(window.size().boundedTo(room));
  KeepFrameOnScreen(window);
}

void KeepFrameOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect frame = window.frameGeometry();
  const QRect fitted = FitWithin(frame, screen->availableGeometry());
  if (fitted != frame) window.move(fitted.topLeft());
}

}  // namespace tsubasami
