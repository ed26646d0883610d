// The single calculation with --check: the answer exactly as without it, then the check.
#pragma once

#include "batch/io/byte_stream.h"
#include "calc/run_calculation.h"

namespace tsubasami::cli {

// Writes the answer line as RunSingleCalculation does and, with an answer, the check
// report (cli/check_report.h) for a reading error of `reading_error_degrees` after it;
// returns what RunSingleCalculation returns.
//   "300" "400" "30" "20" "40" "35", 0.5 -> out "203.0\nstation 1 height h1: 189.4 m\n…", 0
//   "300" "400" "30" "20" "0" "35",  0.5 -> err as without --check, nothing on out, 1
int RunCheckedCalculation(const TCalcTexts& texts, double reading_error_degrees, batch::ByteSink& out,
                          batch::ByteSink& err);

}  // namespace tsubasami::cli
