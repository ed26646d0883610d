#include "ui/focus_cue_style.h"

#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QStyleOptionButton>

namespace tsubasami {
namespace {

// The cue keeps this far inside the style's focus area, clear of the button's outline.
constexpr int kInset = 1;

void DrawDottedFrame(QPainter& painter, const QRect& area, const QColor& colour) {
  painter.save();
  QPen pen(colour, 1, Qt::DotLine);
  pen.setCosmetic(true);  // one device pixel at every scale, as the platform draws it
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.drawRect(area.adjusted(kInset, kInset, -kInset - 1, -kInset - 1));
  painter.restore();
}

}  // namespace

void TFocusCueStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
  const QRect area = subElementRect(SE_PushButtonFocusRect, option, widget);
  DrawDottedFrame(*painter, area, option->palette.color(QPalette::ButtonText));
}

void ShowKeyboardFocus(QPushButton& button) {
  auto* style = new TFocusCueStyle;
  style->setParent(&button);
  button.setStyle(style);
}

}  // namespace tsubasami
