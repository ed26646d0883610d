#include "cli/reading_error.h"

#include "calc/measurement_check.h"
#include "calc/parse_float_text.h"
#include "cli/messages.h"

namespace tsubasami::cli {

std::optional<double> ReadingErrorDegrees(std::optional<std::string_view> text) {
  if (!text) return kDefaultReadingErrorDegrees;
  const std::optional<long double> value = ParseFloatText(*text);
  if (!value || !(*value >= 0) || *value > 1e6L) return std::nullopt;
  return static_cast<double>(*value);
}

std::string ReadingErrorProblem(std::string_view text) {
  return Format(Tr("--reading-error takes an angle of 0 degrees or more, got \"{1}\""), {text});
}

}  // namespace tsubasami::cli
