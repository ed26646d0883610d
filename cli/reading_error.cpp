#include "cli/reading_error.h"

#include "batch/messages/messages.h"
#include "calc/extended.h"
#include "calc/measurement_check.h"
#include "calc/parse_float_text.h"

namespace tsubasami::cli {

std::optional<double> ReadingErrorDegrees(std::optional<std::string_view> text) {
  if (!text) return kDefaultReadingErrorDegrees;
  const std::optional<Extended> value = ParseFloatText(*text);
  if (!value || !(*value >= Extended(0.0)) || *value > Extended(1e6)) return std::nullopt;
  return NarrowToDouble(*value);
}

std::string ReadingErrorProblem(std::string_view text) {
  return batch::Format(batch::Tr("--reading-error takes an angle of 0 degrees or more, got \"{1}\""), {text});
}

}  // namespace tsubasami::cli
