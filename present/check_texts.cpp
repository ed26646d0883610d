/*
 * Turns a TMeasurementCheck into the labels, figures and sentences shown to a reader. Each
 * language is one constant CheckWords table; WordsIn picks the table, and the functions fill its
 * patterns through Format, so wording and punctuation stay out of the logic. Single figures pass
 * through Figure, which puts a dash for a missing or non-finite value. CheckFigures and
 * CheckSummary build their values with the same helpers and so agree, and CheckAsText joins the
 * table with VerdictWords. Nothing here changes state, and the views handed out point at literals
 * that last for the whole run.
 */
#include "present/check_texts.h"

#include <cmath>

#include "present/figure_text.h"
#include "present/text_pattern.h"

namespace tsubasami::present {
namespace {

constexpr std::string_view kNoFigure = "—";

// The words of one language, with "{1}", "{2}" where figures go.
struct CheckWords {
  // Both tables fill these members by position, and nearly all are string_view, so two swapped
  // entries compile without complaint and show up under the wrong label. Change the struct and
  // both tables together.
  std::string_view station1_height, station2_height, closure, foot, foot_distances, crossing, band, band_worst;
  std::string_view summary_station1, summary_station2;
  // The figures' order is fixed by the callers: closure_value takes the percentage and then the
  // verdict, share the band and then its percentage, band_both the likely figure and then the
  // worst. no_band takes none.
  std::string_view closure_value, foot_value, foot_distances_value, share, band_both, no_band;
  std::string_view verdict_closed, verdict_open, verdict_weak, verdict_behind, verdict_none;
  // Of these four only words_weak has a place for a figure, the crossing angle. The 10 % in the
  // others is plain text, so a change of that limit in the check must be carried into both tables
  // by hand.
  std::string_view words_closed, words_open, words_weak, words_behind;
  // NoCheckReason chooses among these by which parts of the check are present. The 5° and 0.5° in
  // the last one are plain text as well.
  std::string_view no_check_station, no_check_large, no_check_elevation;
  CheckFrameTexts frame;
};

// Full-width brackets and commas belong to the patterns, so the code adds no punctuation of its
// own inside a value.
constexpr CheckWords kJapanese{
    "観測点1からの高さ h1",
    "観測点2からの高さ h2",
    "二つの高さの差（閉合差）",
    "足の位置",
    "足までの水平距離",
    "視線の交わる角",
    "角度を ±{1} 読み違えたときの答えの幅",
    "いちばん悪い場合",
    "観測点1からの高さ",
    "観測点2からの高さ",
    "{1}（{2}）",
    "第1の線 {1}、第2の線 {2}",
    "d1 {1}、d2 {2}",
    "{1}（{2}）",
    "{1}、いちばん悪い場合 {2}",
    "—（これだけ読み違えると、仰角が 0° か 90° を越えることがある）",
    "一致している",
    "食い違っている",
    "視線がほぼ平行",
    "観測点の後ろで交わる",
    "確かめられない",
    "観測点1と観測点2から別々に出した高さ h1 と h2 が、10 % 以内で一致しています。答えの高さは"
    "信頼できます。",
    "観測点1と観測点2から別々に出した高さ h1 と h2 が、10 % を超えて食い違っています。答えは出て"
    "いますが、値の入れ違いか読み違いがありそうです。θ1 と θ2、φ1 と φ2、L1 と L2 を取り違えて"
    "いないか、読み違えていないかを確かめてください。平面図では、正しい測定なら赤の破線の円が二つとも"
    "足を通ります。",
    "二本の視線がほぼ平行です（交わる角 {1}°）。水平角から足の位置が決まらないので、二つの高さを"
    "比べられません。足は、二つの観測点を結ぶ線の近くか、とても遠くにあります。",
    "視線が観測点の後ろで交わるか、仰角が 0° から 90° の間にありません。角度を測った向きと、"
    "マイナスの符号を確かめてください。",
    "観測点が発射点にあるか、距離が 0 以下なので、確かめられません。L1 と L2 は、発射点から"
    "観測点までの距離です。",
    "観測点の高さが数として大きすぎて比べられないので、確かめられません。",
    "仰角が水平か真上から 5° 以内なので、確かめられません。そこでは角度を 0.5° 読み違えるだけで、"
    "観測点の高さが 10 % 以上変わります。",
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
        "平面図は縮尺どおりです。黒の線は、観測点から θ1、θ2 の向きに引いた視線で、二本の交わる点が"
        "足（ロケットの真下の点）です。赤の破線の円は、答えの高さ h と仰角 φ から出した、観測点から"
        "足までの距離（h ÷ tan φ）を半径にした円です。測定が正しければ、二つの円はどちらも足を通ります。",
        "まだ答えがありません。計算すると、ここに測定の確認が出ます。",
    },
};

// Adjacent literals join with nothing between them, so a piece that continues on the next line
// must end in its own space; the Japanese pieces need none.
constexpr CheckWords kEnglish{
    "station 1 height h1",
    "station 2 height h2",
    "difference of the two heights (closure)",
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
    "— (readings this far off could take an elevation past 0° or 90°)",
    "they agree",
    "they disagree",
    "sight lines almost parallel",
    "sight lines meet behind a station",
    "no check",
    "The heights worked out from each station on its own, h1 and h2, agree within 10 %. The answer can be "
    "trusted.",
    "The heights worked out from each station on its own, h1 and h2, differ by more than 10 %. There is an "
    "answer, but a value was probably exchanged or misread: check θ1 and θ2, φ1 and φ2, L1 and L2. On the "
    "plan, a sound measurement has both red dashed circles passing through the foot.",
    "The two sight lines are nearly parallel (they cross at {1}°), so the horizontal angles cannot fix the "
    "foot and the two heights cannot be compared. The foot lies near the line joining the stations, or very "
    "far away.",
    "The sight lines meet behind a station, or an elevation is not between 0° and 90°. Check the direction "
    "in which the angles were measured, and any minus sign.",
    "There is no check: a station stands at the launch point, or a distance is 0 or less. L1 and L2 are the "
    "distances from the launch point to the stations.",
    "There is no check: the stations' heights are too large to compare.",
    "There is no check: an elevation is within 5° of the horizon or the zenith, where reading it 0.5° off "
    "moves a station's height by 10 % or more.",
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
        "The plan is drawn to scale. The black lines are the sight lines from the stations along θ1 and θ2; "
        "where they cross is the foot, the point below the rocket. Each red dashed circle has for its radius "
        "the distance to the foot that the answer's height h and the station's elevation φ give (h ÷ tan φ): "
        "when the measurement is right, both circles pass through the foot.",
        "No answer yet. Calculate, and the measurement check appears here.",
    },
};

