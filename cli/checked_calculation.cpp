/*
 * Prints the single answer, then appends the measurement check if that run succeeded.
 */
#include "cli/checked_calculation.h"

#include "calc/convert_texts.h"
#include "calc/measurement_check.h"
#include "cli/check_report.h"
#include "cli/exit_codes.h"
#include "cli/single_calculation.h"
#include "cli/tool_language.h"

namespace tsubasami::cli {

int RunCheckedCalculation(const TCalcTexts& texts, double reading_error_degrees, batch::ByteSink& out,
                          batch::ByteSink& err) {
  const int status = RunSingleCalculation(texts, out, err);
  if (status != kExitSuccess) return status;
  // RunSingleCalculation returns only a status, so the texts are converted again for their values.
  // If they do not convert, the report is left out and the status stays.
  const TextConversion conversion = ConvertTexts(texts);
  if (conversion.Converted())
    out.Write(CheckReport(CheckMeasurement(conversion.values, reading_error_degrees), ToolLanguage()));
  return status;
}

}  // namespace tsubasami::cli
