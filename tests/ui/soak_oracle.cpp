/*
 * Recomputes, from the texts in the six boxes, what a click on Calculate should have shown, and
 * compares that with what the window did show. The button's signal runs Check(), which calls
 * ExpectedBoxes() for the expected messages and answer and then reads the boxes recorded since the
 * last check. Differences go into the caller's problem list instead of stopping the run, so the
 * form, the recorded boxes and that list must outlive this object.
 */
#include "soak_oracle.h"

#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "calc/exceptions.h"
#include "calc/fpu.h"
#include "calc/run_calculation.h"
#include "calc/scoped_math_error_reporter.h"
#include "present/error_display.h"
#include "ui/Unit1.h"

namespace tsubasami::test_support {

TCalculationOracle::TCalculationOracle(TForm1& form, const QList<TShownBox>& shown, QStringList& problems)
    : form_(form), shown_(shown), problems_(problems) {
  // With context_ as the receiver, Qt drops the connection when the oracle is destroyed, so a
  // later click cannot call into a dead `this`.
  QObject::connect(form.CalcButton, &QPushButton::clicked, &context_, [this] { Check(); });
}

// The boxes the calculation shows for the boxes' texts now; `answer` gets the answer text
// when there is one.
QStringList TCalculationOracle::ExpectedBoxes(QString& answer) const {
  QStringList boxes;
  // Reports raised during the calculation land in `boxes` before the outcome's own text is added
  // below, which gives the order the comparison needs.
  const ScopedMathErrorReporter reporter(
      [&boxes](const std::string& text) { boxes << QString::fromStdString(text); });
  const std::string l1 = form_.L1Edit->text().toStdString(), l2 = form_.L2Edit->text().toStdString();
  const std::string t1 = form_.T1Edit->text().toStdString(), t2 = form_.T2Edit->text().toStdString();
  const std::string p1 = form_.P1Edit->text().toStdString(), p2 = form_.P2Edit->text().toStdString();
  try {
    const TCalcReply reply = RunCalculation(TCalcTexts{l1, l2, t1, t2, p1, p2});
    if (reply.outcome == coResult)
      answer = QString::fromStdString(reply.text);
    else
      boxes << QString::fromStdString(reply.text);
  } catch (const Exception& fault) {
    // A fault may leave the floating-point unit disturbed; it is set up again before anything else
    // computes.
    InitFloatingPointUnit();
    boxes << QString::fromStdString(present::ErrorDisplayText(fault.Message()));
  }
  return boxes;
}

void TCalculationOracle::Check() {
  ++calculations;
  QString answer;
  const QStringList expected = ExpectedBoxes(answer);
  QStringList seen;
  // Takes only the new boxes: with checkedBoxes_ at 3 and five recorded, entries 3 and 4 are read
  // and the mark moves to 5, even on a mismatch, so one difference is not reported twice.
  for (qsizetype i = checkedBoxes_; i < shown_.size(); ++i) seen << shown_[i].text;
  checkedBoxes_ = shown_.size();
  if (seen != expected)
    problems_ << QStringLiteral("calculation %1 showed [%2], expected [%3]")
                     .arg(calculations)
                     .arg(seen.join(QStringLiteral(" | ")).left(200),
                          expected.join(QStringLiteral(" | ")).left(200));
  if (answer.isEmpty()) return;
  ++answers;
  if (form_.AnsEdit->text() != answer)
    problems_ << QStringLiteral("calculation %1 put \"%2\" in AnsEdit, expected \"%3\"")
                     .arg(calculations)
                     .arg(form_.AnsEdit->text().left(40), answer);
}

}  // namespace tsubasami::test_support
