// The measurement check at the answer box: tooltip and accessible description, the
// context menu entry and F2, the check window and its plan view, and proof that the main
// window's boxes, keys and focus are as they were. Saves a screenshot of the window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "calc/convert_texts.h"
#include "cli/check_report.h"
#include "present/label_box.h"
#include "present/plan_drawing.h"
#include "ui/Unit1.h"
#include "ui/answer_check.h"
#include "ui/measurement_check_window.h"
#include "ui/plan_view.h"
#include "ui_test_support.h"

using namespace tsubasami;
using namespace tsubasami::test_support;

// Drives the real main form with simulated typing, clicks and keys, then compares what the
// measurement check shows with fixed texts or with the report composed by the command line tool's
// code. Each test starts from a form opened by init; Calculate puts six texts in the input boxes
// and clicks the button, and Check finds the form's TAnswerCheck, whose Window stays null until
// the check is opened. The form and the record of message boxes come from the base class and are
// shared by the tests and helpers. Where a report is needed, the same six texts also go through
// ConvertTexts and CheckMeasurement, without the window.
class MeasurementCheckTest : public TForm1TestCase {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { StartWatchdog(); }

  // Qt Test calls this before each test function and each data row, so no row sees an answer or
  // check window left by another. If opening fails, the test itself is not run.
  void init() { QVERIFY(OpenForm()); }

  void cleanup() {
    // Runs after every test, also a failed one. The returned text becomes the failure message, so
    // anything but an empty string fails the test just finished.
    const QString unexpected = CloseForm();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  // Nothing of the check exists before it is asked for: no tooltip, no window.
  void nothingBeforeTheFirstAnswer() {
    QVERIFY(form_->AnsEdit->toolTip().isEmpty());
    QVERIFY(form_->AnsEdit->accessibleDescription().isEmpty());
    QVERIFY(Check()->Window() == nullptr);
    // Searches all descendants of the form, so a dialog built early is found even if Check does
    // not report it.
    QVERIFY(form_->findChildren<QDialog*>().isEmpty());
    Calculate({"300", "400", "30", "20", "40", "35"});
    QVERIFY2(Check()->Window() == nullptr, "an answer alone builds no window");
  }

  // An expected text ending in three dots is compared only up to the dots; other texts must match
  // exactly. The closing error in the rows is the gap between the two heights divided by their
  // sum: 214.0 - 189.4 = 24.6, over 403.4, gives 6.1 %.
  void tooltipAfterEachAnswer_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("tooltip");
    // clang-format off
    QTest::newRow("closes at 6.1 %")
        << QStringList{"300", "400", "30", "20", "40", "35"} << "203.0"
        << "高さh（答え） 203.0 m\n"
           "観測点1からの高さ 189.4 m\n"
           "観測点2からの高さ 214.0 m\n"
           "二つの高さの差（閉合差） 6.1 %（一致している）\n"
           "角度を ±0.5° 読み違えたときの答えの幅 ±2.7 m（1.3 %）、いちばん悪い場合 ±4.4 m（2.2 %）";
    // The answer stays 203.0 when the two angles change places, so it cannot reveal the slip; the
    // separate heights can: 297.7 - 78.1 = 219.6, over 375.8, gives 58.4 %.
    QTest::newRow("θ exchanged: the same answer, open")
        << QStringList{"300", "400", "20", "30", "40", "35"} << "203.0"
        << "高さh（答え） 203.0 m\n"
           "観測点1からの高さ 78.1 m\n"
           "観測点2からの高さ 297.7 m\n"
           "二つの高さの差（閉合差） 58.4 %（食い違っている）\n"
           "角度を ±0.5° 読み違えたときの答えの幅 ±2.7 m（1.3 %）、いちばん悪い場合 ±4.4 m（2.2 %）";
    // With no usable crossing point there are no separate heights, so dashes stand in for them and
    // the reason replaces the percentage. The answer and its reading error are still given.
    QTest::newRow("sight lines coincide")
        << QStringList{"100", "100", "45", "45", "45", "45"} << "70.7"
        << "高さh（答え） 70.7 m\n"
           "観測点1からの高さ —\n"
           "観測点2からの高さ —\n"
           "二つの高さの差（閉合差） —（視線がほぼ平行）\n"
           "角度を ±0.5° 読み違えたときの答えの幅 ±0.9 m（1.2 %）、いちばん悪い場合 ±1.2 m（1.8 %）";
    // The tangent of 90° comes out finite, because the nearest double to a right angle in radians
    // falls just short of it: about 1.633 × 10^16. Times the 70.71 m of the 45° row that makes
    // about 1.15 × 10^18, so the answer is a number and not a failure.
    QTest::newRow("a long answer: whole, with its size")
        << QStringList{"100", "100", "45", "45", "90", "90"} << "1154793009182505216.0"
        << "高さh（答え） 1154793009182505216.0 m（約 1.15 × 10^18 m）\n観測点1からの高さ —\n...";
    // The heights are dashes here too, but the reason given must differ from the one for parallel
    // sight lines.
    QTest::newRow("station at the launch point")
        << QStringList{"0", "400", "30", "20", "40", "35"} << "162.4"
        << "高さh（答え） 162.4 m\n"
           "観測点1からの高さ —\n"
           "観測点2からの高さ —\n"
           "二つの高さの差（閉合差） —（確かめられない）\n"
           "角度を ±0.5° 読み違えたときの答えの幅 ...";
    // clang-format on
  }
  void tooltipAfterEachAnswer() {
    QFETCH(QStringList, texts);
    QFETCH(QString, answer);
    QFETCH(QString, tooltip);
    Calculate(texts);
    if (!answer.endsWith(QStringLiteral("..."))) QCOMPARE(form_->AnsEdit->text(), answer);
    const QString shown = form_->AnsEdit->toolTip();
    // Cutting the three dots leaves the prefix to look for; startsWith gives no detail on failure,
    // so the whole tooltip is passed as the message.
    if (tooltip.endsWith(QStringLiteral("...")))
      QVERIFY2(shown.startsWith(tooltip.chopped(3)), qPrintable(shown));
    else
      QCOMPARE(shown, tooltip);
    // Screen readers must get the same text as the tooltip.
    QCOMPARE(form_->AnsEdit->accessibleDescription(), shown);
    // None of these inputs, however odd, may raise a message box.
    QVERIFY(boxes_.shown.isEmpty());
  }

