/*
 * Turns the arguments into a command, runs it on the caller's streams and returns the exit status.
 * RunTool parses and Dispatch branches on the mode: help, version and usage errors are written
 * here, a session goes to RunSessionCommand, and single calculations and batches share
 * RunCalculations, which settles the decimal separator and the reading error first. A batch then
 * passes through RunBatchCommand, which picks the source, and RunBatchOn, which refuses to write
 * over the input. Errors thrown on the way become a message and a status in RunTool.
 */
#include "cli/tool.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch.h"
#include "batch/io/file_stream.h"
#include "batch/messages/messages.h"
#include "batch/messages/shown_text.h"
#include "batch/platform/descriptors.h"
#include "batch/platform/legacy_code_page.h"
#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "calc/measurement_check.h"
#include "cli/arguments.h"
#include "cli/checked_calculation.h"
#include "cli/exit_codes.h"
#include "cli/reading_error.h"
#include "cli/session_command.h"
#include "cli/single_calculation.h"
#include "cli/usage.h"

namespace tsubasami::cli {
namespace {

// What a user typing rows at a terminal needs to know to finish.
std::string EndOfInputHint() {
#ifdef _WIN32
  return batch::Tr("Reading rows from the keyboard; end them with Ctrl+Z, then Enter.");
#else
  return batch::Tr("Reading rows from the keyboard; end them with Ctrl+D.");
#endif
}

// Used for messages that must not raise a second error, above all from the handlers in RunTool,
// where a new IoError would leave the function.
void WriteQuietly(batch::ByteSink& sink, std::string_view text) {
  try {
    sink.Write(text);
  } catch (const batch::IoError&) {
    // Nothing more can be said when the message itself cannot be written.
  }
}

int ReportTrouble(batch::ByteSink& err, std::string_view what) {
  WriteQuietly(err, std::string(kProgramName) + ": " + std::string(what) + "\n");
  return kExitTrouble;
}

// With --strict a row not ok, or a measurement that does not close, fails the batch.
int BatchExitStatus(const batch::BatchResult& result, bool strict) {
  // A stopped or broken batch is trouble with or without --strict. Among the verdicts only cvOpen
  // counts against a strict batch; a row with weak geometry or no check still passes. For ten rows
  // with one bad input the status is kExitSuccess, and kExitNoAnswer with --strict.
  if (result.stopped || result.broken) return kExitTrouble;
  const bool all_fine = result.tally.AllOk() && result.tally.Verdicts(cvOpen) == 0;
  return strict && !all_fine ? kExitNoAnswer : kExitSuccess;
}

// Writes with plain Write: if err fails, the IoError goes up to RunTool, which returns the same
// kExitTrouble.
int ReportUsageError(batch::ByteSink& err, std::string_view problem) {
  err.Write(std::string(kProgramName) + ": " + std::string(problem) + "\n");
  err.Write(UsageText());
  return kExitTrouble;
}

batch::BatchOptions OptionsOf(const CommandLine& command, bool from_a_file) {
  return {.columns = command.columns,
          .sheet = command.sheet,
          .encodings = {.input = command.input_encoding,
                        .output = command.output_encoding,
                        .legacy = batch::UserLegacyCodePage()},
          .empty_is_error = from_a_file};
}

// Reading from the file the answers go to would read the answers (or nothing).
bool WritesOverItsInput(int input_descriptor, const ToolStreams& streams) {
  // A negative descriptor means unknown, and then the files are not compared and the batch goes
  // ahead.
  return input_descriptor >= 0 && streams.out_descriptor >= 0 &&
         batch::SameFile(input_descriptor, streams.out_descriptor);
}

// Holds the source by reference, so the stream behind it has to outlive the RunBatchOn call.
struct BatchSource {
  batch::ByteSource& source;
  int descriptor;  // -1 when unknown
  std::string name;
  bool file;  // named by the user, not a stream
};

int RunBatchOn(const BatchSource& from, const CommandLine& command, std::optional<double> check,
               const ToolStreams& streams) {
  // Comes before RunBatch, so nothing has been written to out when the batch is refused. Comparing
  // descriptors instead of names also covers redirected standard input, as in "--batch < rows.csv
  // >> rows.csv".
  if (WritesOverItsInput(from.descriptor, streams))
    return ReportTrouble(streams.err, batch::Format(batch::Tr("standard output is the input file {1}: write the "
                                                              "answers to another file"),
                                                    {batch::ShownText(from.name, batch::kShownWhole)}));
  const batch::BatchInput input{from.source,       from.name, {},
                                command.delimiter, check,     OptionsOf(command, from.file)};
  return BatchExitStatus(batch::RunBatch(input, streams.out, streams.err), command.strict);
}

int RunBatchCommand(const CommandLine& command, std::optional<double> check, const ToolStreams& streams) {
  const bool from_standard_input = command.values.empty() || command.values[0] == "-";
  if (from_standard_input) {
    // The hint goes to err, which keeps out to the answered rows, and a failure to show it does
    // not stop the batch.
    if (streams.in_descriptor >= 0 && batch::IsTerminal(streams.in_descriptor))
      WriteQuietly(streams.err, EndOfInputHint() + "\n");
    return RunBatchOn({streams.in, streams.in_descriptor, batch::Tr("(standard input)"), false}, command, check,
                      streams);
  }
  const std::string path(command.values[0]);
  batch::FileDescriptorSource file = batch::FileDescriptorSource::Open(path);
  return RunBatchOn({file, file.Descriptor(), path, true}, command, check, streams);
}

// A calculation or a batch, with the measurement check where the command asks for it.
int RunCalculations(const CommandLine& command, const ToolStreams& streams) {
  if (command.decimal != '\0') SetDecimalSeparator(command.decimal);
  std::optional<double> check;
  if (command.check) {
    // An engaged check is what later selects the checked calculation, and a reading error that
    // cannot be used ends the command before any row or value is calculated.
    check = ReadingErrorDegrees(command.reading_error);
    if (!check) return ReportUsageError(streams.err, ReadingErrorProblem(*command.reading_error));
  }
  if (command.mode == CommandMode::kBatch) return RunBatchCommand(command, check, streams);
  const auto& v = command.values;
  // A command in kCalculate mode has to carry six values by now, in the order L1 L2 θ1 θ2 φ1 φ2,
  // as they are taken by position.
  const TCalcTexts texts{v[0], v[1], v[2], v[3], v[4], v[5]};
  if (check) return RunCheckedCalculation(texts, *check, streams.out, streams.err);
  return RunSingleCalculation(texts, streams.out, streams.err);
}

int Dispatch(const CommandLine& command, const ToolStreams& streams) {
  switch (command.mode) {
    case CommandMode::kHelp: streams.out.Write(HelpText()); return kExitSuccess;
    case CommandMode::kVersion: streams.out.Write(VersionText()); return kExitSuccess;
    case CommandMode::kUsageError: return ReportUsageError(streams.err, command.problem);
    case CommandMode::kSession: return RunSessionCommand(command, streams);
    case CommandMode::kBatch:
    case CommandMode::kCalculate: return RunCalculations(command, streams);
  }
  // Reached only for a mode that no case names. Leaving out a default label lets compilers warn
  // when a new mode is not handled.
  return kExitTrouble;
}

}  // namespace

// Handlers are tried in order, so the general std::exception one has to stay last. A calculation
// fault returns kExitNoAnswer, the status of values without an answer, while the other two return
// kExitTrouble.
int RunTool(std::span<const char* const> arguments, const ToolStreams& streams) {
  try {
    return Dispatch(ParseCommandLine(arguments), streams);
  } catch (const batch::IoError& error) {
    return ReportTrouble(streams.err, error.what());
  } catch (const Exception& fault) {
    // A fault of the calculation that no outcome covers: shown as the application shows it.
    WriteQuietly(streams.err, fault.Message() + ".\n");
    return kExitNoAnswer;
  } catch (const std::exception& error) {
    return ReportTrouble(streams.err, error.what());
  }
}

}  // namespace tsubasami::cli
