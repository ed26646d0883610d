#include "ui/answer_check.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <algorithm>

#include "present/answer_words.h"
#include "present/check_texts.h"
#include "ui/measurement_check_window.h"
#include "ui/window_language.h"

namespace tsubasami {

TAnswerCheck::TAnswerCheck(QWidget& form, QLineEdit& answerBox)
    : QObject(&form),
      form_(form),
      box_(answerBox),
      open_(new QAction(ShownText(present::FrameTexts(kWindowLanguage).menu), this)) {
  open_->setShortcut(QKeySequence(kShortcutKey));
  open_->setShortcutContext(Qt::WindowShortcut);
  form_.addAction(open_);
  connect(open_, &QAction::triggered, this, &TAnswerCheck::OpenWindow);
  box_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&box_, &QWidget::customContextMenuRequested, this, &TAnswerCheck::ShowMenu);
}

void TAnswerCheck::Answered(const TAltitudeInput& values, const QString& answer) {
  last_ = TChecked{answer, values, CheckMeasurement(values)};
  // The whole answer first (the box shows only its start when it is long), then the check.
  const QString summary = ShownText(present::AnswerLine(answer.toStdString(), kWindowLanguage) + "\n" +
                                    present::CheckSummary(last_->check, kWindowLanguage));
  box_.setToolTip(summary);
  box_.setAccessibleDescription(summary);
  if (window_) ShowInWindow();
}

void TAnswerCheck::OpenWindow() {
  const bool first = window_ == nullptr;
  if (first) window_ = new TMeasurementCheckWindow(form_);
  if (last_) ShowInWindow();
  if (first) {
    window_->adjustSize();
    PlaceBesideForm();
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

// To the right of the main window where the screen has room, else to its left, else as
// far right as the screen allows.
void TAnswerCheck::PlaceBesideForm() {
  const QRect screen = form_.screen()->availableGeometry();
  const QRect main = form_.frameGeometry();
  const QSize size = window_->frameGeometry().size();
  int x = main.right() + 1 + kGap;
  if (x + size.width() - 1 > screen.right()) x = main.left() - kGap - size.width();
  if (x < screen.left()) x = std::max(screen.left(), screen.right() + 1 - size.width());
  const int y = std::clamp(main.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
  window_->move(x, y);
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