  // A calculation that fails changes nothing in the window: the check stays too.
  void aFailureKeepsTheCheck() {
    Calculate({"300", "400", "30", "20", "40", "35"});
    const QString before = form_->AnsEdit->toolTip();
    // The zero in the fifth box makes the calculation fail with exactly one message box. Answer
    // and tooltip must both stay, or the check would describe another answer than the one on show.
    Calculate({"300", "400", "30", "20", "0", "35"});
    QCOMPARE(boxes_.shown.size(), 1);
    QCOMPARE(form_->AnsEdit->toolTip(), before);
    QCOMPARE(form_->AnsEdit->text(), QStringLiteral("203.0"));
  }

  // The right click still focuses the box and opens its edit menu, with the check and the
  // launch day added.
  void contextMenuKeepsTheEditMenu() {
    form_->AnsEdit->setText(QStringLiteral("12"));
    // QTest sends only the press and release to the widget, which gives it the focus but opens no
    // menu. The context menu event therefore has to be sent separately.
    QTest::mouseClick(form_->AnsEdit, Qt::RightButton, {}, QPoint(20, 10));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10), form_->AnsEdit->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(form_->AnsEdit, &event);
    // The menu can be picked up here only if it was opened without blocking; a menu run in its own
    // event loop would keep sendEvent from returning.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    // The expected entries come from a fresh standard menu of the same box, so they hold for any
    // Qt translation. The caller owns that menu, hence the unique_ptr.
    const std::unique_ptr<QMenu> standard(form_->AnsEdit->createStandardContextMenu());
    QStringList expected;
    for (const QAction* action : standard->actions()) expected << action->text();
    // The empty text is the separator in front of the two added entries.
    expected << QString() << QStringLiteral("測定の確認…") << QStringLiteral("大会の記録…");
    QCOMPARE(texts, expected);
    QAction* check = menu->actions().at(menu->actions().size() - 2);
    QCOMPARE(check->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(menu->actions().last()->shortcut(), QKeySequence());  // no key of the main window's taken
    QCOMPARE(QApplication::focusWidget(), form_->AnsEdit);
    // Triggered before the menu closes, while the action is sure to exist.
    check->trigger();
    menu->close();
    QVERIFY(Check()->Window() && Check()->Window()->isVisible());
  }

