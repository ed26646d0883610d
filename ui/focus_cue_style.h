// The default button's keyboard focus, drawn as the platform's own buttons draw it where
// the widget style does not: a dotted rectangle inside the button's face while it has
// the focus. Unfocused, the button is drawn exactly as the style draws a default button.
//   CalcButton, focus in L1Edit            -> the default button's look
//   CalcButton, focus moved to it (Tab, a pasted row, a click) -> the same, with the
//                                             dotted rectangle around its caption
#pragma once

#include <QProxyStyle>

class QPushButton;

namespace tsubasami {

class TFocusCueStyle : public QProxyStyle {
  Q_OBJECT

 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

// Gives `button` the focus cue; the style lives as long as the button.
void ShowKeyboardFocus(QPushButton& button);

}  // namespace tsubasami
