/*
 * Takes six box texts through conversion, computation and formatting, and stops at the first step
 * that fails with that outcome's message. The overload without a scope sets up the unit and then
 * runs the same steps.
 */
#include "calc/run_calculation.h"

#include "calc/format_height.h"

namespace tsubasami {
namespace {

TCalcReply Failure(TCalcOutcome outcome, const TextConversion& conversion) {
  return {outcome, std::string(MessageFor(outcome)), std::string(kErrorCaption), conversion};
}

}  // namespace

std::string_view MessageFor(TCalcOutcome outcome) {
  switch (outcome) {
    case coBadInput: return kBadInputMessage;
    case coZeroElevation: return kZeroElevationMessage;
    case coNoSolution: return kNoSolutionMessage;
    case coResult: break;
  }
  return {};
}

// The conversion goes into failure replies too, so the caller can tell which box failed.
TCalcReply RunCalculation(const ComputationScope& scope, const TCalcTexts& texts) {
  const TextConversion conversion = ConvertTexts(scope, texts);
  if (!conversion.Converted()) return Failure(coBadInput, conversion);
  const TAltitudeResult result = CalcAltitude(scope, conversion.values);
  if (result.outcome != coResult) return Failure(result.outcome, conversion);
  return {coResult, FormatHeight(scope, result.height), {}, conversion};
}

TCalcReply RunCalculation(const TCalcTexts& texts) {
  // Declared before the scope so that the scope finds this word already loaded, and destroyed
  // after it.
  const ScopedControlWord flags_cleared_on_exit(kComputationControlWord);
  const ComputationScope scope;  // finds the computation word in force: loads nothing
  return RunCalculation(scope, texts);
}

}  // namespace tsubasami
