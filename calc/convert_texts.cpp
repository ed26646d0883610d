#include "calc/convert_texts.h"

#include <optional>

#include "calc/exceptions.h"
#include "calc/parse_float_text.h"
#include "calc/round_to_double.h"

namespace tsubasami {
namespace {

bool IsLengthBox(std::size_t box) { return box < 2; }

bool HoldsOnlySpaces(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// One box: its value in double, or why it has none.
struct BoxValue {
  double value = 0.0;
  TextProblem problem = TextProblem::kNone;
};

BoxValue ConvertBox(const ComputationScope& scope, std::size_t box, std::string_view text) {
  if (HoldsOnlySpaces(text)) return {0.0, TextProblem::kEmpty};
  const std::optional<Extended> parsed = ParseFloatText(scope, text);
  if (!parsed) return {0.0, TextProblem::kNotANumber};
  try {
    return {IsLengthBox(box) ? RoundToDouble(scope, *parsed) : DegreesToRadians(scope, *parsed)};
  } catch (const EOverflow&) {  // the flags are clear again
    return {0.0, TextProblem::kOutOfRange};
  }
}

double& ValueOfBox(TAltitudeInput& values, std::size_t box) {
  switch (box) {
    case 0: return values.L1;
    case 1: return values.L2;
    case 2: return values.T1;
    case 3: return values.T2;
    case 4: return values.P1;
    default: return values.P2;
  }
}

}  // namespace

TextConversion ConvertTexts(const ComputationScope& scope, const TCalcTexts& texts) {
  TextConversion conversion;
  const auto in_order = InBoxOrder(texts);
  for (std::size_t box = 0; box < kBoxCount; ++box) {
    const BoxValue converted = ConvertBox(scope, box, in_order[box]);
    if (converted.problem != TextProblem::kNone) {
      conversion.box = box;
      conversion.problem = converted.problem;
      return conversion;
    }
    ValueOfBox(conversion.values, box) = converted.value;
  }
  return conversion;
}

TextConversion ConvertTexts(const TCalcTexts& texts) {
  const ScopedControlWord flags_cleared_on_exit(kComputationControlWord);
  const ComputationScope scope;  // finds the computation word in force: loads nothing
  return ConvertTexts(scope, texts);
}

}  // namespace tsubasami
