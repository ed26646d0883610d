// The base of our windows: what a form does by itself under its stored design.
//
// A form sits at its stored place (in the screen's own pixels, however Qt scales; moved
// just enough to fit on the screen where it would not) with a fixed frame (system menu,
// minimize and close boxes, no maximize box), in the button-face colour, with one font
// for every control, scaled to the font really drawn. Keys, as a dialog box handles them:
//   Enter / keypad Enter        -> clicks the default button at once, on every key-down
//                                  including auto-repeat; the control never sees the key
//   Shift/Ctrl/Alt + Enter, Esc -> nothing
//   Left/Up, Right/Down on a button -> focus to the previous / next tab stop
//   Up / Down in an edit box    -> caret back / forward one character, as Left / Right
// When the designed font is not installed, the one drawn instead is named on standard
// error. The window's font becomes the application's, so tooltips and menus share it.
// The default button shows when it has the keyboard focus (focus_cue_style.h). At first the focus is in the first
// tab stop, an edit box's text all selected; an edit box's selection is hidden while the window is inactive, and
// its text has no length limit.
#pragma once

#include <QList>
#include <QWidget>

#include "ui/form_design.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace tsubasami {

class TForm : public QWidget {
  Q_OBJECT

 public:
  // Takes the design's frame and font; the controls follow.
  explicit TForm(const TFormDesign& design, QWidget* owner = nullptr);

 protected:
  // Call once the controls exist (from the .ui file): scales, places and settles them.
  void ApplyDesign(const TFormDesign& design);
  // Entered from the keyboard, `edit` has its text all selected with the caret at the
  // start instead of the end, so that a text wider than the box shows its beginning.
  void KeepStartInView(QLineEdit& edit);

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetFixedFrame();
  void SetWindowFont(const TFormDesign& design);
  void ReportFontInPlace(const QString& designed) const;
  void AdoptControls();
  void FocusFirstTabStop();
  bool HandleDialogKey(QWidget& control, const QKeyEvent& key);

  QPushButton* defaultButton_ = nullptr;
  bool frameFitted_ = false;
  QList<QObject*> startInView_;
};

}  // namespace tsubasami
