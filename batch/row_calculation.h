// One calculation on six texts, with its outcome as the tool reports it.
//
// The calculation's own outcomes, plus the overflow fault of the computation caught
// and turned into an outcome, with the floating-point unit made ready for the next
// calculation. A text holding a NUL byte is bad input: read from a file, such a text
// is damaged data, and the bytes after the NUL must not be silently ignored.
//   "100","100","45","45","45","45" -> kOk, "70.7"
//   "0","0","0","0","0","0"         -> kZeroElevation, "φ1またはφ2が0の場合は計算できません。"
//   L1 "1e155", L2 "0", rest ok      -> kOverflow, "浮動小数点数のオーバーフロー."
#pragma once

#include <string>
#include <string_view>

#include "calc/outcome.h"
#include "calc/run_calculation.h"

namespace tsubasami::batch {

// The calculation's reply with its outcome in the batch's words. With kOverflow the
// reply holds only the error display's text: the computation gave no reply of its own.
struct RowResult {
  Outcome outcome = Outcome::kBadInput;
  TCalcReply reply;
};

// Runs inside the caller's ComputationScope: a batch sets the unit up once for all rows.
RowResult CalculateRow(const ComputationScope& scope, const TCalcTexts& texts);

// Whether `text` holds a NUL byte, which no value of a file may.
bool HoldsNul(std::string_view text);

// Whether `text` converts as a number the way a value of the calculation does.
bool ConvertsAsNumber(std::string_view text);

}  // namespace tsubasami::batch
