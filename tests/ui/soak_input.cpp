/*
 * Drives the main window and its check window with random keyboard, mouse, clipboard and
 * input-method events. RandomAction chooses one of two weighted tables by where the keyboard focus
 * is, and Run draws an entry and calls it through a member pointer. An action returns its count of
 * input events, and actionCounts tallies entries by name. Random draws go through Pick and the one
 * generator given to the constructor, so adding, dropping or reordering a draw changes everything
 * that follows for a given seed. Actions that open or leave the check window wait for activation,
 * because the next choice of table depends on the focus.
 */
#include "soak_input.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <iterator>

#include "ui/Unit1.h"
#include "ui/image.h"
#include "ui/measurement_check_window.h"
#include "ui_test_support.h"

namespace tsubasami::test_support {
namespace {

// 1,048,576 characters. QString stores UTF-16, so a text of this length takes twice as many bytes.
constexpr qsizetype kMegabyte = qsizetype{1} << 20;

// Mostly what the boxes expect, with a fair share of what they must refuse.
const char kTypedCharacters[] = "0123456789012345678901234567890123456789..--+eE ,abcxyzQ/";

// Kept to ASCII because TypeText sends these one key at a time. The odd ones probe limits: 1e400
// is beyond the range of a double, 1e-320 is below its smallest normal value, and " 12 " carries
// spaces on both sides.
const char* const kNumbers[] = {"100",  "45",    "135",    "0",  "60",  "30.5",   "-45", "1e155", "1e400",
                                " 12 ", "1.5e2", "0.0001", "90", "180", "1e-320", "+7",  "-0"};

// Full-width and Japanese texts; none of them is a number to the window.
const char* const kWideTexts[] = {"１２．５", "１００", "４５",   "計算",     "φ１",   "ｅ５",
                                  "１２.5",   "−４５",  "　１　", "ロケット", "12．5", "L1[m]"};

// A key with its modifiers, used both for the main window's shortcuts and for the keys tried in
// the check window.
struct TShortcut {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
// F2 is left out: the key that opens the check window has its own action, which also waits for
// that window to become active.
const TShortcut kShortcuts[] = {
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_Tab, Qt::ControlModifier},
    {Qt::Key_Return, Qt::ShiftModifier},
    {Qt::Key_Return, Qt::ControlModifier},
    {Qt::Key_Enter, Qt::AltModifier},
    {Qt::Key_Backspace, Qt::ControlModifier},
    {Qt::Key_Left, Qt::ControlModifier},
    {Qt::Key_Insert, Qt::ShiftModifier},
    {Qt::Key_Delete, Qt::ShiftModifier},
    {Qt::Key_F1, Qt::NoModifier},
    {Qt::Key_Menu, Qt::NoModifier},
};

// Backspace and Delete are among them, so moving the caret also edits the text now and then.
const Qt::Key kCaretKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,        Qt::Key_Down,
                              Qt::Key_Home, Qt::Key_End,   Qt::Key_Backspace, Qt::Key_Delete};

}  // namespace

// Weights are relative, not percentages. They add up to 109 here, so typing a character comes up
// 30 times in 109; a new entry makes all the others a little rarer. HugeText is in neither table,
// so a random draw never picks it.
const TSoakInput::TAction TSoakInput::kActions[] = {
    {"type a character", 30, &TSoakInput::TypeCharacter},
    {"type a number", 12, &TSoakInput::TypeNumber},
    {"fill all six boxes and click Calculate", 2, &TSoakInput::FillAndCalculate},
    {"move the caret", 10, &TSoakInput::MoveCaret},
    {"Tab storm", 6, &TSoakInput::TabStorm},
    {"Enter", 10, &TSoakInput::PressEnter},
    {"Enter held down", 2, &TSoakInput::HoldEnter},
    {"Space", 4, &TSoakInput::PressSpace},
    {"Esc", 3, &TSoakInput::PressEscape},
    {"shortcut", 6, &TSoakInput::PressShortcut},
    {"click", 10, &TSoakInput::Click},
    {"double click", 2, &TSoakInput::DoubleClick},
    {"right click", 1, &TSoakInput::RightClick},
    {"press on the button, release off it", 1, &TSoakInput::PressAndLeaveButton},
    {"paste full-width text", 3, &TSoakInput::PasteWideText},
    {"commit full-width text", 2, &TSoakInput::CommitWideText},
    {"paste a long text", 1, &TSoakInput::PasteLongText},
    {"F2: the check window", 3, &TSoakInput::OpenCheckByKey},
    {"the check from the answer box's menu", 1, &TSoakInput::OpenCheckFromMenu},
};

