// The tool's single mode: six values from the command line, one answer.
#pragma once

#include "batch/io/byte_stream.h"
#include "calc/run_calculation.h"

namespace tsubasami::cli {

// Writes the answer and "\n" to `out` and returns kExitSuccess; or writes the window's
// message (present/outcome_message.h) and "\n" to `err` and returns kExitNoAnswer, with a
// second line naming the box, as the batch's note does, where one box is to blame. A
// domain error report goes to `err` first, on a line of its own. Under the C locale:
//   "100" "100" "45" "45" "45" "45" -> out "70.7\n", 0
//   "0" "0" "0" "0" "0" "0"         -> err "The calculation is impossible when φ1 or φ2 is 0.\nφ1 and φ2 are 0\n",
//   1
int RunSingleCalculation(const TCalcTexts& texts, batch::ByteSink& out, batch::ByteSink& err);

}  // namespace tsubasami::cli
