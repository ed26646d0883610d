// The Japanese texts of the measurement check, in one place: the answer box's tooltip
// and accessible description, the check window's figures and its words on the verdict.
#pragma once

#include <QString>
#include <optional>

#include "calc/measurement_check.h"

namespace tsubasami {

// The context menu entry and the check window's title.
QString CheckMenuText();     // "測定の確認…"
QString CheckWindowTitle();  // "測定の確認"

// Metres and per cent with one decimal, "." as the point; "—" where there is no figure.
//   189.43 -> "189.4 m"      nullopt -> "—"
QString Metres(std::optional<double> metres);
QString Percent(std::optional<double> percent);

// The verdict in a few words: "閉じている", "開いている", "視線がほぼ平行",
// "観測点の後ろで交わる", "確認できない".
QString VerdictShort(TCheckVerdict verdict);

// Four lines for the tooltip and the accessible description:
//   観測点1からの高さ 189.4 m
//   観測点2からの高さ 214.0 m
//   閉合差 6.1 %（閉じている）
//   読み取り誤差 ±0.5° での幅 ±3.2 m（最悪 ±4.5 m）
QString CheckSummary(const TMeasurementCheck& check);

// The band line's figure alone: "±3.2 m（1.6 %）、最悪 ±4.5 m（2.2 %）", or why none.
QString BandText(const TMeasurementCheck& check);
// One of its two figures: "±3.2 m（1.6 %）", or "—".
QString BandFigure(std::optional<double> metres, std::optional<double> height);

// What the verdict means for the measurement, in a sentence or three.
QString VerdictWords(const TMeasurementCheck& check);

// How to read the plan view.
QString PlanLegendText();

// Said in the window before the first answer.
QString NoAnswerYetText();

}  // namespace tsubasami