// These run only after RandomAction has found the check window visible and focused, and most of
// them use CheckWindow() without testing it for null. The last two entries leave the window and
// weigh 7 of 28, so a visit lasts about four actions.
const TSoakInput::TAction TSoakInput::kCheckActions[] = {
    {"check: Tab, Shift+Tab", 6, &TSoakInput::TabInCheck},
    {"check: Ctrl+C", 3, &TSoakInput::CopyInCheck},
    {"check: select with Shift and the arrows", 3, &TSoakInput::SelectInCheck},
    {"check: click", 4, &TSoakInput::ClickInCheck},
    {"check: drag to select", 2, &TSoakInput::DragInCheck},
    {"check: keys that do nothing there", 3, &TSoakInput::TypeInCheck},
    {"check: Esc closes it", 2, &TSoakInput::CloseCheck},
    {"check: back to the main window", 5, &TSoakInput::LeaveCheck},
};

// The window handle is read once and kept. A widget has none until its native window is created,
// so the form must have been shown, or otherwise given its native window, before this object is
// built.
TSoakInput::TSoakInput(TForm1& form, std::mt19937_64& random)
    : form_(form), window_(form.windowHandle()), random_(random) {}

// Gives 0 to count - 1, both included. The count must be at least 1, since the distribution needs
// a range that is not empty.
int TSoakInput::Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

int TSoakInput::RandomAction() {
  const TMeasurementCheckWindow* check = CheckWindow();
  // An open menu or modal box takes the input first, so in that case the main table is used even
  // if the check window is showing.
  const bool inCheck = check && check->isVisible() && QGuiApplication::focusWindow() == check->windowHandle() &&
                       !QApplication::activePopupWidget() && !QApplication::activeModalWidget();
  if (inCheck) return Run(kCheckActions, std::size(kCheckActions));
  return Run(kActions, std::size(kActions));
}

// Weighted draw: the roll lies between 0 and total - 1, and the weights are subtracted in table
// order until it drops below zero. In kActions a roll of 35 becomes 5 after the first entry (30)
// and -7 after the second (12), so "type a number" runs.
int TSoakInput::Run(const TAction* actions, std::size_t count) {
  int total = 0;
  for (std::size_t i = 0; i < count; ++i) total += actions[i].weight;
  int roll = Pick(total);
  for (std::size_t i = 0; i < count; ++i) {
    if ((roll -= actions[i].weight) >= 0) continue;
    // Counted before the action runs, so an action that finds nothing to do and returns 0 is still
    // in the tally.
    ++actionCounts[QString::fromLatin1(actions[i].name)];
    return (this->*actions[i].run)();
  }
  // Not reached with positive weights, because the roll is smaller than their sum.
  return 0;
}

int TSoakInput::TypeCharacter() {
  // The size of the array includes the closing null, which must not be typed; hence the - 1.
  QTest::keyClick(window_, kTypedCharacters[Pick(sizeof kTypedCharacters - 1)]);
  return 1;
}

int TSoakInput::TypeNumber() {
  int events = 0;
  // Three times in four the old text is selected first, so the number replaces it; otherwise it
  // goes in at the caret and may join what is there.
  if (Pick(4) != 0) {
    QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
    ++events;
  }
  return events + TypeText(QString::fromLatin1(kNumbers[Pick(int(std::size(kNumbers)))]));
}

int TSoakInput::FillAndCalculate() {
  QStringList texts;
  for (int i = 0; i < 6; ++i) texts << QString::fromLatin1(kNumbers[Pick(int(std::size(kNumbers)))]);
  return TypeAndCalculate(texts);
}

int TSoakInput::MoveCaret() {
  // With Shift, one time in three, the arrows, Home and End extend the selection instead of
  // dropping it.
  const Qt::KeyboardModifiers shift = Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
  QTest::keyClick(window_, kCaretKeys[Pick(int(std::size(kCaretKeys)))], shift);
  return 1;
}