  void f2OpensTheWindowFromAnyControl_data() {
    QTest::addColumn<QString>("focus");
    // Each name serves both as the row's tag and as the object name that findChild looks up.
    for (const char* name : {"L1Edit", "P2Edit", "CalcButton", "AnsEdit"}) QTest::newRow(name) << name;
  }
  // F2 opens the window and touches no box; Esc closes it and the focus is back.
  void f2OpensTheWindowFromAnyControl() {
    QFETCH(QString, focus);
    Calculate({"300", "400", "30", "20", "40", "35"});
    auto* control = form_->findChild<QWidget*>(focus);
    // Arriving by Tab makes a line edit select all its text, so there is a selection that F2 could
    // disturb and that must still be there at the end.
    control->setFocus(Qt::TabFocusReason);
    const QStringList texts = BoxTexts();
    const QString selected = SelectedText(control);
    QTest::keyClick(control, Qt::Key_F2);
    TMeasurementCheckWindow* window = Check()->Window();
    QVERIFY(window && window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(!window->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form_->isEnabled());
    QCOMPARE(BoxTexts(), texts);
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // Focus can be compared only once the main window is active again: without an active window
    // focusWidget may be null.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), control);
    QCOMPARE(SelectedText(control), selected);
  }

  // Open beside the main window, the check follows each new answer and the keys of the
  // main window keep their meaning: Enter calculates, Tab moves on, Esc does nothing.
  void windowFollowsAnswersWithoutTakingTheFocus() {
    Calculate({"300", "400", "30", "20", "40", "35"});
    Check()->OpenWindow();
    TMeasurementCheckWindow* window = Check()->Window();
    QVERIFY(Figures(*window).contains(QStringLiteral("\n6.1 %（一致している）\n")));
    // Opening the check may have made its window the active one, so the form is brought back
    // before keys are sent to it.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Exchanging 30 and 20 keeps the answer at 203.0 but moves the closing error from 6.1 % to
    // 58.4 %, so the figures prove that the open window was refreshed.
    form_->T1Edit->setText(QStringLiteral("20"));
    form_->T2Edit->setText(QStringLiteral("30"));
    form_->T1Edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(form_->T1Edit, Qt::Key_Return);
    QVERIFY(window->isVisible());
    QVERIFY(Figures(*window).contains(QStringLiteral("\n58.4 %（食い違っている）\n")));
    QVERIFY(window->Words()->text().startsWith(
        QStringLiteral("観測点1と観測点2から別々に出した高さ h1 と h2 が、10 % を超えて")));
    // Refreshing must not raise or activate the check window, or the user's next keys would go to
    // the wrong place.
    QCOMPARE(QApplication::activeWindow(), form_.get());
    QCOMPARE(QApplication::focusWidget(), form_->T1Edit);
    QTest::keyClick(form_->T1Edit, Qt::Key_Escape);
    QVERIFY2(window->isVisible(), "Esc in the main window still does nothing");
    QTest::keyClick(form_->T1Edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->T2Edit);
    // Tab into a box still selects its content, ready to be typed over.
    QCOMPARE(form_->T2Edit->selectedText(), QStringLiteral("30"));
  }

  void windowBeforeAnyAnswerSaysSo() {
    // Opening without an answer is allowed and must give a window with an explanation.
    Check()->OpenWindow();
    QVERIFY(Check()->Window()->Words()->text().startsWith(QStringLiteral("まだ答えがありません")));
  }

  // The window takes the main window's font and is laid out by its text height.
  void windowFollowsTheFormsFont() {
    // The font is changed before the window is first opened, so the window has to pick up the
    // form's current font when it is built.
    QFont bigger = form_->font();
    bigger.setPixelSize(18);
    form_->setFont(bigger);
    Check()->OpenWindow();
    TMeasurementCheckWindow* window = Check()->Window();
    QCOMPARE(window->font().pixelSize(), 18);
    // Sizes are measured in text heights, not pixels: with a height of 24, the plan would have to
    // be 528 to 624 pixels wide.
    const int m = QFontMetrics(bigger).height();
    QVERIFY2(window->PlanView()->width() >= 22 * m && window->PlanView()->width() <= 26 * m,
             "the plan is 22 to 26 text heights square");
    QCOMPARE(window->PlanView()->height(), window->PlanView()->width());
    QCOMPARE(window->windowTitle(), QStringLiteral("測定の確認"));
    QVERIFY2(window->parentWidget() == form_.get(), "owned by the main window: no taskbar button");
  }

  // The window's table and words are the tool's report, line for line, for every kind of
  // flight: what the faces show is composed once.
  void windowShowsTheToolsReport_data() {
    // Each row needs six texts that can be converted, since the test reads indexes 0 to 5 directly
    // and uses the converted values at once.
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("closes") << QStringList{"300", "400", "30", "20", "40", "35"};
    QTest::newRow("θ exchanged") << QStringList{"300", "400", "20", "30", "40", "35"};
    QTest::newRow("sight lines coincide") << QStringList{"100", "100", "45", "45", "45", "45"};
    QTest::newRow("sign slip") << QStringList{"300", "400", "30", "20", "-40", "35"};
    QTest::newRow("foot behind") << QStringList{"300", "400", "150", "150", "40", "35"};
    QTest::newRow("station at the pad") << QStringList{"0", "400", "30", "20", "40", "35"};
    QTest::newRow("almost overhead") << QStringList{"300", "400", "30", "20", "40", "89.8"};
  }
  void windowShowsTheToolsReport() {
    QFETCH(QStringList, texts);
    Calculate(texts);
    Check()->OpenWindow();
    const TMeasurementCheckWindow* window = Check()->Window();
    const QStringList names = LabelTexts(window->FigureNames());
    const QStringList figures = LabelTexts(window->FigureValues());
    QCOMPARE(names.size(), figures.size());
    // The first figure is the answer itself, which the tool's report does not contain. It is
    // checked against the answer box here, and the loop below starts at row 1.
    QCOMPARE(figures.front(), form_->AnsEdit->text() + QStringLiteral(" m"));
    QString shown;
    for (qsizetype i = 1; i < names.size(); ++i)
      shown += names[i].trimmed() + QStringLiteral(": ") + figures[i] + u'\n';
    // The report ends with the same words as the window, closed by a line break.
    shown += window->Words()->text() + u'\n';
    std::vector<std::string> six;
    for (const QString& text : texts) six.push_back(text.toStdString());
    const TextConversion conversion = ConvertTexts({six[0], six[1], six[2], six[3], six[4], six[5]});
    const std::string report = cli::CheckReport(CheckMeasurement(conversion.values), present::Language::kJapanese);
    QCOMPARE(shown, QString::fromStdString(report));
  }

  // The plan places its labels by boxes estimated from their characters: the window's
  // font draws every label within its box, so placed clear means drawn clear.
  void planLabelsFitTheirBoxes_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("closes") << QStringList{"300", "400", "30", "20", "40", "35"};
    // The tangent of 89.8° is about 286, so with distances of hundreds of kilometres the height
    // labels carry many digits, a hard case for the width estimate.
    QTest::newRow("huge heights") << QStringList{"3e5", "4e5", "30", "20", "40", "89.8"};
    QTest::newRow("negative heights") << QStringList{"300", "400", "-30", "80", "40", "35"};
    QTest::newRow("no figures") << QStringList{"0", "400", "30", "20", "40", "35"};
  }
  void planLabelsFitTheirBoxes() {
    QFETCH(QStringList, texts);
    Calculate(texts);
    Check()->OpenWindow();
    const TPlanView& plan = *Check()->Window()->PlanView();
    const QFontMetricsF metrics(plan.font());
    const double m = plan.fontMetrics().height();
    // The plan is laid out with the whole-number text height m; the exact height of the font must
    // not exceed it, or labels would stick out above or below their boxes.
    QVERIFY(metrics.height() <= m);
    std::vector<std::string> six;
    for (const QString& text : texts) six.push_back(text.toStdString());
    const TextConversion conversion = ConvertTexts({six[0], six[1], six[2], six[3], six[4], six[5]});
    // Composes the drawing again with the size, text height and language of the plan on show,
    // because the labels and their estimates depend on them.
    const present::PlanDrawing drawing =
        present::DrawPlan(conversion.values, CheckMeasurement(conversion.values), plan.width(), plan.height(), m,
                          present::Language::kJapanese);
    int labels = 0;
    for (const present::PlanShape& shape : drawing.shapes) {
      // The shapes are variants; get_if gives null for lines and other shapes without text, which
      // are skipped.
      const auto* label = std::get_if<present::PlanLabel>(&shape);
      if (!label) continue;
      ++labels;
      const double drawn = metrics.horizontalAdvance(QString::fromStdString(label->text));
      QVERIFY2(drawn <= present::EstimatedTextWidth(label->text, m), label->text.c_str());
    }
    // Without this count the loop would pass on a drawing that has no labels at all.
    QVERIFY(labels >= 7);
  }

