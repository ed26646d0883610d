#include "ui/measurement_check_window.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <algorithm>
#include <string>
#include <vector>

#include "calc/run_calculation.h"
#include "present/answer_words.h"
#include "present/check_texts.h"
#include "ui/form_placement.h"
#include "ui/plan_view.h"
#include "ui/window_language.h"

namespace tsubasami {
namespace {

const present::CheckFrameTexts& Frame() { return present::FrameTexts(kWindowLanguage); }

// The share of the text column's width, in per cent, that the figures' names get.
constexpr int kNameShare = 48;

int FigureRows() { return int(present::CheckFigures(TMeasurementCheck{}, kWindowLanguage).size()) + 1; }

// Flights whose texts are the longest the window shows: every verdict and reason, the
// widest figures, the longest answer. The window is as tall as the tallest of them.
const TCalcTexts kTallestChecks[] = {
    {"300", "400", "30", "20", "40", "35"},        {"300", "400", "20", "30", "40", "35"},
    {"100", "100", "45", "45", "45", "45"},        {"300", "400", "30", "20", "-40", "35"},
    {"0", "400", "30", "20", "40", "35"},          {"300", "400", "30", "20", "40", "89.8"},
    {"3e5", "4e5", "30", "20", "40", "89.8"},      {"100", "100", "45", "45", "90", "90"},
    {"300", "400", "-14.04", "12.53", "40", "35"},
};

}  // namespace

TMeasurementCheckWindow::TMeasurementCheckWindow(QWidget& form)
    : QDialog(&form), plan_(new TPlanView), scroller_(new QScrollArea(this)) {
  setWindowTitle(ShownText(Frame().title));
  setFont(form.font());
  setModal(false);
  const int m = fontMetrics().height();
  auto* content = new QWidget;
  content_ = new QBoxLayout(QBoxLayout::TopToBottom, content);
  content_->setContentsMargins(m, m, m, m);
  content_->setSpacing(m);
  content_->addWidget(plan_, 0, Qt::AlignTop | Qt::AlignLeft);
  content_->addWidget(MakeTextColumn());  // no alignment: its height follows its width
  content_->addStretch();
  scroller_->setWidget(content);
  scroller_->setWidgetResizable(true);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);  // Tab goes from text to text; each scrolls into view
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller_);
  Arrange(TCheckArrangement{false, 26 * m, 26 * m, {}, false});
  FillWithoutAnswer();
}

QLabel* TMeasurementCheckWindow::NewText(QWidget* parent, bool wrap) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(wrap);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setFocusPolicy(Qt::StrongFocus);
  label->installEventFilter(this);
  return label;
}

void TMeasurementCheckWindow::AddRow(QGridLayout& table, int row) {
  auto* name = new QLabel(table_);
  name->setTextFormat(Qt::PlainText);
  name->setWordWrap(true);
  QLabel* value = NewText(table_, true);
  table.addWidget(name, row, 0, Qt::AlignTop);
  table.addWidget(value, row, 1, Qt::AlignTop);
  names_.append(name);
  values_.append(value);
}

// The figures' table, the words on the verdict and the plan's legend, one under another.
QWidget* TMeasurementCheckWindow::MakeTextColumn() {
  const int m = fontMetrics().height();
  textColumn_ = new QWidget;
  table_ = new QWidget(textColumn_);
  auto* table = new QGridLayout(table_);
  table->setContentsMargins(0, 0, 0, 0);
  table->setHorizontalSpacing(m);
  table->setVerticalSpacing(0);
  table->setColumnStretch(0, kNameShare);  // a long name wraps rather than squeeze its figure
  table->setColumnStretch(1, 100 - kNameShare);
  for (int row = 0; row < FigureRows(); ++row) AddRow(*table, row);
  words_ = NewText(textColumn_, true);
  words_->setAccessibleName(ShownText(Frame().verdict));
  legend_ = NewText(textColumn_, true);
  legend_->setText(ShownText(Frame().plan_legend));
  auto* column = new QVBoxLayout(textColumn_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(m);
  column->addWidget(table_);
  column->addWidget(words_);
  column->addWidget(legend_);
  column->addStretch();  // beside a taller plan the room is left below the legend
  return textColumn_;
}

// The text column is as tall as the tallest check makes it at its width: the content
// keeps one size, and a scroll area holds it exactly.
void TMeasurementCheckWindow::Arrange(const TCheckArrangement& arrangement) {
  plan_->setFixedSize(arrangement.planSide, arrangement.planSide);
  textColumn_->setFixedSize(arrangement.textWidth, TallestTextColumn(arrangement.textWidth));
  content_->setDirection(arrangement.sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  if (arrangement.client.isValid()) resize(arrangement.client);
}

void TMeasurementCheckWindow::ShowCheck(const QString& answer, const TAltitudeInput& input,
                                        const TMeasurementCheck& check) {
  shown_ = TShown{answer, input, check};
  Fill(*shown_);
}

void TMeasurementCheckWindow::Fill(const TShown& shown) {
  plan_->SetMeasurement(shown.input, shown.check);
  std::vector<present::FigureRow> rows = present::CheckFigures(shown.check, kWindowLanguage);
  rows.insert(rows.begin(), {std::string(Frame().answer_row),
                             present::AnswerFigure(shown.answer.toStdString(), kWindowLanguage)});
  for (qsizetype i = 0; i < names_.size(); ++i) {
    const bool filled = i < qsizetype(rows.size());
    names_[i]->setText(filled ? ShownText(rows[std::size_t(i)].name) : QString());
    values_[i]->setText(filled ? ShownText(rows[std::size_t(i)].value) : QString());
    values_[i]->setAccessibleName(names_[i]->text());
  }
  names_.last()->setText(QStringLiteral("　　") + names_.last()->text());  // the worst case, under its band
  table_->show();
  words_->setText(ShownText(present::VerdictWords(shown.check, kWindowLanguage)));
  copyText_ = names_.front()->text() + QStringLiteral(": ") + values_.front()->text() + u'\n' +
              ShownText(present::CheckAsText(shown.check, kWindowLanguage));
  setAccessibleDescription(copyText_);
}

void TMeasurementCheckWindow::FillWithoutAnswer() {
  table_->hide();
  words_->setText(ShownText(Frame().no_answer_yet));
  copyText_ = words_->text();
  setAccessibleDescription(copyText_);
}

int TMeasurementCheckWindow::TallestTextColumn(int width) {
  int tallest = 0;
  for (const TCalcTexts& texts : kTallestChecks) {
    const TCalcReply reply = RunCalculation(texts);
    const QString answer = reply.outcome == coResult ? QString::fromStdString(reply.text) : QString();
    const TAltitudeInput& input = reply.conversion.values;
    Fill(TShown{answer, input, CheckMeasurement(input)});
    tallest = std::max(tallest, textColumn_->heightForWidth(width));
  }
  if (shown_)
    Fill(*shown_);
  else
    FillWithoutAnswer();
  return tallest;
}

// Once the window manager has framed it, the frame is kept within the screen.
bool TMeasurementCheckWindow::event(QEvent* event) {
  if (event->type() == QEvent::Paint && !frameFitted_) {
    frameFitted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { FitFrameOnScreen(*this); }, Qt::QueuedConnection);
  }
  return QDialog::event(event);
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

// A text with a selection copies the selection itself; without one, the whole check.
bool TMeasurementCheckWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    const auto* label = qobject_cast<QLabel*>(watched);
    if (label && label->hasSelectedText()) return false;
    CopyAll();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tsubasami
