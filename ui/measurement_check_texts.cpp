/*
 * Turns a finished measurement check into Japanese text. Small formatters for metres, per cent and
 * the band feed the multi-line summary, while VerdictWords gives the longer explanation and turns
 * to NoCheckReason when there was no check. Missing values stay empty optionals until the
 * formatters write them as a dash. No state is kept between calls.
 */
#include "ui/measurement_check_texts.h"

#include <QStringList>

#include "present/figure_text.h"

namespace tsubasami {
namespace {

QString Number(double value) { return QString::fromStdString(present::OneDecimal(value)); }

QString DegreesText(double degrees) { return QString::fromStdString(present::DegreesText(degrees)); }

// Why there is no check, from what the check could still work out.
QString NoCheckReason(const TMeasurementCheck& check) {
  // The order of the tests matters: without a crossing angle this reason wins even if the sighting
  // is missing too, and the elevation is blamed only when both are present.
  if (!check.crossingDegrees)
    return QStringLiteral(
        "観測点が発射点にあるか、距離が正でないため、確認できません。"
        "L1 と L2 は発射点から観測点までの距離です。");
  if (!check.sighting) return QStringLiteral("観測点の高さが数として大きすぎるため、確認できません。");
  // The height goes with tan φ, so a misreading Δφ changes it by about 2Δφ / sin 2φ: for 0.5° at φ
  // = 5° that is 0.01745 / 0.1736, about 10 %.
  return QStringLiteral(
      "仰角が水平か真上から 5° 以内のため、確認できません。"
      "そこでは 0.5° の読み違いだけで観測点の高さが 10 % 以上動きます。");
}

}  // namespace

QString CheckMenuText() { return QStringLiteral("測定の確認…"); }
QString CheckWindowTitle() { return QStringLiteral("測定の確認"); }

QString Metres(std::optional<double> metres) {
  return metres ? Number(*metres) + QStringLiteral(" m") : QStringLiteral("—");
}

QString Percent(std::optional<double> percent) {
  return percent ? Number(*percent) + QStringLiteral(" %") : QStringLiteral("—");
}

QString VerdictShort(TCheckVerdict verdict) {
  switch (verdict) {
    case cvClosed: return QStringLiteral("閉じている");
    case cvOpen: return QStringLiteral("開いている");
    case cvWeakGeometry: return QStringLiteral("視線がほぼ平行");
    case cvBehindStation: return QStringLiteral("観測点の後ろで交わる");
    case cvNoCheck: break;
  }
  // Reached by cvNoCheck and by a value outside the enumeration.
  return QStringLiteral("確認できない");
}

QString BandFigure(std::optional<double> metres, std::optional<double> height) {
  if (!metres) return QStringLiteral("—");
  QString text = QStringLiteral("±") + Metres(*metres);
  // The share is left out for a missing, zero or negative height, where it would divide by zero or
  // mean nothing. A band of 5 m on a height of 200 m adds 2.5 %.
  if (height && *height > 0)
    text += QStringLiteral("（") + Percent(*metres / *height * 100) + QStringLiteral("）");
  return text;
}

QString BandText(const TMeasurementCheck& check) {
  if (!check.band.rss) return QStringLiteral("—（この読み取り誤差では仰角が水平か真上を越えることがある）");
  // Only a missing rss gives the refusal above; a missing worst case alone shows as a dash here.
  return BandFigure(check.band.rss, check.height) + QStringLiteral("、最悪 ") +
         BandFigure(check.band.worst, check.height);
}

QString CheckSummary(const TMeasurementCheck& check) {
  // Without a sighting both heights become dashes, so the summary keeps its four lines.
  const auto h1 = check.sighting ? std::optional(check.sighting->h1) : std::nullopt;
  const auto h2 = check.sighting ? std::optional(check.sighting->h2) : std::nullopt;
  return QStringList{
      QStringLiteral("観測点1からの高さ ") + Metres(h1),
      QStringLiteral("観測点2からの高さ ") + Metres(h2),
      QStringLiteral("閉合差 ") + Percent(check.closurePercent) + QStringLiteral("（") +
          VerdictShort(check.verdict) + QStringLiteral("）"),
      QStringLiteral("読み取り誤差 ±") + DegreesText(check.reading_error_degrees) + QStringLiteral(" での幅 ") +
          BandText(check),
  }
      .join(u'\n');
}

QString VerdictWords(const TMeasurementCheck& check) {
  switch (check.verdict) {
    case cvClosed:
      // The 10 % here and in the next case is wording only: the verdict arrives already decided,
      // so a changed limit means editing both texts.
      return QStringLiteral("二つの観測点から出した高さが 10 % 以内で一致しています。測定は閉じています。");
    case cvOpen:
      return QStringLiteral(
          "二つの観測点から出した高さが 10 % を超えて食い違っています。"
          "θ1 と θ2、φ1 と φ2、L1 と L2 の入れ違いや読み違いがないか、"
          "平面図で視線が足の位置で交わっているかを確かめてください。");
    case cvWeakGeometry:
      // This verdict must come with a crossing angle, which is dereferenced without a test.
      return QStringLiteral("二本の視線がほぼ平行です（交わる角 ") + Number(*check.crossingDegrees) +
             QStringLiteral("°") +
             QStringLiteral(
                 "）。水平角から足の位置が定まらないため、閉合差は出せません。"
                 "足が二つの観測点を結ぶ線の近くにあるか、ずっと遠くにあります。");
    case cvBehindStation:
      return QStringLiteral(
          "視線が観測点の後ろで交わるか、仰角が 0° から 90° の外にあります。"
          "角度を測る向きや符号を確かめてください。");
    case cvNoCheck: break;
  }
  return NoCheckReason(check);
}

QString PlanLegendText() {
  // The colours and circles named here have to match what the plan view draws. With h = 100 m and
  // φ = 45° a circle's radius is 100 m.
  return QStringLiteral(
      "平面図は縮尺どおりです。黒の線は θ1、θ2 の視線で、交わる所が足です。"
      "赤の破線の円は、答えの高さ h から各観測点と足の距離（h ÷ tan φ）を描いたもので、"
      "測定が正しければ二つとも足を通ります。");
}

QString NoAnswerYetText() {
  return QStringLiteral("まだ答えがありません。計算すると、ここに測定の確認が出ます。");
}

}  // namespace tsubasami