// Any language other than kJapanese gets the English table.
const CheckWords& WordsIn(Language language) { return language == Language::kJapanese ? kJapanese : kEnglish; }

// The unit carries its own leading space where it wants one: 189.43 with " m" gives "189.4 m", 40
// with "°" gives "40.0°". The dash stands alone, without a unit.
std::string Figure(std::optional<double> value, std::string_view unit) {
  if (!value || !std::isfinite(*value)) return std::string(kNoFigure);
  return OneDecimal(*value) + std::string(unit);
}

// A station's own figure, or nothing when the check found no foot.
std::optional<double> Sighted(const TMeasurementCheck& check, double TTriangulation::*figure) {
  // The member pointer selects h1 or h2, so the test for a missing sighting is written once for
  // both stations.
  return check.sighting ? std::optional((*check.sighting).*figure) : std::nullopt;
}

// The verdict is shown even when the percentage is missing: no closure with cvNoCheck gives "— (no
// check)" in English.
std::string ClosureValue(const TMeasurementCheck& check, Language language) {
  return Format(WordsIn(language).closure_value,
                {Percent(check.closurePercent), VerdictShort(check.verdict, language)});
}

std::string FootValue(const TMeasurementCheck& check, const CheckWords& words) {
  // Without a sighting the whole value is one dash, not the pattern with a dash in each place;
  // FootDistancesValue does the same.
  if (!check.sighting) return std::string(kNoFigure);
  return Format(words.foot_value, {Metres(check.sighting->foot.x), Metres(check.sighting->foot.y)});
}

