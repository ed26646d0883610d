/*
 * Parses the option's text in extended precision and checks its range before narrowing it to
 * double; a separate function words the refusal.
 */
#include "cli/reading_error.h"

#include "batch/messages/messages.h"
#include "batch/messages/shown_text.h"
#include "calc/decimal_separator.h"
#include "calc/extended.h"
#include "calc/measurement_check.h"
#include "calc/parse_float_text.h"

namespace tsubasami::cli {

using batch::ShownText;

std::optional<double> ReadingErrorDegrees(std::optional<std::string_view> text) {
  if (!text) return kDefaultReadingErrorDegrees;
  const std::optional<Extended> value = ParseFloatText(*text);
  // Written as !(value >= 0) so that a NaN, which compares false with everything, is refused as
  // well. The limits 0 and 1e6 themselves pass.
  if (!value || !(*value >= Extended(0.0)) || *value > Extended(1e6)) return std::nullopt;
  return NarrowToDouble(*value);
}

std::string ReadingErrorProblem(std::string_view text) {
  std::string problem = batch::Format(
      batch::Tr("--reading-error takes an angle of 0 degrees or more, got \"{1}\""), {ShownText(text)});
  const char separator = DecimalSeparator();
  // The separator not in use: under "." a comma in the text brings the hint.
  const char other = separator == ',' ? '.' : ',';
  if (text.find(other) != std::string_view::npos)
    problem += batch::Format(batch::Tr(" (the decimal separator is \"{1}\")"), {std::string_view(&separator, 1)});
  return problem;
}

}  // namespace tsubasami::cli
