// The measurement check's words and figures, as the window, the page and the tool all
// show them, in Japanese and in English: in words a teacher or a student reads at once,
// the surveyor's term beside the plain one where it helps. Figures have one decimal
// (figure_text.h); a figure the check does not give is "—". For 300 400 30 20 40 35 in
// Japanese:
//   CheckFigures -> 観測点1からの高さ h1   189.4 m
//                   観測点2からの高さ h2   214.0 m
//                   二つの高さの差（閉合差）  6.1 %（一致している）
//                   足の位置               第1の線 104.5 m、第2の線 112.9 m
//                   足までの水平距離       d1 225.7 m、d2 305.6 m
//                   視線の交わる角         40.0°
//                   角度を ±0.5° 読み違えたときの答えの幅  ±2.7 m（1.3 %）
//                   いちばん悪い場合       ±4.4 m（2.2 %）
//   VerdictWords -> 観測点1と観測点2から別々に出した高さ h1 と h2 が、10 % 以内で一致しています。…
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/measurement_check.h"
#include "present/language.h"

namespace tsubasami::present {

// One line of the check's table: what the figure is, and the figure.
struct FigureRow {
  std::string name;
  std::string value;
};

// Metres and per cent with one decimal: 189.43 -> "189.4 m", 6.1 -> "6.1 %", nullopt -> "—".
std::string Metres(std::optional<double> metres);
std::string Percent(std::optional<double> percent);

// The verdict in a few words: "一致している", "食い違っている", "視線がほぼ平行",
// "観測点の後ろで交わる", "確かめられない"; "they agree", "they disagree", …
std::string_view VerdictShort(TCheckVerdict verdict, Language language);

// A figure of the band with its share of the height: "±3.2 m（1.6 %）", "±3.2 m (1.6 %)";
// "—" without one.
std::string BandFigure(std::optional<double> metres, std::optional<double> height, Language language);

// Both figures of the band, "±3.2 m（1.6 %）、いちばん悪い場合 ±4.5 m（2.2 %）", or why
// there are none.
std::string BandText(const TMeasurementCheck& check, Language language);

// The table of the check's figures, the answer itself aside: the stations' own heights,
// the closure with its verdict, the foot, the distances to it, the sight lines' crossing
// angle and the band for the reading error.
std::vector<FigureRow> CheckFigures(const TMeasurementCheck& check, Language language);

// Four lines for a tooltip: each station's height, the closure and the band.
//   観測点1からの高さ 189.4 m
//   観測点2からの高さ 214.0 m
//   二つの高さの差（閉合差） 6.1 %（一致している）
//   角度を ±0.5° 読み違えたときの答えの幅 ±2.7 m（1.3 %）、いちばん悪い場合 ±4.4 m（2.2 %）
std::string CheckSummary(const TMeasurementCheck& check, Language language);

// What the verdict means for the measurement, in a sentence or three.
std::string VerdictWords(const TMeasurementCheck& check, Language language);

// The table and the words as plain text, one "name: figure" line a row, then the words;
// each line ends in "\n". What the tool prints after the answer and what the window
// copies.
std::string CheckAsText(const TMeasurementCheck& check, Language language);

// The fixed texts around the check.
struct CheckFrameTexts {
  std::string_view menu;           // "測定の確認…"
  std::string_view title;          // "測定の確認"
  std::string_view answer_row;     // "高さh（答え）": the name of the answer's row
  std::string_view plan_name;      // "平面図"
  std::string_view launch_point;   // "発射点": the plan's labels
  std::string_view station1;       // "観測点1"
  std::string_view station2;       // "観測点2"
  std::string_view foot;           // "足"
  std::string_view figures;        // "数値": the table's figures, for a screen reader
  std::string_view verdict;        // "判定": the words on the verdict, likewise
  std::string_view plan_legend;    // how to read the plan
  std::string_view no_answer_yet;  // said before the first answer
};
const CheckFrameTexts& FrameTexts(Language language);

}  // namespace tsubasami::present
