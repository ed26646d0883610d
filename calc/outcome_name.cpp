/*
 * Gives each calculation outcome a string literal, which callers never free; an unlisted value
 * gives "?".
 */
#include "calc/outcome_name.h"

namespace tsubasami {

const char* OutcomeName(TCalcOutcome outcome) {
  switch (outcome) {
    case coResult: return "result";
    case coBadInput: return "bad-input";
    case coZeroElevation: return "zero-elevation";
    case coNoSolution: return "no-solution";
  }
  return "?";
}

}  // namespace tsubasami
