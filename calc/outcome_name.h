// The outcome of a calculation by name, as the tools and the page print it:
//   coResult -> "result", coBadInput -> "bad-input",
//   coZeroElevation -> "zero-elevation", coNoSolution -> "no-solution"
#pragma once

#include "calc/altitude.h"

namespace tsubasami {

const char* OutcomeName(TCalcOutcome outcome);

}  // namespace tsubasami
