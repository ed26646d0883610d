// The tool's single mode: six values from the command line, one answer.
#pragma once

#include "calc/run_calculation.h"
#include "cli/byte_stream.h"

namespace tsubasami::cli {

// Writes the answer and "\n" to `out` and returns kExitSuccess; or writes the message
// (the calculation's, or "浮動小数点数のオーバーフロー." for the overflow fault) and "\n"
// to `err` and returns kExitNoAnswer. A domain error report goes to `err` first, on a
// line of its own.
//   "100" "100" "45" "45" "45" "45" -> out "70.7\n", 0
//   "0" "0" "0" "0" "0" "0"         -> err "φ1またはφ2が0の場合は計算できません。\n", 1
int RunSingleCalculation(const TCalcTexts& texts, ByteSink& out, ByteSink& err);

}  // namespace tsubasami::cli
