// The single calculation with --check: the answer exactly as without it, then the check.
#pragma once

#include <optional>
#include <string_view>

#include "calc/run_calculation.h"
#include "cli/byte_stream.h"
#include "cli/check_report.h"

namespace tsubasami::cli {

// Writes the answer line as RunSingleCalculation does and, with an answer, the check
// report for a reading error of `reading_error` degrees (0.5 when absent) after it.
// A reading error that is no number, or negative, is wrong usage: message on `err`,
// kExitTrouble, nothing calculated.
//   "300" "400" "30" "20" "40" "35" -> out "203.0\nstation 1 height: 189.4 m\n…", 0
int RunCheckedCalculation(const TCalcTexts& texts, std::optional<std::string_view> reading_error,
                          ReportLanguage language, ByteSink& out, ByteSink& err);

}  // namespace tsubasami::cli
