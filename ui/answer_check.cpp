#include "ui/answer_check.h"

#include <QAction>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "present/answer_words.h"
#include "present/check_texts.h"
#include "ui/check_window_layout.h"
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
  if (first) PlaceBesideForm();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

// Sized and placed once, beside the main window where there is room and never over the
// answer box where that can be helped (check_window_layout.h). The window manager's
// frame is taken to be the main window's.
void TAnswerCheck::PlaceBesideForm() {
  QHash<int, int> tallest;  // the text column's height by width, measured once each
  TCheckMetrics metrics;
  metrics.textHeight = window_->fontMetrics().height();
  metrics.textColumnHeight = [this, &tallest](int width) {
    if (!tallest.contains(width)) tallest.insert(width, window_->TallestTextColumn(width));
    return tallest.value(width);
  };
  metrics.frameExtra = form_.frameGeometry().size() - form_.size();
  // A pixel to spare: under a fractional scale the bar may take one more than it says.
  metrics.scrollBarWidth = window_->Scroller()->verticalScrollBar()->sizeHint().width() + 1;
  const QRect answerBox(box_.mapToGlobal(QPoint(0, 0)), box_.size());
  const TCheckPlacement placement =
      PlaceCheckWindow(form_.screen()->availableGeometry(), form_.frameGeometry(), answerBox, metrics);
  window_->Arrange(placement.arrangement);
  window_->move(placement.frame.topLeft());
}

void TAnswerCheck::ShowInWindow() { window_->ShowCheck(last_->answer, last_->input, last_->check); }

// The standard edit menu as the box would show it, with the check at its end.
void TAnswerCheck::ShowMenu(const QPoint& at) {
  QMenu* menu = box_.createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addSeparator();
  menu->addAction(open_);
  menu->addActions(moreActions_);
  menu->popup(box_.mapToGlobal(at));
}

}  // namespace tsubasami