  // The figures and the words take the keyboard, and Ctrl+C copies the whole check as the
  // tool prints it, or only what is selected.
  void copiesTheCheckAsText() {
    Calculate({"300", "400", "30", "20", "40", "35"});
    Check()->OpenWindow();
    TMeasurementCheckWindow* window = Check()->Window();
    // Follows the focus chain as the Tab key would, passing over hidden widgets and those that do
    // not take Tab. The chain is a ring, so the walk ends at its starting widget if nothing else
    // qualifies.
    const auto nextByTab = [](QWidget* from) {
      QWidget* next = from->nextInFocusChain();
      while (next != from && !(next->isVisible() && (next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
      return next;
    };
    const QList<QLabel*>& values = window->FigureValues();
    for (qsizetype i = 0; i + 1 < values.size(); ++i) QCOMPARE(nextByTab(values[i]), values[i + 1]);
    QCOMPARE(nextByTab(values.last()), window->Words());
    QCOMPARE(nextByTab(window->Words()), window->Legend());
    for (qsizetype i = 0; i < values.size(); ++i)  // a screen reader names each figure by its row
      QCOMPARE(values[i]->accessibleName(), window->FigureNames()[i]->text().trimmed());
    // Emptied first, so that text left from an earlier copy cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(window->Words(), QKeySequence::Copy);
    const TextConversion conversion = ConvertTexts({"300", "400", "30", "20", "40", "35"});
    const QString report = QString::fromStdString(
        cli::CheckReport(CheckMeasurement(conversion.values), present::Language::kJapanese));
    // The copied text puts the answer line in front, since the report leaves it out.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("高さh（答え）: 203.0 m\n") + report);
    QCOMPARE(window->accessibleDescription(), QGuiApplication::clipboard()->text());
    // A figure with nothing selected copies the whole check as well, not just its own text.
    QTest::keySequence(values[3], QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("高さh（答え）: 203.0 m\n") + report);
    // Selects the first five characters of "203.0 m", which are the number without its unit.
    values.front()->setSelection(0, 5);
    QTest::keySequence(values.front(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("203.0"));
    QTest::keyClick(values.front(), Qt::Key_Escape);
    QVERIFY2(!window->isVisible(), "Esc still closes it from a figure");
  }

  // The screenshots for the README: a sound measurement and the same with θ exchanged.
  void screenshots() {
    SaveShot({"300", "400", "30", "20", "40", "35"}, QStringLiteral("measurement-check-closed.png"));
    // Runs with the window still open from the first shot, so the second picture shows it after an
    // update.
    SaveShot({"300", "400", "20", "30", "40", "35"}, QStringLiteral("measurement-check-open.png"));
  }

 private:
  // Looked up on each call, because every test has a new form and a kept pointer would outlive its
  // owner.
  TAnswerCheck* Check() const { return form_->findChild<TAnswerCheck*>(); }

  static QStringList LabelTexts(const QList<QLabel*>& labels) {
    QStringList texts;
    for (const QLabel* label : labels) texts << label->text();
    return texts;
  }
  // The figures one a line, between line breaks.
  static QString Figures(const TMeasurementCheckWindow& window) {
    // The breaks at both ends let a search for "\n6.1 %…\n" match a whole figure only, wherever it
    // stands in the list; without them "16.1 %" would match too.
    return u'\n' + LabelTexts(window.FigureValues()).join(u'\n') + u'\n';
  }

  QStringList BoxTexts() const { return TextsOf(TextBoxes(*form_)); }

  static QString SelectedText(QWidget* control) {
    // A control that is not a line edit, such as the button, gives an empty string, so comparisons
    // before and after still hold for it.
    auto* edit = qobject_cast<QLineEdit*>(control);
    return edit ? edit->selectedText() : QString();
  }

  void Calculate(const QStringList& texts) {
    // The texts go in the order of the input boxes; the third and fourth are T1Edit and T2Edit.
    FillInputBoxes(*form_, texts);
    // The click is delivered synchronously, so callers can read the answer and tooltip straight
    // after this returns.
    QTest::mouseClick(form_->CalcButton, Qt::LeftButton);
  }

  void SaveShot(const QStringList& texts, const QString& name) {
    Calculate(texts);
    Check()->OpenWindow();
    TMeasurementCheckWindow* window = Check()->Window();
    // A failed QVERIFY leaves only this helper, so the second shot is still tried when the first
    // one fails.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();  // the layout follows the new texts
    const QImage shot = window->grab().toImage();
    QVERIFY(!shot.isNull());
    const QString folder = QString::fromUtf8(TSUBASAMI_ARTIFACT_DIR);
    // Creates missing parent folders too; if that does not work, the save below fails the test.
    QDir().mkpath(folder);
    QVERIFY(shot.save(folder + u'/' + name));
  }
};

// The moc file has to be included after the class, because a class with Q_OBJECT defined in a
// source file gets its meta-object code from there.
TSUBASAMI_UI_TEST_MAIN(MeasurementCheckTest)
#include "measurement_check_test.moc"
