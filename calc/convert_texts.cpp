#include "calc/convert_texts.h"

#include <optional>

#include "calc/exceptions.h"
#include "calc/parse_float_text.h"
#include "calc/round_to_double.h"

namespace tsubasami {
namespace {

// A first byte that is no space settles it without a scan.
bool HoldsOnlySpaces(std::string_view text) {
  if (!text.empty() && text.front() != ' ') return false;
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// One text to double by `to_double` (a length's rounding, or an angle's conversion to
// radians), or why it has none. Inline with its caller, so that the extended value stays
// in a register on the x87 on its way from the parser to the double.
template <class ToDouble>
[[gnu::always_inline]] inline TextProblem ConvertText(const ComputationScope& scope, std::string_view text,
                                                      double& converted, const ToDouble& to_double) {
  if (HoldsOnlySpaces(text)) return TextProblem::kEmpty;
  const std::optional<Extended> parsed = ParseFloatText(scope, text);
  if (!parsed) return TextProblem::kNotANumber;
  try {
    converted = to_double(*parsed);
  } catch (const EOverflow&) {  // the flags are clear again
    return TextProblem::kOutOfRange;
  }
  return TextProblem::kNone;
}

}  // namespace

// Straight-line, box by box: a batch converts six texts a row, millions of times.
TextConversion ConvertTexts(const ComputationScope& scope, const TCalcTexts& texts) {
  const auto length = [&scope](Extended metres) { return RoundToDouble(scope, metres); };
  const auto angle = [&scope](Extended degrees) { return DegreesToRadians(scope, degrees); };
  TextConversion c;
  TAltitudeInput& v = c.values;
  const auto stop = [&c](std::size_t box, TextProblem problem) {
    c.box = box;
    c.problem = problem;
    return c;
  };
  if (const TextProblem p = ConvertText(scope, texts.L1, v.L1, length); p != TextProblem::kNone) return stop(0, p);
  if (const TextProblem p = ConvertText(scope, texts.L2, v.L2, length); p != TextProblem::kNone) return stop(1, p);
  if (const TextProblem p = ConvertText(scope, texts.T1, v.T1, angle); p != TextProblem::kNone) return stop(2, p);
  if (const TextProblem p = ConvertText(scope, texts.T2, v.T2, angle); p != TextProblem::kNone) return stop(3, p);
  if (const TextProblem p = ConvertText(scope, texts.P1, v.P1, angle); p != TextProblem::kNone) return stop(4, p);
  if (const TextProblem p = ConvertText(scope, texts.P2, v.P2, angle); p != TextProblem::kNone) return stop(5, p);
  return c;
}

TextConversion ConvertTexts(const TCalcTexts& texts) {
  const ScopedControlWord flags_cleared_on_exit(kComputationControlWord);
  const ComputationScope scope;  // finds the computation word in force: loads nothing
  return ConvertTexts(scope, texts);
}

}  // namespace tsubasami
