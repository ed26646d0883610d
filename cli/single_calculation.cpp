#include "cli/single_calculation.h"

#include <string>

#include "cli/exit_codes.h"
#include "cli/math_error_report.h"
#include "cli/row_calculation.h"

namespace tsubasami::cli {
namespace {

void ReportLine(ByteSink& err, const std::string& text) {
  try {
    err.Write(text + "\n");
  } catch (const IoError&) {
    // The report must not throw; with standard error gone there is nowhere to say it.
  }
}

}  // namespace

int RunSingleCalculation(const TCalcTexts& texts, ByteSink& out, ByteSink& err) {
  const ScopedMathErrorReporter reporter([&err](const std::string& text) { ReportLine(err, text); });
  const RowResult result = CalculateRow(texts);
  if (result.outcome == RowOutcome::kOk) {
    out.Write(result.text + "\n");
    return kExitSuccess;
  }
  err.Write(result.text + "\n");
  return kExitNoAnswer;
}

}  // namespace tsubasami::cli
