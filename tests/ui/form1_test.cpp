// The main window under the offscreen platform: its controls and settings, the keys,
// focus and selection, the messages and the answer box, the fault through notify.
#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>
#include <limits>
#include <memory>

#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/form_scaling.h"
#include "ui/image.h"
#include "ui_test_support.h"

using namespace tsubasami;
using namespace tsubasami::test_support;

namespace {

// One row of expected values, used twice: controlsAtStoredPlaces compares the unscaled window with
// it, and scalingToTheDrawnFont scales its corners by the text height.
struct TStoredControl {
  // The object name, by which findChild looks the control up; it also names the test row and the
  // failure message.
  const char* name;
  QRect geometry;  // labels: their stored place; the size follows the caption
  // The caption or starting text in UTF-8. It stays empty for the picture, which has no text to
  // compare.
  const char* text;
};

// The controls in creation order, as the window's settings place them.
// clang-format off
const TStoredControl kStoredControls[] = {
    {"Label1", {20, 16, 29, 12}, "L1[m]"},       {"Label2", {212, 16, 29, 12}, "L2[m]"},
    {"Label3", {16, 44, 38, 12}, "θ1[度]"},      {"Label4", {208, 44, 38, 12}, "θ2[度]"},
    {"Label5", {16, 72, 38, 12}, "φ1[度]"},      {"Label6", {208, 72, 38, 12}, "φ2[度]"},
    {"Label7", {116, 144, 44, 12}, "高さh[m]"},  {"Image1", {12, 172, 377, 340}, ""},
    {"L1Edit", {60, 12, 121, 20}, "0"},          {"L2Edit", {252, 12, 121, 20}, "0"},
    {"T1Edit", {60, 40, 121, 20}, "0"},          {"T2Edit", {252, 40, 121, 20}, "0"},
    {"P1Edit", {60, 68, 121, 20}, "0"},          {"P2Edit", {252, 68, 121, 20}, "0"},
    {"CalcButton", {164, 104, 75, 25}, "計算"},  {"AnsEdit", {168, 140, 121, 20}, "0"},
};
// clang-format on

const QString kZeroElevation = QStringLiteral("φ1またはφ2が0の場合は計算できません。");
// Also expected when one text is unreadable and another elevation is 0, because unreadable input
// is reported ahead of a zero elevation.
const QString kBadInput = QStringLiteral("入力に問題があります。\n半角英数字のみを入力してください。");
const QString kNoSolution = QStringLiteral("計算できませんでした。");
const QString kError = QStringLiteral("エラー");

// An expected box in the command's own style. The overflow fault is shown under the application's
// title instead, so its row builds the box by hand.
TShownBox ErrorBox(const QString& text) { return {text, kError, 0x10}; }

// The report of a square root of a negative number. Its title is the running program's file name,
// taken at run time so that renaming the test binary does not break the comparison.
TShownBox DomainReportBox() {
  return {QStringLiteral("sqrt: DOMAIN error"), QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
          0x12010};
}

}  // namespace

// The base class supplies the form, the recorded boxes and the watchdog. Qt Test calls init and
// cleanup around each data row, so a row starts with a fresh window whose boxes hold 0, and
// nothing typed in one row reaches the next.
class Form1Test : public TForm1TestCase {
  Q_OBJECT

 private Q_SLOTS:
  // Runs once, before the first init, so the watchdog is already there when the first window
  // opens.
  void initTestCase() { StartWatchdog(); }

  // If opening fails here, Qt Test skips the body of the row, so the tests can use form_ without
  // checking it.
  void init() { QVERIFY(OpenForm()); }