int TSoakInput::TabStorm() {
  const int count = 1 + Pick(30);
  for (int i = 0; i < count; ++i) {
    // Qt reports Shift+Tab as Key_Backtab with Shift held, so backward steps are sent in that
    // form.
    if (Pick(3) == 0)
      QTest::keyClick(window_, Qt::Key_Backtab, Qt::ShiftModifier);
    else
      QTest::keyClick(window_, Qt::Key_Tab);
  }
  return count;
}

int TSoakInput::PressEnter() {
  // The keypad's Enter has a key code of its own, so both forms are tried.
  if (Pick(4) == 0)
    QTest::keyClick(window_, Qt::Key_Enter, Qt::KeypadModifier);
  else
    QTest::keyClick(window_, Qt::Key_Return);
  return 1;
}

// Auto-repeated key-downs, then one key-up, to whatever has the keyboard.
int TSoakInput::HoldEnter() {
  // An open popup gets the keys ahead of the focus widget.
  const auto keyboard = [] {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::focusWidget();
  };
  const int repeats = 2 + Pick(40);
  int sent = 0;
  // The target is looked up again before each press, because a press can open or close something
  // and move the focus. The loop ends early when nothing has the keyboard.
  for (QWidget* target = keyboard(); target && sent < repeats; target = keyboard(), ++sent) {
    // Built by hand because QTest::keyClick would add a release after each press. Only the first
    // press is a fresh one; the rest carry the auto-repeat flag.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                    /*autorep=*/sent > 0);
    QApplication::sendEvent(target, &press);
  }
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  if (QWidget* target = keyboard()) QApplication::sendEvent(target, &release);
  // Counts the presses only, not the release.
  return sent;
}

int TSoakInput::PressSpace() {
  QTest::keyClick(window_, Qt::Key_Space);
  return 1;
}

int TSoakInput::PressEscape() {
  QTest::keyClick(window_, Qt::Key_Escape);
  return 1;
}

int TSoakInput::PressShortcut() {
  const TShortcut& shortcut = kShortcuts[Pick(int(std::size(kShortcuts)))];
  QTest::keyClick(window_, shortcut.key, shortcut.modifiers);
  return 1;
}

int TSoakInput::Click() {
  QWidget& control = RandomControl();
  return ClickAt(control, RandomPointIn(control));
}

int TSoakInput::DoubleClick() {
  QWidget& control = RandomControl();
  QTest::mouseDClick(window_, Qt::LeftButton, {}, control.mapTo(&form_, RandomPointIn(control)));
  return 2;
}

// Opens the box's edit menu; the next keys or clicks go to the menu, as they would.
int TSoakInput::RightClick() {
  QLineEdit& edit = RandomEdit();
  QTest::mouseClick(window_, Qt::RightButton, {}, edit.mapTo(&form_, RandomPointIn(edit)));
  return 1;
}

int TSoakInput::PressAndLeaveButton() {
  // geometry() is relative to the parent, so these points fit the window only while the button and
  // the image are direct children of the form.
  const QPoint on = form_.CalcButton->geometry().center();
  QTest::mousePress(window_, Qt::LeftButton, {}, on);
  QTest::mouseMove(window_, form_.Image1->geometry().center());
  // A Qt button fires only if the mouse is released over it, so this press ends without a click.
  QTest::mouseRelease(window_, Qt::LeftButton, {}, form_.Image1->geometry().center());
  return 1;
}

int TSoakInput::PasteWideText() { return Paste(QString::fromUtf8(kWideTexts[Pick(int(std::size(kWideTexts)))])); }

// Text committed by an input method, as Japanese is typed.
int TSoakInput::CommitWideText() {
  QObject* focus = QGuiApplication::focusObject();
  // Without a focus object there is nowhere to commit the text, and no event is counted.
  if (!focus) return 0;
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8(kWideTexts[Pick(int(std::size(kWideTexts)))]));
  QApplication::sendEvent(focus, &commit);
  return 1;
}

int TSoakInput::PasteLongText() {
  // 1 to 8192 characters; the spaces only set the length and are all overwritten.
  QString text(1 + Pick(8192), u' ');
  for (QChar& c : text) c = QLatin1Char(kTypedCharacters[Pick(sizeof kTypedCharacters - 1)]);
  return Paste(text);
}

