// A random person at the main window and the measurement check's window: keys and
// clicks aimed at the active window as the window system delivers them (so a modal box
// or an open menu takes them first), text pasted from the clipboard or committed by an
// input method, now and then a megabyte. The person opens the check with F2 or from the
// answer box's menu, reads it there (Tab, selecting, Ctrl+C, clicks), closes it with Esc
// or goes back to the main window.
#pragma once

#include <QMap>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <random>

class QLineEdit;
class QWidget;
class QWindow;

namespace tsubasami {
class TForm1;
class TMeasurementCheckWindow;
}  // namespace tsubasami

namespace tsubasami::test_support {

class TSoakInput {
 public:
  TSoakInput(TForm1& form, std::mt19937_64& random);

  // One action picked at random by its weight, among those of the window that is active;
  // returns the key presses and mouse clicks it made.
  int RandomAction();
  // Pastes a megabyte into a random box, calculates with it, types over it, brings it
  // back with undo, calculates again and redoes. A checkpoint should follow: until the
  // box's undo list is emptied, every undo there may bring the megabyte back again.
  int HugeText();
  // Closes a context menu left open, as Esc does.
  void CloseMenu();
  // Makes the main window the active one again, as a click on its title bar would.
  void BackToMainWindow();
  // The check window, once it has been opened; null before.
  TMeasurementCheckWindow* CheckWindow() const;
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
  static const TAction kCheckActions[];

  int Run(const TAction* actions, std::size_t count);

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
  int OpenCheckByKey();
  int OpenCheckFromMenu();

  // In the check window.
  int TabInCheck();
  int CopyInCheck();
  int SelectInCheck();
  int ClickInCheck();
  int DragInCheck();
  int TypeInCheck();
  int CloseCheck();
  int LeaveCheck();

  int Paste(const QString& text);
  int TypeText(const QString& text);
  int ClickAt(QWidget& control, QPoint where);
  QLineEdit& RandomEdit();
  QWidget& RandomControl();
  QPoint RandomPointIn(const QWidget& control);
  QPoint PointInCheck();
  static void WaitUntilActive(QWidget* window);
  int Pick(int count);

  TForm1& form_;
  QWindow* window_;
  std::mt19937_64& random_;
};

}  // namespace tsubasami::test_support
