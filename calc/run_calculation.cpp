#include "calc/run_calculation.h"

#include <optional>

#include "calc/exceptions.h"
#include "calc/format_height.h"
#include "calc/parse_float_text.h"
#include "calc/round_to_double.h"

namespace tsubasami {
namespace {

Extended ConvertText(const ComputationScope& scope, std::string_view text) {
  const std::optional<Extended> value = ParseFloatText(scope, text);
  if (!value) throw EConvertError("not a number");
  return *value;
}

double ConvertLength(const ComputationScope& scope, std::string_view text) {
  return RoundToDouble(scope, ConvertText(scope, text));
}

double ConvertAngle(const ComputationScope& scope, std::string_view text) {
  return DegreesToRadians(scope, ConvertText(scope, text));
}

// The six conversions in box order; the first failure stops the rest.
TAltitudeInput ConvertAll(const ComputationScope& scope, const TCalcTexts& texts) {
  TAltitudeInput input;
  input.L1 = ConvertLength(scope, texts.L1);
  input.L2 = ConvertLength(scope, texts.L2);
  input.T1 = ConvertAngle(scope, texts.T1);
  input.T2 = ConvertAngle(scope, texts.T2);
  input.P1 = ConvertAngle(scope, texts.P1);
  input.P2 = ConvertAngle(scope, texts.P2);
  return input;
}

TCalcReply Failure(TCalcOutcome outcome) {
  return {outcome, std::string(MessageFor(outcome)), std::string(kErrorCaption)};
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

TCalcReply RunCalculation(const ComputationScope& scope, const TCalcTexts& texts) {
  TAltitudeInput input;
  try {
    input = ConvertAll(scope, texts);
  } catch (...) {  // whatever goes wrong while converting is reported as bad input
    return Failure(coBadInput);
  }
  const TAltitudeResult result = CalcAltitude(scope, input);
  if (result.outcome != coResult) return Failure(result.outcome);
  return {coResult, FormatHeight(scope, result.height), {}};
}

TCalcReply RunCalculation(const TCalcTexts& texts) {
  const ScopedControlWord flags_cleared_on_exit(kComputationControlWord);
  const ComputationScope scope;  // finds the computation word in force: loads nothing
  return RunCalculation(scope, texts);
}

}  // namespace tsubasami
