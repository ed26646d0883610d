#include "cli/checked_calculation.h"

#include <cmath>
#include <string>

#include "calc/parse_float_text.h"
#include "cli/exit_codes.h"
#include "cli/single_calculation.h"
#include "cli/usage.h"

namespace tsubasami::cli {
namespace {

// The reading error as typed, read like the values (the locale's decimal separator).
std::optional<double> ReadingErrorDegrees(std::optional<std::string_view> text) {
  if (!text) return kDefaultReadingErrorDegrees;
  const std::optional<long double> value = ParseFloatText(*text);
  if (!value || !(*value >= 0) || *value > 1e6L) return std::nullopt;
  return static_cast<double>(*value);
}

}  // namespace

int RunCheckedCalculation(const TCalcTexts& texts, std::optional<std::string_view> reading_error,
                          ReportLanguage language, ByteSink& out, ByteSink& err) {
  const std::optional<double> degrees = ReadingErrorDegrees(reading_error);
  if (!degrees) {
    err.Write(std::string(kProgramName) + ": --reading-error takes an angle of 0 degrees or more, got \"" +
              std::string(*reading_error) + "\"\n");
    err.Write(UsageText());
    return kExitTrouble;
  }
  const int status = RunSingleCalculation(texts, out, err);
  if (status != kExitSuccess) return status;
  const std::optional<TAltitudeInput> input = ConvertMeasurementTexts(texts);
  if (input) out.Write(CheckReport(CheckMeasurement(*input, *degrees), language));
  return status;
}

}  // namespace tsubasami::cli