int TSoakInput::HugeText() {
  const QString kinds[] = {
      QString(kMegabyte, u'1'),                                // far beyond double
      QString(kMegabyte, u' ') + u'5',                         // spaces, then 5
      QStringLiteral("0.") + QString(kMegabyte, u'0') + u'1',  // a tiny number
      QString(kMegabyte, QChar(0xFF11)),                       // full-width ones
  };
  // An open menu would take the click meant for the box.
  CloseMenu();
  QLineEdit& edit = RandomEdit();
  int events = ClickAt(edit, edit.rect().center());
  QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
  events += 1 + Paste(kinds[Pick(int(std::size(kinds)))]);
  QTest::keyClick(window_, Qt::Key_Return);
  QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window_, '1');
  QTest::keyClick(window_, Qt::Key_Z, Qt::ControlModifier);  // the megabyte is back
  QTest::keyClick(window_, Qt::Key_Return);
  QTest::keyClick(window_, Qt::Key_Y, Qt::ControlModifier);
  // Later paste shortcuts use whatever the clipboard holds, so a short text is left there.
  QGuiApplication::clipboard()->setText(QStringLiteral("45"));  // the megabyte is pasted once
  // The click, Ctrl+A and the paste make 3, and the six keys after the paste bring the total to 9.
  return events + 6;
}

void TSoakInput::CloseMenu() {
  // Esc is sent only when a popup is open; otherwise it would reach the window itself as an extra
  // key.
  if (QApplication::activePopupWidget()) QTest::keyClick(window_, Qt::Key_Escape);
}

void TSoakInput::BackToMainWindow() {
  CloseMenu();
  // Activation is asked for, and waited on, only when another window has the focus.
  if (QGuiApplication::focusWindow() == window_) return;
  form_.activateWindow();
  WaitUntilActive(&form_);
}

// A shown window the window system activates; nothing to wait for when it is not shown
// (F2 while the main window was not the active one opens nothing).
void TSoakInput::WaitUntilActive(QWidget* window) {
  // Waits at most a second and drops the result, so callers cannot take it for granted that the
  // window is active. Null is accepted, which lets CheckWindow() be passed straight in.
  if (window && window->isVisible()) static_cast<void>(QTest::qWaitForWindowActive(window, 1000));
}

// Looked up afresh on each call, and null while the form has no such child.
TMeasurementCheckWindow* TSoakInput::CheckWindow() const { return form_.findChild<TMeasurementCheckWindow*>(); }

// F2 in the main window opens the check window, which takes the keyboard.
int TSoakInput::OpenCheckByKey() {
  QTest::keyClick(window_, Qt::Key_F2);
  WaitUntilActive(CheckWindow());
  return 1;
}

// The answer box's own menu, its last entry chosen with the keyboard.
int TSoakInput::OpenCheckFromMenu() {
  CloseMenu();
  QLineEdit& answer = *form_.AnsEdit;
  QTest::mouseClick(window_, Qt::RightButton, {}, answer.mapTo(&form_, RandomPointIn(answer)));
  QWidget* menu = QApplication::activePopupWidget();
  // With no menu up only the right click counts; the full path below counts 3.
  if (!menu || !menu->windowHandle()) return 1;
  QTest::keyClick(menu->windowHandle(), Qt::Key_Up);  // from the top round to the last entry
  QTest::keyClick(menu->windowHandle(), Qt::Key_Return);
  WaitUntilActive(CheckWindow());
  return 3;
}

int TSoakInput::TabInCheck() {
  // In the loop below the key and the modifier are drawn separately, so Backtab also comes without
  // Shift and Tab with it.
  const int count = 1 + Pick(12);
  for (int i = 0; i < count; ++i)
    QTest::keyClick(CheckWindow()->windowHandle(), Pick(3) == 0 ? Qt::Key_Backtab : Qt::Key_Tab,
                    Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
  return count;
}

int TSoakInput::CopyInCheck() {
  QTest::keyClick(CheckWindow()->windowHandle(), Qt::Key_C, Qt::ControlModifier);
  return 1;
}

int TSoakInput::SelectInCheck() {
  const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down};
  const int count = 1 + Pick(8);
  for (int i = 0; i < count; ++i)
    QTest::keyClick(CheckWindow()->windowHandle(), keys[Pick(int(std::size(keys)))], Qt::ShiftModifier);
  return count;
}

// A point anywhere in the check window's client area, in its own coordinates.
QPoint TSoakInput::PointInCheck() { return RandomPointIn(*CheckWindow()); }