  void cleanup() {
    // The returned text describes what went wrong unnoticed during the row; anything but an empty
    // text fails the row, even if its own checks passed.
    const QString unexpected = CloseForm();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void controlsAtStoredPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QString>("text");
    // The captions hold Greek letters and kanji and so need fromUtf8, while the object names are
    // plain ASCII.
    for (const TStoredControl& c : kStoredControls)
      QTest::newRow(c.name) << QString::fromLatin1(c.name) << c.geometry << QString::fromUtf8(c.text);
  }
  void controlsAtStoredPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, stored);
    QFETCH(QString, text);
    QWidget* control = form_->findChild<QWidget*>(name);
    QVERIFY(control);
    // Labels take their size from the font, so only their corner is compared with the table. The
    // early return keeps them away from the full geometry check below.
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // A label keeps its corner and fits its caption in the window font.
      // (The width may exceed the advance by the last glyph's overhang.)
      const QFontMetrics metrics(form_->font());
      QCOMPARE(label->text(), text);
      QCOMPARE(label->pos(), stored.topLeft());
      QCOMPARE(label->height(), metrics.height());
      QVERIFY(label->width() >= metrics.horizontalAdvance(text));
      QVERIFY(label->width() <= metrics.horizontalAdvance(text) + 2);
      return;
    }
    // Edits, the button and the picture must match position and size exactly. The two casts pick
    // out the controls that have a text; the picture matches neither and is checked by geometry
    // alone.
    QCOMPARE(control->geometry(), stored);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) QCOMPARE(edit->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), text);
  }

  // Checks two separate orders. The first list shows that each pointer member of the form points
  // to the control of the same name. The second shows the order in which the window holds its
  // children, which is also the stacking order. Names are joined into one string so that a failure
  // prints the whole order.
  void membersInDeclaredOrder() {
    const QList<QWidget*> declared{form_->Label1,     form_->Label2, form_->Label3,  form_->Label4,
                                   form_->Label5,     form_->Label6, form_->L1Edit,  form_->L2Edit,
                                   form_->T1Edit,     form_->T2Edit, form_->P1Edit,  form_->P2Edit,
                                   form_->CalcButton, form_->Label7, form_->AnsEdit, form_->Image1};
    QStringList names;
    for (QWidget* w : declared) names << w->objectName();
    QCOMPARE(names.join(u' '), QStringLiteral("Label1 Label2 Label3 Label4 Label5 Label6 L1Edit "
                                              "L2Edit T1Edit T2Edit P1Edit P2Edit CalcButton "
                                              "Label7 AnsEdit Image1"));
    // Created (and stacked) in the order of the settings.
    QStringList created;
    // Direct children only, because edits and other controls may own inner widgets. An additional
    // widget placed straight on the form would fail this comparison.
    for (QWidget* w : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) created << w->objectName();
    QCOMPARE(created.join(u' '), QStringLiteral("Label1 Label2 Label3 Label4 Label5 Label6 Label7 "
                                                "Image1 L1Edit L2Edit T1Edit T2Edit P1Edit "
                                                "P2Edit CalcButton AnsEdit"));
  }

  // The labels are numbered in reading order across the two columns, so L1Edit and L2Edit take
  // Label1 and Label2, and the θ boxes follow with Label3 and Label4.
  void accessibleNames_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    // clang-format off
    QTest::newRow("L1Edit") << "L1Edit" << "Label1";
    QTest::newRow("L2Edit") << "L2Edit" << "Label2";
    QTest::newRow("T1Edit") << "T1Edit" << "Label3";
    QTest::newRow("T2Edit") << "T2Edit" << "Label4";
    QTest::newRow("P1Edit") << "P1Edit" << "Label5";
    QTest::newRow("P2Edit") << "P2Edit" << "Label6";
    QTest::newRow("AnsEdit") << "AnsEdit" << "Label7";
    // clang-format on
  }
  // A screen reader names each box by its label ("L1[m]", not "edit, 0").
  void accessibleNames() {
    QFETCH(QString, box);
    QFETCH(QString, label);
    auto* edit = form_->findChild<QLineEdit*>(box);
    auto* caption = form_->findChild<QLabel*>(label);
    // The buddy link is what Qt derives the accessible name and the label relation from; the
    // checks below look at the same link from the screen reader's side.
    QCOMPARE(caption->buddy(), edit);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::EditableText);
    QCOMPARE(reader->text(QAccessible::Name), caption->text());
    QCOMPARE(reader->text(QAccessible::Value), edit->text());
    // An edit may report several relations, so the loop remembers whether one of them leads to the
    // caption instead of expecting it at a fixed place.
    bool labelled = false;
    for (const auto& [other, relation] : reader->relations(QAccessible::Label))
      labelled = labelled || other->object() == caption;
    QVERIFY(labelled);
  }

  // The picture's name is fixed, but its description is searched for the parts a listener needs,
  // so the wording may change as long as each of these terms remains. A missing term is named in
  // the failure.
  void diagramDescribed() {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(form_->Image1);
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::Graphic);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("測定の図"));
    const QString description = reader->text(QAccessible::Description);
    for (const char* part :
         {"発射点", "観測点1", "観測点2", "L1", "L2", "θ1", "θ2", "φ1", "φ2", "ロケット", "足", "高さh"})
      QVERIFY2(description.contains(QString::fromUtf8(part)), part);
  }

  void windowSettings() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("ツバサミ"));
    // Equal size, minimum and maximum mean that the user cannot resize the window; the missing
    // maximize button below goes with that.
    QCOMPARE(form_->size(), QSize(402, 524));
    QCOMPARE(form_->minimumSize(), QSize(402, 524));
    QCOMPARE(form_->maximumSize(), QSize(402, 524));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    // QFont::family returns the family asked for, not the one found. The measured height of 13
    // below therefore matters too: it is the text height the stored layout is designed for, at
    // which no scaling takes place.
    QCOMPARE(form_->font().family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(form_->font().pixelSize(), 12);
    QCOMPARE(MeasuredTextHeight(*form_), 13);
    QCOMPARE(form_->backgroundRole(), QPalette::Button);
    QVERIFY(form_->CalcButton->isDefault());
    // Without a focus policy the picture stays out of the Tab cycle that tabOrder expects.
    QCOMPARE(form_->Image1->focusPolicy(), Qt::NoFocus);
    // QLineEdit stops at 32767 characters by default, so this value shows that the form lifts the
    // limit.
    QCOMPARE(form_->L1Edit->maxLength(), std::numeric_limits<int>::max());
    const QList<QSize> iconSizes = QApplication::windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(32, 32)));  // the rocket, for the title bar and taskbar
  }

  // Tooltips and the boxes' menus are windows of their own: they speak in the window's
  // face and size, not in the desktop's default font for the language.
  void tooltipsAndMenusInTheWindowsFont() {
    // QFontInfo describes the font actually matched, so the comparison concerns what is drawn and
    // not just what was requested.
    const QFontInfo window(form_->font());
    // The caller owns a menu made by createStandardContextMenu, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(form_->AnsEdit->createStandardContextMenu());
    for (const QFont& font : {QToolTip::font(), menu->font()}) {
      QCOMPARE(QFontInfo(font).family(), window.family());
      QCOMPARE(QFontInfo(font).pixelSize(), window.pixelSize());
    }
  }

  void initialFocusSelectsFirstBox() {
    QCOMPARE(QApplication::focusWidget(), form_->L1Edit);
    QCOMPARE(form_->L1Edit->selectedText(), QStringLiteral("0"));
    // The key replaces the selected 0. Were the 0 merely focused and not selected, the box would
    // hold both digits.
    QTest::keyClick(form_->L1Edit, Qt::Key_5);
    QCOMPARE(form_->L1Edit->text(), QStringLiteral("5"));
  }

  void tabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    const QStringList order{"L1Edit", "L2Edit", "T1Edit", "T2Edit", "P1Edit", "P2Edit", "CalcButton", "AnsEdit"};
    // Builds two rows per stop, with the ends joined. For i = 0 the previous index is (0 + 8 - 1)
    // % 8 = 7, AnsEdit; for i = 7 the next is 8 % 8 = 0, L1Edit. Adding the size first keeps the
    // signed index from going negative.
    for (qsizetype i = 0; i < order.size(); ++i) {
      const QString& next = order[(i + 1) % order.size()];
      const QString& previous = order[(i + order.size() - 1) % order.size()];
      QTest::addRow("Tab from %s", qPrintable(order[i])) << order[i] << int(Qt::Key_Tab) << next;
      QTest::addRow("Shift+Tab from %s", qPrintable(order[i])) << order[i] << int(Qt::Key_Backtab) << previous;
    }
  }
  // Tab and Shift+Tab cycle through the eight tab stops; a box so entered is all selected.
  void tabOrder() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    auto* start = form_->findChild<QWidget*>(from);
    auto* target = form_->findChild<QWidget*>(to);
    start->setFocus(Qt::MouseFocusReason);
    // setText drops any selection, such as the one L1Edit has when the window opens, so the
    // selection found at the end can only come from the key press.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->setText(QStringLiteral("123"));
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so the test sends the
    // same pair.
    QTest::keyClick(start, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), target);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) QCOMPARE(edit->selectedText(), QStringLiteral("123"));
  }

  void ctrlTabDoesNothing() {
    QTest::keyClick(form_->L1Edit, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), form_->L1Edit);
  }

  void mouseEntryDoesNotSelect() {
    form_->T1Edit->setText(QStringLiteral("45"));
    // A point inside the 121 x 20 box. The click must leave the caret where the user put it,
    // unlike entry by Tab, which selects the whole text.
    QTest::mouseClick(form_->T1Edit, Qt::LeftButton, {}, QPoint(60, 10));
    QCOMPARE(QApplication::focusWidget(), form_->T1Edit);
    QVERIFY(!form_->T1Edit->hasSelectedText());
  }

  void enterKeys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The expected number of clicks is also the expected number of message boxes: the inputs are
    // still 0, so each run of the command ends in one zero-elevation message.
    QTest::addColumn<int>("clicks");
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    const int shift = Qt::ShiftModifier;
    const int control = Qt::ControlModifier;
    const int alt_keypad = Qt::AltModifier | Qt::KeypadModifier;
    const int enter = Qt::Key_Return;
    const int keypad_enter = Qt::Key_Enter;
    const int esc = Qt::Key_Escape;
    // clang-format off
    QTest::newRow("Enter in L1Edit")           << "L1Edit"     << enter        << none       << 1;
    QTest::newRow("keypad Enter in P2Edit")    << "P2Edit"     << keypad_enter << keypad     << 1;
    QTest::newRow("Enter in AnsEdit")          << "AnsEdit"    << enter        << none       << 1;
    QTest::newRow("Enter on the button")       << "CalcButton" << enter        << none       << 1;
    QTest::newRow("Shift+Enter")               << "L1Edit"     << enter        << shift      << 0;
    QTest::newRow("Ctrl+Enter")                << "T1Edit"     << enter        << control    << 0;
    QTest::newRow("Alt+keypad Enter")          << "L2Edit"     << keypad_enter << alt_keypad << 0;
    QTest::newRow("Shift+Enter on the button") << "CalcButton" << enter        << shift      << 0;
    // Esc must not close the window as it would a dialog; the visibility check in enterKeys covers
    // this.
    QTest::newRow("Esc in a box")              << "T2Edit"     << esc          << none       << 0;
    QTest::newRow("Esc on the button")         << "CalcButton" << esc          << none       << 0;
    // clang-format on
  }
  // Enter clicks the button at once and is consumed; with a modifier, and Esc, nothing.
  void enterKeys() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    auto* control = form_->findChild<QWidget*>(focus);
    control->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(form_->CalcButton, &QPushButton::clicked);
    QSignalSpy returnPressed(form_->L1Edit, &QLineEdit::returnPressed);
    // Press and release are sent apart so that the count can be read between them. That tells a
    // click on key-down from one on key-up.
    QTest::keyPress(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.count(), clicks);  // on the key-down, not on the release
    QTest::keyRelease(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(returnPressed.count(), 0);  // the box never sees the key
    // Shows that the command really ran once per click, and that no box appeared where no click
    // was expected.
    QCOMPARE(boxes_.shown.size(), clicks);
    QVERIFY(form_->isVisible());
    QCOMPARE(QApplication::focusWidget(), control);
  }

  void heldEnterRepeatsTheCommand() {
    QSignalSpy clicked(form_->CalcButton, &QPushButton::clicked);
    for (int i = 0; i < 3; ++i) {
      // The events are built by hand to set the auto-repeat flag: i = 0 is a fresh press, i = 1
      // and 2 are repeats. A button that ignored repeats would give one click instead of three.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                      /*autorep=*/i > 0);
      QApplication::sendEvent(form_->P1Edit, &press);
    }
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(boxes_.shown, QList<TShownBox>(3, ErrorBox(kZeroElevation)));
  }

  void spaceClicksButtonOnRelease() {
    form_->CalcButton->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(form_->CalcButton, &QPushButton::clicked);
    QTest::keyPress(form_->CalcButton, Qt::Key_Space);
    // Space follows the usual button rule and acts on release, whereas Enter acts on the press.
    QCOMPARE(clicked.count(), 0);
    QTest::keyRelease(form_->CalcButton, Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(boxes_.shown, QList<TShownBox>{ErrorBox(kZeroElevation)});
  }

  void spaceInABoxTypesASpace() {
    // setText puts the caret at the end and removes the initial selection, so the space is
    // appended instead of replacing the text.
    form_->L1Edit->setText(QStringLiteral("1"));
    QTest::keyClick(form_->L1Edit, Qt::Key_Space, Qt::NoModifier);
    QCOMPARE(form_->L1Edit->text(), QStringLiteral("1 "));
    QVERIFY(boxes_.shown.isEmpty());
  }

  // The arrows treat the button as a stop between its neighbours in the Tab order: Right and Down
  // go on to AnsEdit, Left and Up go back to P2Edit.
  void arrowsOnTheButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Right") << int(Qt::Key_Right) << "AnsEdit";
    QTest::newRow("Down") << int(Qt::Key_Down) << "AnsEdit";
    QTest::newRow("Left") << int(Qt::Key_Left) << "P2Edit";
    QTest::newRow("Up") << int(Qt::Key_Up) << "P2Edit";
  }
  void arrowsOnTheButton() {
    QFETCH(int, key);
    QFETCH(QString, to);
    form_->CalcButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->CalcButton, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
  }

  // Texts are given in the order L1, L2, θ1, θ2, φ1, φ2. The boxes column lists the messages in
  // the order they must appear, and is empty for a success. In the failing rows the answer 0 is
  // the starting text left untouched, not a result.
  void calculation_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<TShownBox>>("boxes");
    QTest::addColumn<QString>("answer");
    const auto one = [](const QString& t) { return QList<TShownBox>{ErrorBox(t)}; };
    const QStringList ok{"100", "100", "45", "45", "45", "45"};
    // Turns a braced list into a QStringList, since a braced list cannot stand directly after the
    // << operator.
    const auto texts = [](QStringList six) { return six; };
    // This fault leaves the command as an exception and reaches the application's error display,
    // so its box carries the program's title and not the command's error title.
    const QList<TShownBox> overflow{
        {QStringLiteral("浮動小数点数のオーバーフロー."), QStringLiteral("ツバサミ"), 0x10}};
    // clang-format off
    QTest::newRow("every box 0, as at start")  << QStringList(6, QStringLiteral("0"))                << one(kZeroElevation) << "0";
    QTest::newRow("the worked example")        << ok                                                 << QList<TShownBox>{}  << "70.7";
    QTest::newRow("empty L1")                  << texts({"", "100", "45", "45", "45", "45"})        << one(kBadInput)      << "0";
    QTest::newRow("spaces only in L2")         << texts({"100", "   ", "45", "45", "45", "45"})     << one(kBadInput)      << "0";
    QTest::newRow("full-width digits in θ1")   << texts({"100", "100", "１２", "45", "45", "45"})   << one(kBadInput)      << "0";
    QTest::newRow("letters in θ2")             << texts({"100", "100", "45", "abc", "45", "45"})    << one(kBadInput)      << "0";
    // φ1 is 0, yet the unreadable φ2 decides the message: the texts are read before the elevations
    // are tested for zero.
    QTest::newRow("φ1 zero with a bad φ2")     << texts({"100", "100", "45", "45", "0", "x"})       << one(kBadInput)      << "0";
    // 1e400 exceeds the largest double, about 1.8e308, and counts as unreadable input. Compare the
    // 1e155 row, which can be read and faults later.
    QTest::newRow("1e400 beyond double in φ2") << texts({"100", "100", "45", "45", "45", "1e400"})  << one(kBadInput)      << "0";
    QTest::newRow("φ2 zero")                   << texts({"100", "100", "45", "45", "45", "0"})      << one(kZeroElevation) << "0";
    // Two boxes for one command: the calculation reports the square root's domain error while it
    // runs, and the command then says that there is no solution.
    QTest::newRow("negative sum: domain report first")
                                               << texts({"100", "100", "135", "135", "45", "45"})
                                               << QList<TShownBox>{DomainReportBox(), ErrorBox(kNoSolution)} << "0";
    // 1e155 fits a double but its square, 1e310, does not, so the text passes the input check and
    // the fault arises in the calculation.
    QTest::newRow("overflow fault in the error display")
                                               << texts({"1e155", "0", "45", "45", "45", "45"})     << overflow            << "0";
    // clang-format on
  }
  // Enter in a box runs the command: the answer, or the boxes in the order shown.
  void calculation() {
    QFETCH(QStringList, texts);
    QFETCH(QList<TShownBox>, boxes);
    QFETCH(QString, answer);
    SetInputs(texts);
    QTest::keyClick(form_->L1Edit, Qt::Key_Return);
    // Compares the whole list, so an extra, missing or reordered box fails the row.
    QCOMPARE(boxes_.shown, boxes);
    QCOMPARE(form_->AnsEdit->text(), answer);
    // Neither the message nor the new answer may take the focus from the box where Enter was
    // pressed.
    QCOMPARE(QApplication::focusWidget(), form_->L1Edit);
  }

  void longAnswerShowsItsStart_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("answerStart");
    // With both elevations at 90 degrees the answer is finite but huge, because π/2 has no exact
    // floating-point value.
    const QStringList wide{"100", "100", "45", "45", "90", "90"};
    // Large lengths that still work: the square of 1e150 is 1e300, inside the range of a double,
    // unlike the 1e155 used for the overflow rows.
    const QStringList huge{"1e150", "1e150", "45", "45", "45", "45"};
    // clang-format off
    QTest::newRow("Enter in L1Edit") << wide << "Enter in L1Edit" << "1154793009182505216.0";
    QTest::newRow("Enter in AnsEdit") << wide << "Enter in AnsEdit" << "1154793009182505216.0";
    QTest::newRow("click on the button") << huge << "click" << "7.071067811865";
    QTest::newRow("Space on the button") << huge << "Space" << "7.071067811865";
    // clang-format on
  }
  // An answer wider than its box shows its first digits, whichever way it was asked for.
  void longAnswerShowsItsStart() {
    QFETCH(QStringList, texts);
    QFETCH(QString, route);
    QFETCH(QString, answerStart);
    SetInputs(texts);
    // Puts a foreign text in the box, so a matching start proves that the command replaced it. It
    // also leaves the caret at the end, from where the command has to bring it back.
    form_->AnsEdit->setText(QStringLiteral("typed by hand"));
    if (route == QStringLiteral("Enter in L1Edit")) QTest::keyClick(form_->L1Edit, Qt::Key_Return);
    if (route == QStringLiteral("Enter in AnsEdit")) {
      form_->AnsEdit->setFocus(Qt::TabFocusReason);
      QTest::keyClick(form_->AnsEdit, Qt::Key_Return);
    }
    if (route == QStringLiteral("click")) QTest::mouseClick(form_->CalcButton, Qt::LeftButton);
    if (route == QStringLiteral("Space")) {
      form_->CalcButton->setFocus(Qt::TabFocusReason);
      QTest::keyClick(form_->CalcButton, Qt::Key_Space);
    }
    QVERIFY(boxes_.shown.isEmpty());
    QLineEdit& answer = *form_->AnsEdit;
    QVERIFY2(answer.text().startsWith(answerStart), qPrintable(answer.text()));
    // Makes sure the case is a real one: if the answer fitted the box, its start would be in view
    // whatever the caret did.
    QVERIFY(QFontMetrics(answer.font()).horizontalAdvance(answer.text()) > answer.width());
    // QLineEdit scrolls to keep the caret visible, and setText leaves the caret at the end. Only a
    // caret at 0 brings the leading digits into view.
    QCOMPARE(answer.cursorPosition(), 0);
    QVERIFY(!answer.hasSelectedText());
    // The rectangle is in the edit's own coordinates, so a centre from 0 to 7 pixels means that
    // the text is not scrolled away to the left.
    const QRect caret = answer.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(caret.center().x() >= 0);  // the caret, before the first digit, is in view
    QVERIFY(caret.center().x() < 8);
  }

  // Tabbing through the answer box selects the whole answer and leaves its start in view.
  void longAnswerStaysReadableWhenTabbedThrough() {
    SetInputs({"100", "100", "45", "45", "90", "90"});
    QTest::keyClick(form_->P2Edit, Qt::Key_Return);
    const QString answer = form_->AnsEdit->text();
    QCOMPARE(answer, QStringLiteral("1154793009182505216.0"));
    form_->CalcButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->CalcButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->AnsEdit);
    QCOMPARE(form_->AnsEdit->selectedText(), answer);
    // An ordinary selectAll leaves the caret at the end and would show the last digits. Here the
    // selection has to run backwards, so that the whole text is selected with the caret at 0.
    QCOMPARE(form_->AnsEdit->cursorPosition(), 0);
    QTest::keyClick(form_->AnsEdit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->L1Edit);
    QCOMPARE(form_->AnsEdit->cursorPosition(), 0);
    // Shift+Tab from the first stop wraps round to the answer box, so entry from the other side is
    // checked as well.
    QTest::keyClick(form_->L1Edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(form_->AnsEdit->selectedText(), answer);
    QCOMPARE(form_->AnsEdit->cursorPosition(), 0);
    QTest::keyClick(form_->AnsEdit, Qt::Key_7);  // typing still replaces the whole text
    QCOMPARE(form_->AnsEdit->text(), QStringLiteral("7"));
  }

  // Positions count the gaps in 12345. Shift+Up from 3 to 2 passes over the third digit and
  // selects 3; Shift+Down from 1 to 2 selects 2. The rows at 0 and 5 show that the caret stops at
  // the ends and the focus does not move on.
  void upAndDownMoveTheCaret_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("selected");
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("Up moves back one") << "L1Edit" << int(Qt::Key_Up) << none << 3 << 2 << "";
    QTest::newRow("Down moves forward one") << "P2Edit" << int(Qt::Key_Down) << none << 3 << 4 << "";
    QTest::newRow("Up at the start stays") << "T1Edit" << int(Qt::Key_Up) << none << 0 << 0 << "";
    QTest::newRow("Down at the end stays") << "T2Edit" << int(Qt::Key_Down) << none << 5 << 5 << "";
    QTest::newRow("Shift+Up selects back") << "L2Edit" << int(Qt::Key_Up) << shift << 3 << 2 << "3";
    QTest::newRow("Shift+Down selects on") << "AnsEdit" << int(Qt::Key_Down) << shift << 1 << 2 << "2";
  }
  // In an edit box Up and Down move the caret as Left and Right do; the focus stays.
  void upAndDownMoveTheCaret() {
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, selected);
    auto* edit = form_->findChild<QLineEdit*>(box);
    edit->setFocus(Qt::MouseFocusReason);
    edit->setText(QStringLiteral("12345"));
    // Has to follow setText, which moves the caret to the end.
    edit->setCursorPosition(from);
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->cursorPosition(), to);
    QCOMPARE(edit->selectedText(), selected);
    QCOMPARE(edit->text(), QStringLiteral("12345"));
  }

  // The window works as before after a fault escaped the command.
  void windowWorksAfterOverflow() {
    SetInputs({"1e155", "0", "45", "45", "45", "45"});
    QTest::mouseClick(form_->CalcButton, Qt::LeftButton);
    QCOMPARE(boxes_.shown.size(), 1);
    QCOMPARE(QApplication::focusWidget(), form_->CalcButton);
    // The exception must not leave the button looking pressed after the mouse has been released.
    QVERIFY(!form_->CalcButton->isDown());
    SetInputs({"100", "100", "45", "45", "45", "45"});
    QTest::mouseClick(form_->CalcButton, Qt::LeftButton);
    QCOMPARE(form_->AnsEdit->text(), QStringLiteral("70.7"));
    // The recorded boxes add up over the test, so a count still at 1 means that the second
    // calculation showed none.
    QCOMPARE(boxes_.shown.size(), 1);
  }

  void answerBoxRules() {
    SetInputs({"100", "100", "45", "45", "45", "45"});
    QTest::keyClick(form_->T1Edit, Qt::Key_Return);
    QCOMPARE(form_->AnsEdit->text(), QStringLiteral("70.7"));
    form_->P1Edit->setText(QStringLiteral("0"));  // a failure keeps the earlier answer
    QTest::keyClick(form_->T1Edit, Qt::Key_Return);
    QCOMPARE(form_->AnsEdit->text(), QStringLiteral("70.7"));
    // The mouse reason avoids selecting the old answer, so abc is typed into it and the box holds
    // text that is not a number when the command runs.
    form_->AnsEdit->setFocus(Qt::MouseFocusReason);  // typed text is never read...
    QTest::keyClicks(form_->AnsEdit, QStringLiteral("abc"));
    form_->P1Edit->setText(QStringLiteral("60"));
    QTest::keyClick(form_->AnsEdit, Qt::Key_Return);  // ...and a success replaces it
    // Raising φ1 alone from 45 to 60 changes the answer from 70.7 to 89.7, so this cannot be the
    // earlier result put back.
    QCOMPARE(form_->AnsEdit->text(), QStringLiteral("89.7"));
    QCOMPARE(boxes_.shown, QList<TShownBox>{ErrorBox(kZeroElevation)});
  }

  // After a switch to another window and back, the focus is where it was, unselected.
  void focusReturnsOnReactivation() {
    form_->T2Edit->setText(QStringLiteral("45"));
    // Enters by mouse so that nothing is selected beforehand; a selection after the return could
    // then only come from the reactivation being mistaken for entry by Tab.
    QTest::mouseClick(form_->T2Edit, Qt::LeftButton, {}, QPoint(30, 10));
    QWidget other;
    other.setGeometry(10, 10, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), form_->T2Edit);
    QVERIFY(!form_->T2Edit->hasSelectedText());
  }

  void scalingToTheDrawnFont_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("designed font, no scaling") << "IPAPGothic" << 12;
    QTest::newRow("fallback font, taller") << "DejaVu Sans" << 12;
    QTest::newRow("larger font") << "IPAPGothic" << 16;
    QTest::newRow("much larger font") << "IPAPGothic" << 22;
    // The picture keeps its 377 x 340 pixels while the rest shrinks. At a text height of 10, for
    // example, the width would scale to 402 x 10 / 13 = 309, too narrow for it, so the client area
    // has to grow beyond the scaled size.
    QTest::newRow("smaller font keeps the picture whole") << "IPAPGothic" << 9;
  }
  // Layout scales by M / 13; content sizes prevail; nothing overlaps or is clipped.
  void scalingToTheDrawnFont() {
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFont font(family);
    font.setPixelSize(pixelSize);
    // The font must be set before ScaleToFont, which lays the controls out for the font the form
    // has at that moment. The 13 passed to it is the text height of the stored layout.
    form_->setFont(font);
    const QSize client = ScaleToFont(*form_, QSize(402, 524), 13);
    const int m = MeasuredTextHeight(*form_);
    if (m == 13) QCOMPARE(client, QSize(402, 524));
    // A lower bound and not an equality, since the picture or the captions may need more room than
    // scaling alone gives.
    QVERIFY(client.width() >= MulDivRound(402, m, 13));
    QVERIFY(client.height() >= MulDivRound(524, m, 13));
    QList<QRect> placed;
    for (const TStoredControl& c : kStoredControls) {
      const QRect r = form_->findChild<QWidget*>(QString::fromLatin1(c.name))->geometry();
      // Only the corners follow the scale exactly. At a text height of 26, Label2 would move from
      // (212, 16) to (424, 32). Sizes depend on the content and are covered by the overlap and
      // clipping checks.
      QCOMPARE(r.topLeft(), QPoint(MulDivRound(c.geometry.x(), m, 13), MulDivRound(c.geometry.y(), m, 13)));
      QVERIFY2(QRect(QPoint(0, 0), client).contains(r), c.name);
      // Comparing each control with those placed before it covers every pair once, 120 pairs for
      // the 16 controls. The message names the later control of an overlapping pair.
      for (const QRect& other : placed) QVERIFY2(!other.intersects(r), c.name);
      placed << r;
    }
    QCOMPARE(form_->Image1->size(), QSize(377, 340));
    // An edit is the text height plus 7 pixels: 13 + 7 gives the stored height of 20.
    QCOMPARE(form_->L1Edit->height(), m + 7);
  }

 private:
  void SetInputs(const QStringList& texts) { FillInputBoxes(*form_, texts); }
};

// Supplies main. The moc output is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
TSUBASAMI_UI_TEST_MAIN(Form1Test)
#include "form1_test.moc"
