/*
 * Sets up and tears down the window under test and supplies the text box helpers. Opening installs
 * the recording message box service before the form is built; closing destroys the form before
 * taking the service away, then hands back whatever the watchdog noted. The watchdog's timer runs
 * in the event loop, including the nested loop of a modal box, which is how it can end one that
 * blocks a test. The list from InputBoxes fixes the order the other box helpers follow.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace tsubasami::test_support {

TModalBoxWatchdog::TModalBoxWatchdog() {
  timer_.setInterval(50);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
}

void TModalBoxWatchdog::Start() { timer_.start(); }

void TModalBoxWatchdog::Stop() { timer_.stop(); }

QString TModalBoxWatchdog::TakeUnexpected() {
  QString caught;
  // The swap leaves the member empty, so one test's catch is not reported again by the next.
  caught.swap(unexpected_);
  return caught;
}

void TModalBoxWatchdog::Check() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  const auto* box = qobject_cast<QMessageBox*>(modal);
  unexpected_ +=
      QStringLiteral("unexpected modal box \"%1\": %2\n").arg(modal->windowTitle(), box ? box->text() : QString());
  if (auto* dialog = qobject_cast<QDialog*>(modal))
    dialog->reject();
  else
    modal->close();
}

QList<QLineEdit*> InputBoxes(const TForm1& form) {
  return {form.L1Edit, form.L2Edit, form.T1Edit, form.T2Edit, form.P1Edit, form.P2Edit};
}

QList<QLineEdit*> TextBoxes(const TForm1& form) { return InputBoxes(form) << form.AnsEdit; }

void FillInputBoxes(const TForm1& form, const QStringList& texts) {
  const QList<QLineEdit*> boxes = InputBoxes(form);
  Q_ASSERT(texts.size() == boxes.size());
  for (qsizetype i = 0; i < boxes.size(); ++i) boxes[i]->setText(texts[i]);
}

QStringList TextsOf(const QList<QLineEdit*>& boxes) {
  QStringList texts;
  for (const QLineEdit* box : boxes) texts << box->text();
  return texts;
}

char* toString(const TShownBox& box) {
  const QString text =
      QStringLiteral("{\"%1\", \"%2\", 0x%3}").arg(box.text, box.caption, QString::number(box.flags, 16));
  // qstrdup allocates with new[], as QTest expects of a toString result, which it frees with
  // delete[].
  return qstrdup(text.toUtf8().constData());
}

bool TForm1TestCase::OpenForm() {
  TApplication::Instance()->SetMessageBoxService(&boxes_);
  form_ = std::make_unique<TForm1>();
  form_->show();
  return QTest::qWaitForWindowActive(form_.get());
}

QString TForm1TestCase::CloseForm() {
  form_.reset();
  TApplication::Instance()->SetMessageBoxService(nullptr);
  boxes_.shown.clear();
  return watchdog_.TakeUnexpected();
}

}  // namespace tsubasami::test_support
