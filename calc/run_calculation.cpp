#include "calc/run_calculation.h"

#include <optional>

#include "calc/format_height.h"
#include "calc/parse_float_text.h"
#include "calc/exceptions.h"
#include "calc/round_to_double.h"

namespace tsubasami {
namespace {

Extended ConvertText(std::string_view text) {
  const std::optional<Extended> value = ParseFloatText(text);
  if (!value) throw EConvertError("not a number");
  return *value;
}

double ConvertLength(std::string_view text) { return RoundToDouble(ConvertText(text)); }

double ConvertAngle(std::string_view text) { return DegreesToRadians(ConvertText(text)); }

// The six conversions in box order; the first failure stops the rest.
TAltitudeInput ConvertAll(const TCalcTexts& texts) {
  TAltitudeInput input;
  input.L1 = ConvertLength(texts.L1);
  input.L2 = ConvertLength(texts.L2);
  input.T1 = ConvertAngle(texts.T1);
  input.T2 = ConvertAngle(texts.T2);
  input.P1 = ConvertAngle(texts.P1);
  input.P2 = ConvertAngle(texts.P2);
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

TCalcReply RunCalculation(const TCalcTexts& texts) {
  TAltitudeInput input;
  try {
    input = ConvertAll(texts);
  } catch (...) {  // whatever goes wrong while converting is reported as bad input
    return Failure(coBadInput);
  }
  const TAltitudeResult result = CalcAltitude(input);
  if (result.outcome != coResult) return Failure(result.outcome);
  return {coResult, FormatHeight(result.height), {}};
}

}  // namespace tsubasami
