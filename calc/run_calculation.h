// One press of Calculate: six box texts in, the answer text or a message out.
#pragma once

#include <string>
#include <string_view>

#include "calc/altitude.h"
#include "calc/convert_texts.h"
#include "calc/fpu.h"

namespace tsubasami {

// UTF-8 texts the command shows to the user.
inline constexpr std::string_view kErrorCaption = "エラー";
inline constexpr std::string_view kBadInputMessage = "入力に問題があります。\n半角英数字のみを入力してください。";
inline constexpr std::string_view kZeroElevationMessage = "φ1またはφ2が0の場合は計算できません。";
inline constexpr std::string_view kNoSolutionMessage = "計算できませんでした。";

struct TCalcReply {
  TCalcOutcome outcome = coBadInput;
  std::string text;     // the answer with coResult, else the message
  std::string caption;  // empty with coResult, else "エラー"
  // The values the answer came from, or which box failed and why (coBadInput).
  TextConversion conversion;
};

// Converts the six texts in order (a failure in any of them, including a value beyond
// the double range, gives coBadInput before anything is computed), computes the height
// and formats it. EOverflow from the computation itself is not caught: it belongs to
// the application's error display. Runs under the computation word whatever the
// caller's word and pending flags, and gives the caller's word back (flags clear), also
// when EOverflow leaves it.
//   "100","100","45","45","45","45" -> coResult, "70.7"
//   "0","0","0","0","0","0"         -> coZeroElevation
//   "1e400" in any box               -> coBadInput
//   L1 "1e155", L2 "0", rest ordinary -> throws EOverflow
TCalcReply RunCalculation(const TCalcTexts& texts);

// The same inside a ComputationScope, for many calculations in a row: the unit is set up
// once for all of them.
TCalcReply RunCalculation(const ComputationScope& scope, const TCalcTexts& texts);

// The message and caption for a failing outcome (empty for coResult).
std::string_view MessageFor(TCalcOutcome outcome);

}  // namespace tsubasami
