/*
 * Maps each outcome of the calculation to its counterpart in the shared vocabulary; an unlisted
 * value becomes kBadInput.
 */
#include "calc/outcome.h"

namespace tsubasami {

Outcome FromCalcOutcome(TCalcOutcome outcome) {
  switch (outcome) {
    case coResult: return Outcome::kOk;
    case coBadInput: return Outcome::kBadInput;
    case coZeroElevation: return Outcome::kZeroElevation;
    case coNoSolution: return Outcome::kNoSolution;
  }
  return Outcome::kBadInput;
}

}  // namespace tsubasami
