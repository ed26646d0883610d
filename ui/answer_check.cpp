#include "ui/answer_check.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "ui/measurement_check_texts.h"
#include "ui/measurement_check_window.h"

namespace tsubasami {

TAnswerCheck::TAnswerCheck(QWidget& form, QLineEdit& answerBox)
    : QObject(&form), form_(form), box_(answerBox), open_(new QAction(CheckMenuText(), this)) {
  open_->setShortcut(QKeySequence(kShortcutKey));
  open_->setShortcutContext(Qt::WindowShortcut);
  form_.addAction(open_);
  connect(open_, &QAction::triggered, this, &TAnswerCheck::OpenWindow);
  box_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&box_, &QWidget::customContextMenuRequested, this, &TAnswerCheck::ShowMenu);
}

void TAnswerCheck::Answered(const TCalcTexts& texts, const QString& answer) {
  const std::optional<TAltitudeInput> input = ConvertMeasurementTexts(texts);
  if (!input) return;  // cannot happen after an answer; the box keeps its old check
  last_ = TChecked{answer, *input, CheckMeasurement(*input)};
  const QString summary = CheckSummary(last_->check);
  box_.setToolTip(summary);
  box_.setAccessibleDescription(summary);
  if (window_) ShowInWindow();
}

void TAnswerCheck::OpenWindow() {
  if (!window_) {
    window_ = new TMeasurementCheckWindow(form_);
    window_->adjustSize();
    window_->move(form_.frameGeometry().topRight() + QPoint(8, 0));
  }
  if (last_) ShowInWindow();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void TAnswerCheck::ShowInWindow() { window_->ShowCheck(last_->answer, last_->input, last_->check); }

// The standard edit menu as the box would show it, with the check at its end.
void TAnswerCheck::ShowMenu(const QPoint& at) {
  QMenu* menu = box_.createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addSeparator();
  menu->addAction(open_);
  menu->popup(box_.mapToGlobal(at));
}

}  // namespace tsubasami