int TSoakInput::ClickInCheck() {
  QTest::mouseClick(CheckWindow()->windowHandle(), Qt::LeftButton, {}, PointInCheck());
  return 1;
}

int TSoakInput::DragInCheck() {
  QWindow* check = CheckWindow()->windowHandle();
  const QPoint from = PointInCheck(), to = PointInCheck();
  QTest::mousePress(check, Qt::LeftButton, {}, from);
  // The stop halfway makes this a drag with movement in between, not a jump from one end to the
  // other.
  QTest::mouseMove(check, (from + to) / 2);
  QTest::mouseMove(check, to);
  QTest::mouseRelease(check, Qt::LeftButton, {}, to);
  return 1;
}

// Digits, Enter, Space, Ctrl+A, F2 and paging: none of them changes anything there.
int TSoakInput::TypeInCheck() {
  const TShortcut keys[] = {{Qt::Key_5, Qt::NoModifier},      {Qt::Key_Return, Qt::NoModifier},
                            {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_A, Qt::ControlModifier},
                            {Qt::Key_F2, Qt::NoModifier},     {Qt::Key_PageDown, Qt::NoModifier},
                            {Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_V, Qt::ControlModifier},
                            {Qt::Key_Menu, Qt::NoModifier},   {Qt::Key_X, Qt::ControlModifier}};
  const TShortcut& key = keys[Pick(int(std::size(keys)))];
  QTest::keyClick(CheckWindow()->windowHandle(), key.key, key.modifiers);
  // The Menu key may have opened a popup, and leaving it open would send the next draw to the main
  // table.
  CloseMenu();
  return 1;
}

int TSoakInput::CloseCheck() {
  QTest::keyClick(CheckWindow()->windowHandle(), Qt::Key_Escape);
  // Without the wait in here, the next draw could come before the focus has moved.
  BackToMainWindow();  // the window manager gives the keyboard back to the main window
  return 1;
}

int TSoakInput::LeaveCheck() {
  BackToMainWindow();
  return 1;
}

// Needs at least six texts, in the order of InputBoxes. Selecting all first makes each text
// replace the old one, though an empty text leaves the old one in place. Six times "100" counts 6
// * (1 + 1 + 3) + 1 = 31 events.
int TSoakInput::TypeAndCalculate(const QStringList& texts) {
  CloseMenu();
  const QList<QLineEdit*> boxes = InputBoxes(form_);
  int events = 0;
  for (int i = 0; i < 6; ++i) {
    events += ClickAt(*boxes[i], boxes[i]->rect().center());
    QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
    events += 1 + TypeText(texts[i]);
  }
  return events + ClickAt(*form_.CalcButton, form_.CalcButton->rect().center());
}

int TSoakInput::Paste(const QString& text) {
  // The text stays on the clipboard, so later paste shortcuts can insert it again.
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(window_, Qt::Key_V, Qt::ControlModifier);
  return 1;
}

int TSoakInput::TypeText(const QString& text) {
  // toLatin1 gives 0 for a character outside Latin-1, so full-width text has to go through Paste
  // or CommitWideText instead.
  for (const QChar c : text) QTest::keyClick(window_, c.toLatin1());
  return int(text.size());
}

int TSoakInput::ClickAt(QWidget& control, QPoint where) {
  // The point is in the control's own coordinates and is mapped to the form's, which are those of
  // the window.
  QTest::mouseClick(window_, Qt::LeftButton, {}, control.mapTo(&form_, where));
  return 1;
}

QLineEdit& TSoakInput::RandomEdit() {
  const QList<QLineEdit*> boxes = TextBoxes(form_);
  return *boxes[Pick(int(boxes.size()))];
}

// Any control, or the window's own background (not the windows it owns: the check window).
QWidget& TSoakInput::RandomControl() {
  QList<QWidget*> controls = form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  controls.removeIf([](const QWidget* control) { return control->isWindow(); });
  // One index more than there are controls: with ten, 0 to 9 pick a control and 10 picks the form
  // itself.
  const int index = Pick(int(controls.size()) + 1);
  return index < controls.size() ? *controls[index] : static_cast<QWidget&>(form_);
}

QPoint TSoakInput::RandomPointIn(const QWidget& control) {
  // Values in braces are evaluated left to right, so x is always drawn before y. Both sizes must
  // be at least 1, as Pick requires.
  return {Pick(control.width()), Pick(control.height())};
}

}  // namespace tsubasami::test_support
