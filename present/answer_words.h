// The answer as a student reads it, for a tooltip, a screen reader or a table: the whole
// answer text with its unit, and for an answer of a million metres or more its size as
// a power of ten with three significant digits (the answer's own digits, rounded ties to
// even), which the first digits of a long answer in a narrow box do not tell.
//   AnswerSize("1154793009182505216.0")  -> "1.15 × 10^18 m"
//   AnswerSize("999500000.0")            -> "1.00 × 10^9 m"     (9.995: a tie, to even)
//   AnswerSize("1.000000000000000030400000000000000000000e+40") -> "1.00 × 10^40 m"
//   AnswerSize("203.0")                  -> nothing (below a million metres)
//   AnswerFigure("203.0", kJapanese)                 -> "203.0 m"
//   AnswerFigure("1154793009182505216.0", kJapanese) -> "1154793009182505216.0 m（約 1.15 × 10^18 m）"
//   AnswerFigure("1154793009182505216.0", kEnglish)  -> "1154793009182505216.0 m (about 1.15 × 10^18 m)"
//   AnswerFigure("+INF", kJapanese)                  -> "+INF"   (no number, no unit)
//   AnswerLine("203.0", kJapanese)                   -> "高さh（答え） 203.0 m"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "present/language.h"

namespace tsubasami::present {

// `answer` is an answer text as the calculation writes it ("203.0", "-2500000.0",
// "1.000…e+40"); anything else has no size.
std::optional<std::string> AnswerSize(std::string_view answer);

std::string AnswerFigure(std::string_view answer, Language language);

// The answer's name (FrameTexts().answer_row), a space and the figure.
std::string AnswerLine(std::string_view answer, Language language);

}  // namespace tsubasami::present
