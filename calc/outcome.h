// What one calculation came to, in the one vocabulary of every face and file: the
// calculation's four outcomes and the overflow fault of the computation, which the
// window shows as an error and the tool, the batch and the page as an outcome.
//   Outcome::kOk -> "ok", kBadInput -> "bad-input", kZeroElevation -> "zero-elevation",
//   kNoSolution -> "no-solution", kOverflow -> "overflow"
#pragma once

#include <string_view>

#include "calc/altitude.h"

namespace tsubasami {

enum class Outcome { kOk, kBadInput, kZeroElevation, kNoSolution, kOverflow };

inline constexpr std::string_view OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kOk: return "ok";
    case Outcome::kBadInput: return "bad-input";
    case Outcome::kZeroElevation: return "zero-elevation";
    case Outcome::kNoSolution: return "no-solution";
    case Outcome::kOverflow: return "overflow";
  }
  return "bad-input";
}

// The calculation's own outcome in that vocabulary.
Outcome FromCalcOutcome(TCalcOutcome outcome);

}  // namespace tsubasami
