// A random person at the main window: keys and clicks aimed at the window as the window
// system delivers them (so a modal box or an open menu takes them first), text pasted
// from the clipboard or committed by an input method, and now and then a megabyte.
#pragma once

#include <QMap>
#include <QPoint>
#include <QString>
#include <random>

class QLineEdit;
class QWidget;
class QWindow;

namespace tsubasami {
class TForm1;
}

namespace tsubasami::test_support {

class TSoakInput {
 public:
  TSoakInput(TForm1& form, std::mt19937_64& random);

  // One action picked at random by its weight; returns the key presses and mouse
  // clicks it made.
  int RandomAction();
  // Pastes a megabyte into a random box, calculates with it, types over it, brings it
  // back with undo, calculates again and redoes. A checkpoint should follow: until the
  // box's undo list is emptied, every undo there may bring the megabyte back again.
  int HugeText();
  // Closes a context menu left open, as Esc does.
  void CloseMenu();
  // Types the six texts into the boxes (click, select all, type) and clicks Calculate.
  int TypeAndCalculate(const QStringList& texts);

  QMap<QString, int> actionCounts;

 private:
  struct TAction {
    const char* name;
    int weight;
    int (TSoakInput::*run)();
  };
  static const TAction kActions[];

  int TypeCharacter();
  int TypeNumber();
  int FillAndCalculate();
  int MoveCaret();
  int TabStorm();
  int PressEnter();
  int HoldEnter();
  int PressSpace();
  int PressEscape();
  int PressShortcut();
  int Click();
  int DoubleClick();
  int RightClick();
  int PressAndLeaveButton();
  int PasteWideText();
  int CommitWideText();
  int PasteLongText();

  int Paste(const QString& text);
  int TypeText(const QString& text);
  int ClickAt(QWidget& control, QPoint where);
  QLineEdit& RandomEdit();
  QWidget& RandomControl();
  QPoint RandomPointIn(const QWidget& control);
  int Pick(int count);

  TForm1& form_;
  QWindow* window_;
  std::mt19937_64& random_;
};

}  // namespace tsubasami::test_support
