#include "ui/measurement_check_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>
#include <cmath>

#include "present/figure_text.h"
#include "ui/measurement_check_texts.h"
#include "ui/plan_view.h"

namespace tsubasami {
namespace {

// The width of the figures and words, in text heights.
constexpr int kTextColumnHeights = 26;

QString FootText(const TMeasurementCheck& check) {
  if (!check.sighting) return QStringLiteral("—");
  const TTriangulation& s = *check.sighting;
  return QStringLiteral("第1の線 ") + Metres(s.foot.x) + QStringLiteral("、第2の線 ") + Metres(s.foot.y);
}

QString FigureNames(const TMeasurementCheck& check) {
  return QStringList{
      QStringLiteral("高さh（答え）"),
      QStringLiteral("観測点1からの高さ h1"),
      QStringLiteral("観測点2からの高さ h2"),
      QStringLiteral("閉合差"),
      QStringLiteral("足の位置"),
      QStringLiteral("足までの水平距離"),
      QStringLiteral("視線の交わる角"),
      QStringLiteral("読み取り誤差 ±") +
          QString::fromStdString(present::DegreesText(check.reading_error_degrees)) + QStringLiteral(" での幅"),
      QStringLiteral("　　同じく最悪の場合"),
  }
      .join(u'\n');
}

QString FigureValues(const QString& answer, const TMeasurementCheck& check) {
  const auto& s = check.sighting;
  const auto pick = [&s](double TTriangulation::*figure) {
    return s ? std::optional((*s).*figure) : std::nullopt;
  };
  return QStringList{
      answer + QStringLiteral(" m"),
      Metres(pick(&TTriangulation::h1)),
      Metres(pick(&TTriangulation::h2)),
      Percent(check.closurePercent) + QStringLiteral("（") + VerdictShort(check.verdict) + QStringLiteral("）"),
      FootText(check),
      QStringLiteral("d1 ") + Metres(pick(&TTriangulation::d1)) + QStringLiteral("、d2 ") +
          Metres(pick(&TTriangulation::d2)),
      check.crossingDegrees
          ? QString::fromStdString(present::OneDecimal(*check.crossingDegrees)) + QStringLiteral("°")
          : QStringLiteral("—"),
      check.band.rss ? BandFigure(check.band.rss, check.height) : BandText(check),
      BandFigure(check.band.worst, check.height),
  }
      .join(u'\n');
}

}  // namespace

TMeasurementCheckWindow::TMeasurementCheckWindow(QWidget& form)
    : QDialog(&form),
      plan_(new TPlanView(this)),
      names_(new QLabel(this)),
      figures_(new QLabel(this)),
      words_(new QLabel(this)) {
  setWindowTitle(CheckWindowTitle());
  setFont(form.font());
  setModal(false);
  const int m = fontMetrics().height();
  names_->setTextFormat(Qt::PlainText);
  figures_->setTextFormat(Qt::PlainText);
  figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  words_->setTextFormat(Qt::PlainText);
  words_->setWordWrap(true);
  words_->setFixedWidth(kTextColumnHeights * m);
  SetWords(NoAnswerYetText());
  plan_->setFixedSize(plan_->sizeHint());
  auto* table = new QHBoxLayout;
  table->setSpacing(m);
  table->addWidget(names_);
  table->addWidget(figures_, 1);
  auto* text = new QVBoxLayout;
  text->addLayout(table);
  text->addSpacing(m);
  text->addWidget(words_);
  auto* legend = new QLabel(PlanLegendText(), this);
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
  names_->setText(FigureNames(check));
  figures_->setText(FigureValues(answer, check));
  SetWords(VerdictWords(check));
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
