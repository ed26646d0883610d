/*
 * Runs the six values of one command line through the batch's row calculation and turns the
 * outcome into output and an exit status. An answer goes to out alone; any other outcome sends its
 * message to err, followed by a note line when an input is to blame. The reporter is set up before
 * the calculation, so that a domain error report reaches err ahead of that message.
 */
#include "cli/single_calculation.h"

#include <string>

#include "batch/encoding/file_text.h"
#include "batch/row_calculation.h"
#include "batch/row_note.h"
#include "calc/scoped_math_error_reporter.h"
#include "cli/exit_codes.h"
#include "cli/tool_language.h"
#include "present/outcome_message.h"

namespace tsubasami::cli {
namespace {

void ReportLine(batch::ByteSink& err, const std::string& text) {
  try {
    err.Write(text + "\n");
  } catch (const batch::IoError&) {
    // The report must not throw; with standard error gone there is nowhere to say it.
  }
}

// The other outcomes come from the values taken together, so no single box could be named for
// them.
bool BlamesABox(Outcome outcome) { return outcome == Outcome::kBadInput || outcome == Outcome::kZeroElevation; }

}  // namespace

int RunSingleCalculation(const TCalcTexts& texts, batch::ByteSink& out, batch::ByteSink& err) {
  const ScopedMathErrorReporter reporter([&err](const std::string& text) { ReportLine(err, text); });
  const ComputationScope scope;
  const batch::RowResult result = batch::CalculateRow(scope, texts);
  if (result.outcome == Outcome::kOk) {
    out.Write(result.reply.text + "\n");
    return kExitSuccess;
  }
  std::string message = present::OutcomeMessage(result.outcome, ToolLanguage()) + "\n";
  if (BlamesABox(result.outcome)) message += batch::CalculationNote(texts, result, batch::FileText(false)) + "\n";
  err.Write(message);
  return kExitNoAnswer;
}

}  // namespace tsubasami::cli
