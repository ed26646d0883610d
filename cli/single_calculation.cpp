#include "cli/single_calculation.h"

#include <string>

#include "calc/scoped_math_error_reporter.h"
#include "cli/batch/row_calculation.h"
#include "cli/batch/row_note.h"
#include "cli/encoding/file_text.h"
#include "cli/exit_codes.h"
#include "cli/messages/window_messages.h"

namespace tsubasami::cli {
namespace {

void ReportLine(ByteSink& err, const std::string& text) {
  try {
    err.Write(text + "\n");
  } catch (const IoError&) {
    // The report must not throw; with standard error gone there is nowhere to say it.
  }
}

bool BlamesABox(Outcome outcome) { return outcome == Outcome::kBadInput || outcome == Outcome::kZeroElevation; }

}  // namespace

int RunSingleCalculation(const TCalcTexts& texts, ByteSink& out, ByteSink& err) {
  const ScopedMathErrorReporter reporter([&err](const std::string& text) { ReportLine(err, text); });
  const ComputationScope scope;
  const RowResult result = CalculateRow(scope, texts);
  if (result.outcome == Outcome::kOk) {
    out.Write(result.text + "\n");
    return kExitSuccess;
  }
  std::string message = std::string(WindowMessage(result.outcome)) + "\n";
  if (BlamesABox(result.outcome)) message += CalculationNote(texts, result, FileText(false)) + "\n";
  err.Write(message);
  return kExitNoAnswer;
}

}  // namespace tsubasami::cli
