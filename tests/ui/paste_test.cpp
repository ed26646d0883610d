// Pasting into the window: every way a person pastes (keys, the box's menu, dropping
// text) and what each puts into the boxes. The grammar itself: tests/present.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <optional>

#include "calc/decimal_separator.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/clipboard_values.h"
#include "ui_test_support.h"

using namespace tsubasami;
using namespace tsubasami::test_support;

namespace {

// Pastes text into the form's boxes and checks what each box holds, where the focus goes and that
// no input stays selected. init opens a form for each test and cleanup closes it, so typed text
// does not carry over. pasteRoutes_data supplies rows to pasteRoutes, which delivers the same text
// by key press, through PasteFromMenu or through Drop. The clipboard is shared by the whole
// application, so a test that pastes from it sets it first.
const QStringList kStartTexts(6, QStringLiteral("0"));
// In the order of Inputs(): index 2 is T1Edit and index 3 is T2Edit.
const QStringList kWorkedExample{"100", "100", "45", "45", "45", "45"};

}  // namespace

class PasteTest : public TForm1TestCase {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { StartWatchdog(); }

  void init() { QVERIFY(OpenForm()); }

  void cleanup() {
    // The result is held until the separator is reset, because a failed QVERIFY2 returns at once
    // and would leave the setting to the next test.
    const QString unexpected = CloseForm();
    SetDecimalSeparator('.');
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void pasteRoutes_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("texts");  // the six input boxes afterwards
    QTest::addColumn<QString>("answerBox");
    QTest::addColumn<QString>("focus");
    const QStringList start = kStartTexts;
    const QString row = QStringLiteral("100\t100\t45\t45\t45\t45\r\n");
    const QString rowOfLines = QStringLiteral("100\n100\n45\n45\n45\n45\n");
    // Four routes by six cases make 24 rows, with the route put in front of each name to keep the
    // names distinct.
    for (const char* route : {"Ctrl+V", "Shift+Insert", "menu", "drop"}) {
      const auto name = [route](const char* what) { return QStringLiteral("%1, %2").arg(route, what); };
      QTest::newRow(qPrintable(name("line break into T1Edit")))
          << route << "T1Edit"
          << "200\n"
          << QStringList{"0", "0", "200", "0", "0", "0"} << "0"
          << "T1Edit";
      QTest::newRow(qPrintable(name("row into L1Edit"))) << route << "L1Edit" << row << kWorkedExample << "0"
                                                         << "CalcButton";
      // The tab after the sixth value must not count as a seventh, which would stop the text from
      // being a row.
      QTest::newRow(qPrintable(name("row with a trailing tab into L1Edit")))
          << route << "L1Edit" << QStringLiteral("100\t100\t45\t45\t45\t45\t\r\n") << kWorkedExample << "0"
          << "CalcButton";
      // The paste starts in P2Edit, yet the values still go in from L1Edit onwards.
      QTest::newRow(qPrintable(name("row of lines into P2Edit")))
          << route << "P2Edit" << rowOfLines << kWorkedExample << "0"
          << "CalcButton";
      // The answer box never spreads a row: it keeps the tabs as text, and the inputs stay as they
      // were.
      QTest::newRow(qPrintable(name("row into the answer box: its first line")))
          << route << "AnsEdit" << row << start << "100\t100\t45\t45\t45\t45"
          << "AnsEdit";
      // One value short of a row, so the whole string goes into L2Edit and the focus stays there.
      QTest::newRow(qPrintable(name("five values: text")))
          << route << "L2Edit"
          << "1 2 3 4 5" << QStringList{"0", "1 2 3 4 5", "0", "0", "0", "0"} << "0"
          << "L2Edit";
    }
  }
  // Every way of pasting: a line break never enters a box; a row fills all six boxes.
  void pasteRoutes() {
    QFETCH(QString, route);
    QFETCH(QString, box);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, texts);
    QFETCH(QString, answerBox);
    QFETCH(QString, focus);
    auto* target = form_->findChild<QLineEdit*>(box);
    target->setFocus(Qt::TabFocusReason);  // its "0" all selected: the paste replaces it
    if (route == QStringLiteral("drop")) {
      // A drop lands at a point instead of replacing the selection, so the old "0" has to go
      // first.
      target->setText(QString());
      Drop(*target, clipboard);
    } else {
      QGuiApplication::clipboard()->setText(clipboard);
      if (route == QStringLiteral("Ctrl+V")) QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
      if (route == QStringLiteral("Shift+Insert")) QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
      if (route == QStringLiteral("menu")) QVERIFY(PasteFromMenu(*target));
    }
    QCOMPARE(InputTexts(), texts);
    QCOMPARE(form_->AnsEdit->text(), answerBox);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    for (const QLineEdit* edit : Inputs()) QVERIFY(!edit->hasSelectedText());
  }

  // A row pasted, then Enter: the answer; each box takes its own paste back with Undo.
  void pastedRowCalculatesAndUndoes() {
    // A value other than "0" shows that Undo brings back this box's own earlier text.
    form_->T2Edit->setText(QStringLiteral("30"));
    QGuiApplication::clipboard()->setText(QStringLiteral("100;100;45;45;45;45"));
    QTest::keyClick(form_->T1Edit, Qt::Key_V, Qt::ControlModifier);
    // The Return below goes to this button, so the paste must already have moved the focus here.
    QCOMPARE(QApplication::focusWidget(), form_->CalcButton);
    QTest::keyClick(form_->CalcButton, Qt::Key_Return);
    QCOMPARE(form_->AnsEdit->text(), QStringLiteral("70.7"));
    QVERIFY(boxes_.shown.isEmpty());
    QStringList before = kStartTexts;
    before[3] = QStringLiteral("30");
    const QList<QLineEdit*> inputs = Inputs();
    for (qsizetype i = 0; i < inputs.size(); ++i) {
      inputs[i]->setFocus(Qt::MouseFocusReason);
      // One Undo must take back the whole paste: T2Edit goes from "45" to "30", and Redo then
      // returns it to "45".
      QTest::keyClick(inputs[i], Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(inputs[i]->text(), before[i]);
      QTest::keyClick(inputs[i], Qt::Key_Y, Qt::ControlModifier);
      QCOMPARE(inputs[i]->text(), kWorkedExample[i]);
    }
  }

  // A plain paste inserts at the caret, keeping the rest of the box.
  void firstLineInsertedAtTheCaret() {
    form_->L1Edit->setFocus(Qt::MouseFocusReason);
    form_->L1Edit->setText(QStringLiteral("1|9"));
    // setText leaves the caret at the end, so it is moved between "|" and "9"; the first line,
    // "23", then gives "1|239".
    form_->L1Edit->setCursorPosition(2);
    QGuiApplication::clipboard()->setText(QStringLiteral("23\n45\n"));
    QTest::keyClick(form_->L1Edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form_->L1Edit->text(), QStringLiteral("1|239"));
    QTest::keyClick(form_->L1Edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form_->L1Edit->text(), QStringLiteral("1|9"));
  }

 private:
  QList<QLineEdit*> Inputs() const { return InputBoxes(*form_); }
  QStringList InputTexts() const { return TextsOf(Inputs()); }

  // Opens the box's own menu as a right click would and chooses Paste.
  bool PasteFromMenu(QLineEdit& box) {
    const QPoint where = box.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, box.mapToGlobal(where));
    QApplication::sendEvent(&box, &event);
    // The menu is looked up straight after the event, which works only if the box's handler
    // returns with the menu still open.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    QAction* paste = nullptr;
    // Only the start is compared, since Qt may add the shortcut after the action's words.
    for (QAction* action : menu->actions())
      if (action->text().startsWith(QStringLiteral("貼り付け"))) paste = action;
    // Triggering a disabled action does nothing, so it is reported here as a failure instead of
    // showing up later as a wrong text.
    if (!paste || !paste->isEnabled()) return false;
    menu->hide();
    paste->trigger();
    return true;
  }

  void Drop(QLineEdit& box, const QString& text) {
    // Both events only point to this data; sendEvent returns after delivery, so a local object
    // lives long enough.
    QMimeData data;
    data.setText(text);
    const QPointF where = box.rect().center();
    // A real drag enters the widget before it drops, so the box gets the same sequence here.
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
  }
};

TSUBASAMI_UI_TEST_MAIN(PasteTest)
#include "paste_test.moc"
