#include "ui/measurement_check_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "present/answer_words.h"
#include "present/check_texts.h"
#include "ui/plan_view.h"
#include "ui/window_language.h"

namespace tsubasami {
namespace {

// The width of the figures and words, in text heights.
constexpr int kTextColumnHeights = 26;

const present::CheckFrameTexts& Frame() { return present::FrameTexts(kWindowLanguage); }

QString FigureNames(const std::vector<present::FigureRow>& rows) {
  QStringList names{ShownText(Frame().answer_row)};
  for (const present::FigureRow& row : rows) names.append(ShownText(row.name));
  names.last().prepend(QStringLiteral("　　"));  // the worst case, under the band it belongs to
  return names.join(u'\n');
}

QString FigureValues(const QString& answer, const std::vector<present::FigureRow>& rows) {
  QStringList values{ShownText(present::AnswerFigure(answer.toStdString(), kWindowLanguage))};
  for (const present::FigureRow& row : rows) values.append(ShownText(row.value));
  return values.join(u'\n');
}

}  // namespace

TMeasurementCheckWindow::TMeasurementCheckWindow(QWidget& form)
    : QDialog(&form),
      plan_(new TPlanView(this)),
      names_(new QLabel(this)),
      figures_(new QLabel(this)),
      words_(new QLabel(this)) {
  setWindowTitle(ShownText(Frame().title));
  setFont(form.font());
  setModal(false);
  const int m = fontMetrics().height();
  names_->setTextFormat(Qt::PlainText);
  figures_->setTextFormat(Qt::PlainText);
  words_->setTextFormat(Qt::PlainText);
  for (QLabel* label : {figures_, words_}) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    label->installEventFilter(this);
  }
  figures_->setAccessibleName(ShownText(Frame().figures));
  words_->setAccessibleName(ShownText(Frame().verdict));
  words_->setWordWrap(true);
  words_->setFixedWidth(kTextColumnHeights * m);
  SetWords(ShownText(Frame().no_answer_yet));
  copyText_ = words_->text();
  plan_->setFixedSize(plan_->sizeHint());
  auto* table = new QHBoxLayout;
  table->setSpacing(m);
  table->addWidget(names_);
  table->addWidget(figures_, 1);
  auto* text = new QVBoxLayout;
  text->addLayout(table);
  text->addSpacing(m);
  text->addWidget(words_);
  auto* legend = new QLabel(ShownText(Frame().plan_legend), this);
  legend->setWordWrap(true);
  legend->setFixedWidth(kTextColumnHeights * m);
  legend->setFixedHeight(legend->heightForWidth(legend->width()));
  text->addSpacing(m);
  text->addWidget(legend);
  text->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(m, m, m, m);
  layout->setSpacing(m);
  layout->addWidget(plan_);
  layout->addLayout(text);
}

void TMeasurementCheckWindow::ShowCheck(const QString& answer, const TAltitudeInput& input,
                                        const TMeasurementCheck& check) {
  plan_->SetMeasurement(input, check);
  const std::vector<present::FigureRow> rows = present::CheckFigures(check, kWindowLanguage);
  names_->setText(FigureNames(rows));
  figures_->setText(FigureValues(answer, rows));
  SetWords(ShownText(present::VerdictWords(check, kWindowLanguage)));
  copyText_ = names_->text().section(u'\n', 0, 0) + QStringLiteral(": ") + figures_->text().section(u'\n', 0, 0) +
              u'\n' + ShownText(present::CheckAsText(check, kWindowLanguage));
  figures_->setAccessibleDescription(copyText_);
}

void TMeasurementCheckWindow::CopyAll() const { QGuiApplication::clipboard()->setText(copyText_); }

void TMeasurementCheckWindow::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopyAll();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// A label with a selection copies the selection itself; without one, the whole check.
bool TMeasurementCheckWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    const auto* label = qobject_cast<QLabel*>(watched);
    if (label && label->hasSelectedText()) return false;
    CopyAll();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TMeasurementCheckWindow::SetWords(const QString& words) {
  words_->setText(words);
  words_->setFixedHeight(words_->heightForWidth(words_->width()));
  if (layout()) {
    layout()->activate();
    resize(size().expandedTo(sizeHint()));  // room for longer words; never shrinks under the user
  }
}

}  // namespace tsubasami