std::string FootDistancesValue(const TMeasurementCheck& check, const CheckWords& words) {
  if (!check.sighting) return std::string(kNoFigure);
  return Format(words.foot_distances_value, {Metres(check.sighting->d1), Metres(check.sighting->d2)});
}

// The order of the tests decides the reason. A missing crossing angle is explained by the station
// or distance even if the sighting is missing too; an angle without a sighting means heights too
// large; with both present, the elevation is what remains.
std::string NoCheckReason(const TMeasurementCheck& check, const CheckWords& words) {
  if (!check.crossingDegrees) return std::string(words.no_check_station);
  if (!check.sighting) return std::string(words.no_check_large);
  return std::string(words.no_check_elevation);
}

}  // namespace

std::string Metres(std::optional<double> metres) { return Figure(metres, " m"); }
std::string Percent(std::optional<double> percent) { return Figure(percent, " %"); }

// cvNoCheck leaves the switch for the shared return, which also covers a value outside the
// enumerators.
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

// A band of 2.7 m on a height of 203.0 m is 2.7 / 203.0 * 100 = 1.33, shown as "±2.7 m (1.3 %)" in
// English.
std::string BandFigure(std::optional<double> metres, std::optional<double> height, Language language) {
  if (!metres || !std::isfinite(*metres)) return std::string(kNoFigure);
  const std::string band = "±" + Metres(*metres);
  // Written as a negated comparison so that NaN is caught along with zero and negative heights;
  // the band then stands without a share, and the division below has a positive divisor.
  if (!height || !(*height > 0)) return band;
  return Format(WordsIn(language).share, {band, Percent(*metres / *height * 100)});
}

std::string BandText(const TMeasurementCheck& check, Language language) {
  const CheckWords& words = WordsIn(language);
  // Only rss decides whether the explanation replaces the figures; a missing worst figure alone
  // would appear as a dash within the pattern.
  if (!check.band.rss) return std::string(words.no_band);
  return Format(words.band_both, {BandFigure(check.band.rss, check.height, language),
                                  BandFigure(check.band.worst, check.height, language)});
}

// The rows come in display order and always number eight, since missing figures become dashes or,
// for the band, the no_band text. The band row's name contains the reading error, so it cannot be
// matched as a fixed label.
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

// Uses shorter station labels than the table and puts both band figures on one line. The last line
// has no line break after it, unlike the text from CheckAsText.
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
    // The pattern already has the degree sign, so only the bare number goes in. value_or keeps a
    // weak verdict without an angle from throwing; it would read 0.0.
    case cvWeakGeometry: return Format(words.words_weak, {OneDecimal(check.crossingDegrees.value_or(0.0))});
    case cvBehindStation: return std::string(words.words_behind);
    case cvNoCheck: break;
  }
  // cvNoCheck has no single sentence, because the words depend on what the check could not work
  // out.
  return NoCheckReason(check, words);
}

// The separator is an ASCII colon and space in both languages. The words hold no line breaks, so
// the text is nine lines: eight rows and the verdict.
std::string CheckAsText(const TMeasurementCheck& check, Language language) {
  std::string text;
  for (const FigureRow& row : CheckFigures(check, language)) text += row.name + ": " + row.value + "\n";
  return text + VerdictWords(check, language) + "\n";
}

// The reference points into a constant table, so callers may keep it.
const CheckFrameTexts& FrameTexts(Language language) { return WordsIn(language).frame; }

}  // namespace tsubasami::present
