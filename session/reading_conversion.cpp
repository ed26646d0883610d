/*
 * Converts a figure in two steps: Parse sorts out empty and unreadable texts and yields an
 * extended value, then ConvertLength rounds it to double or ConvertElevation turns it into
 * radians. Failures come back in the result's problem field, including an EOverflow from the
 * second step, which becomes kOutOfRange.
 */
#include "session/reading_conversion.h"

#include <optional>
#include <string>

#include "batch/row_calculation.h"
#include "calc/altitude.h"
#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "calc/parse_float_text.h"
#include "calc/round_to_double.h"
#include "session/number_text.h"

namespace tsubasami::session {
namespace {

bool HoldsOnlySpaces(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The text's extended value, or why it has none.
TextProblem Parse(const ComputationScope& scope, std::string_view file_text, std::optional<Extended>& value) {
  if (HoldsOnlySpaces(file_text)) return TextProblem::kEmpty;
  if (batch::HoldsNul(file_text)) return TextProblem::kNotANumber;
  // Callers may dereference `value` only after kNone: the two returns above leave it unset.
  value = ParseFloatText(scope, FileToLocale(file_text, DecimalSeparator()));
  return value ? TextProblem::kNone : TextProblem::kNotANumber;
}

}  // namespace

ConvertedLength ConvertLength(const ComputationScope& scope, std::string_view file_text) {
  std::optional<Extended> value;
  if (const TextProblem problem = Parse(scope, file_text, value); problem != TextProblem::kNone) return {problem};
  try {
    return {TextProblem::kNone, RoundToDouble(scope, *value)};
  } catch (const EOverflow&) {
    return {TextProblem::kOutOfRange};
  }
}

ConvertedLength ConvertLength(std::string_view file_text) {
  // Must be declared before the scope: it is then in place when the scope is built and is
  // destroyed after it.
  const ScopedControlWord flags_cleared_on_exit(kComputationControlWord);
  const ComputationScope scope;  // finds the computation word in force: loads nothing
  return ConvertLength(scope, file_text);
}

ConvertedElevation ConvertElevation(const ComputationScope& scope, std::string_view file_text) {
  std::optional<Extended> degrees;
  if (const TextProblem problem = Parse(scope, file_text, degrees); problem != TextProblem::kNone)
    return {problem};
  try {
    const double radians = DegreesToRadians(scope, *degrees);
    // The quadrant is tested on the extended degrees, not the rounded radians: an angle a hair
    // below 90 can round to the same double as 90 does, yet still counts as inside.
    return {TextProblem::kNone, radians, *degrees > Extended(0.0) && *degrees < Extended(90.0)};
  } catch (const EOverflow&) {
    return {TextProblem::kOutOfRange};
  }
}

}  // namespace tsubasami::session
