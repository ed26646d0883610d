#include "present/check_texts.h"

#include <cmath>

#include "present/figure_text.h"
#include "present/text_pattern.h"

namespace tsubasami::present {
namespace {

constexpr std::string_view kNoFigure = "—";

// The words of one language, with "{1}", "{2}" where figures go.
struct CheckWords {
  std::string_view station1_height, station2_height, closure, foot, foot_distances, crossing, band, band_worst;
  std::string_view summary_station1, summary_station2;
  std::string_view closure_value, foot_value, foot_distances_value, share, band_both, no_band;
  std::string_view verdict_closed, verdict_open, verdict_weak, verdict_behind, verdict_none;
  std::string_view words_closed, words_open, words_weak, words_behind;
  std::string_view no_check_station, no_check_large, no_check_elevation;
  CheckFrameTexts frame;
};

constexpr CheckWords kJapanese{
    "観測点1からの高さ h1",
    "観測点2からの高さ h2",
    "閉合差",
    "足の位置",
    "足までの水平距離",
    "視線の交わる角",
    "読み取り誤差 ±{1} での幅",
    "同じく最悪の場合",
    "観測点1からの高さ",
    "観測点2からの高さ",
    "{1}（{2}）",
    "第1の線 {1}、第2の線 {2}",
    "d1 {1}、d2 {2}",
    "{1}（{2}）",
    "{1}、最悪 {2}",
    "—（この読み取り誤差では仰角が水平か真上を越えることがある）",
    "閉じている",
    "開いている",
    "視線がほぼ平行",
    "観測点の後ろで交わる",
    "確認できない",
    "二つの観測点から出した高さが 10 % 以内で一致しています。測定は閉じています。",
    "二つの観測点から出した高さが 10 % を超えて食い違っています。"
    "θ1 と θ2、φ1 と φ2、L1 と L2 の入れ違いや読み違いがないか、"
    "平面図で視線が足の位置で交わっているかを確かめてください。",
    "二本の視線がほぼ平行です（交わる角 {1}°）。水平角から足の位置が定まらないため、閉合差は出せません。"
    "足が二つの観測点を結ぶ線の近くにあるか、ずっと遠くにあります。",
    "視線が観測点の後ろで交わるか、仰角が 0° から 90° の外にあります。角度を測る向きや符号を確かめてください。",
    "観測点が発射点にあるか、距離が正でないため、確認できません。L1 と L2 は発射点から観測点までの距離です。",
    "観測点の高さが数として大きすぎるため、確認できません。",
    "仰角が水平か真上から 5° 以内のため、確認できません。そこでは 0.5° の読み違いだけで観測点の高さが 10 % "
    "以上動きます。",
    {
        "測定の確認…",
        "測定の確認",
        "高さh（答え）",
        "平面図",
        "発射点",
        "観測点1",
        "観測点2",
        "足",
        "数値",
        "判定",
        "平面図は縮尺どおりです。黒の線は θ1、θ2 の視線で、交わる所が足です。"
        "赤の破線の円は、答えの高さ h から各観測点と足の距離（h ÷ tan φ）を描いたもので、"
        "測定が正しければ二つとも足を通ります。",
        "まだ答えがありません。計算すると、ここに測定の確認が出ます。",
    },
};

constexpr CheckWords kEnglish{
    "station 1 height h1",
    "station 2 height h2",
    "closure",
    "foot",
    "distances to the foot",
    "sight lines cross at",
    "height error for readings off by ±{1}",
    "worst case",
    "station 1 height",
    "station 2 height",
    "{1} ({2})",
    "{1} along the first line, {2} along the second",
    "d1 {1}, d2 {2}",
    "{1} ({2})",
    "{1}, worst case {2}",
    "— (a reading error this large could take an elevation past the horizon or the zenith)",
    "closed",
    "open",
    "weak-geometry",
    "behind-station",
    "no-check",
    "The heights from the two stations agree within 10 %. The measurement closes.",
    "The heights from the two stations disagree by more than 10 %. "
    "Look for θ1 and θ2, φ1 and φ2 or L1 and L2 exchanged or misread, "
    "and see on the plan whether the sight lines meet at the foot.",
    "The two sight lines are nearly parallel (they cross at {1}°). The horizontal angles cannot fix the foot, "
    "so there is no closure. The foot lies near the line joining the two stations, or very far away.",
    "The sight lines meet behind a station, or an elevation is not between 0° and 90°. "
    "Check the direction and sign in which the angles were measured.",
    "There is no check: a station stands at the launch point, or a distance is not positive. "
    "L1 and L2 are the distances from the launch point to the stations.",
    "There is no check: the stations' heights are too large to compare.",
    "There is no check: an elevation is within 5° of the horizon or the zenith, where a reading off by "
    "0.5° moves a station's height by 10 % or more.",
    {
        "Measurement check…",
        "Measurement check",
        "height h (the answer)",
        "ground plan",
        "launch point",
        "station 1",
        "station 2",
        "foot",
        "figures",
        "verdict",
        "The plan is drawn to scale. The black lines are the sight lines of θ1 and θ2; they cross at the foot. "
        "The red dashed circles have the radius each station's distance to the foot would have at the "
        "answer's height h (h ÷ tan φ); when the measurement is right, both pass through the foot.",
        "No answer yet. Calculate, and the measurement check appears here.",
    },
};

const CheckWords& WordsIn(Language language) { return language == Language::kJapanese ? kJapanese : kEnglish; }

std::string Figure(std::optional<double> value, std::string_view unit) {
  if (!value || !std::isfinite(*value)) return std::string(kNoFigure);
  return OneDecimal(*value) + std::string(unit);
}

// A station's own figure, or nothing when the check found no foot.
std::optional<double> Sighted(const TMeasurementCheck& check, double TTriangulation::*figure) {
  return check.sighting ? std::optional((*check.sighting).*figure) : std::nullopt;
}

std::string ClosureValue(const TMeasurementCheck& check, Language language) {
  return Format(WordsIn(language).closure_value,
                {Percent(check.closurePercent), VerdictShort(check.verdict, language)});
}

std::string FootValue(const TMeasurementCheck& check, const CheckWords& words) {
  if (!check.sighting) return std::string(kNoFigure);
  return Format(words.foot_value, {Metres(check.sighting->foot.x), Metres(check.sighting->foot.y)});
}

std::string FootDistancesValue(const TMeasurementCheck& check, const CheckWords& words) {
  if (!check.sighting) return std::string(kNoFigure);
  return Format(words.foot_distances_value, {Metres(check.sighting->d1), Metres(check.sighting->d2)});
}

std::string NoCheckReason(const TMeasurementCheck& check, const CheckWords& words) {
  if (!check.crossingDegrees) return std::string(words.no_check_station);
  if (!check.sighting) return std::string(words.no_check_large);
  return std::string(words.no_check_elevation);
}

}  // namespace

std::string Metres(std::optional<double> metres) { return Figure(metres, " m"); }
std::string Percent(std::optional<double> percent) { return Figure(percent, " %"); }

std::string_view VerdictShort(TCheckVerdict verdict, Language language) {
  const CheckWords& words = WordsIn(language);
  switch (verdict) {
    case cvClosed: return words.verdict_closed;
    case cvOpen: return words.verdict_open;
    case cvWeakGeometry: return words.verdict_weak;
    case cvBehindStation: return words.verdict_behind;
    case cvNoCheck: break;
  }
  return words.verdict_none;
}

std::string BandFigure(std::optional<double> metres, std::optional<double> height, Language language) {
  if (!metres || !std::isfinite(*metres)) return std::string(kNoFigure);
  const std::string band = "±" + Metres(*metres);
  if (!height || !(*height > 0)) return band;
  return Format(WordsIn(language).share, {band, Percent(*metres / *height * 100)});
}

std::string BandText(const TMeasurementCheck& check, Language language) {
  const CheckWords& words = WordsIn(language);
  if (!check.band.rss) return std::string(words.no_band);
  return Format(words.band_both, {BandFigure(check.band.rss, check.height, language),
                                  BandFigure(check.band.worst, check.height, language)});
}

std::vector<FigureRow> CheckFigures(const TMeasurementCheck& check, Language language) {
  const CheckWords& words = WordsIn(language);
  return {
      {std::string(words.station1_height), Metres(Sighted(check, &TTriangulation::h1))},
      {std::string(words.station2_height), Metres(Sighted(check, &TTriangulation::h2))},
      {std::string(words.closure), ClosureValue(check, language)},
      {std::string(words.foot), FootValue(check, words)},
      {std::string(words.foot_distances), FootDistancesValue(check, words)},
      {std::string(words.crossing), Figure(check.crossingDegrees, "°")},
      {Format(words.band, {DegreesText(check.reading_error_degrees)}),
       check.band.rss ? BandFigure(check.band.rss, check.height, language) : std::string(words.no_band)},
      {std::string(words.band_worst), BandFigure(check.band.worst, check.height, language)},
  };
}

std::string CheckSummary(const TMeasurementCheck& check, Language language) {
  const CheckWords& words = WordsIn(language);
  std::string summary;
  summary += std::string(words.summary_station1) + " " + Metres(Sighted(check, &TTriangulation::h1)) + "\n";
  summary += std::string(words.summary_station2) + " " + Metres(Sighted(check, &TTriangulation::h2)) + "\n";
  summary += std::string(words.closure) + " " + ClosureValue(check, language) + "\n";
  return summary + Format(words.band, {DegreesText(check.reading_error_degrees)}) + " " +
         BandText(check, language);
}

std::string VerdictWords(const TMeasurementCheck& check, Language language) {
  const CheckWords& words = WordsIn(language);
  switch (check.verdict) {
    case cvClosed: return std::string(words.words_closed);
    case cvOpen: return std::string(words.words_open);
    case cvWeakGeometry: return Format(words.words_weak, {OneDecimal(check.crossingDegrees.value_or(0.0))});
    case cvBehindStation: return std::string(words.words_behind);
    case cvNoCheck: break;
  }
  return NoCheckReason(check, words);
}

std::string CheckAsText(const TMeasurementCheck& check, Language language) {
  std::string text;
  for (const FigureRow& row : CheckFigures(check, language)) text += row.name + ": " + row.value + "\n";
  return text + VerdictWords(check, language) + "\n";
}

const CheckFrameTexts& FrameTexts(Language language) { return WordsIn(language).frame; }

}  // namespace tsubasami::present
