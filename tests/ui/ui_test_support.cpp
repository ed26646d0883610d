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
  caught.swap(unexpected_);
  return caught;
}

void TModalBoxWatchdog::Check() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  const auto* box = qobject_cast<QMessageBox*>(modal);
  unexpected_ += QStringLiteral("unexpected modal box \"%1\": %2\n")
                     .arg(modal->windowTitle(), box ? box->text() : QString());
  if (auto* dialog = qobject_cast<QDialog*>(modal))
    dialog->reject();
  else
    modal->close();
}

char* toString(const TShownBox& box) {
  const QString text = QStringLiteral("{\"%1\", \"%2\", 0x%3}")
                           .arg(box.text, box.caption, QString::number(box.flags, 16));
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
