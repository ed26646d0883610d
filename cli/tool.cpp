#include "cli/tool.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch.h"
#include "batch/io/file_stream.h"
#include "batch/messages/messages.h"
#include "calc/exceptions.h"
#include "cli/arguments.h"
#include "cli/checked_calculation.h"
#include "cli/exit_codes.h"
#include "cli/reading_error.h"
#include "cli/session_command.h"
#include "cli/single_calculation.h"
#include "cli/usage.h"

namespace tsubasami::cli {
namespace {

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

int BatchExitStatus(const batch::BatchResult& result, bool strict) {
  if (result.stopped) return kExitTrouble;
  return strict && !result.tally.AllOk() ? kExitNoAnswer : kExitSuccess;
}

int ReportUsageError(batch::ByteSink& err, std::string_view problem) {
  err.Write(std::string(kProgramName) + ": " + std::string(problem) + "\n");
  err.Write(UsageText());
  return kExitTrouble;
}

int RunBatchCommand(const CommandLine& command, std::optional<double> check, const ToolStreams& streams) {
  const bool from_standard_input = command.values.empty() || command.values[0] == "-";
  if (from_standard_input) {
    const batch::BatchInput input{streams.in, batch::Tr("(standard input)"), {}, command.delimiter, check};
    return BatchExitStatus(batch::RunBatch(input, streams.out, streams.err), command.strict);
  }
  const std::string path(command.values[0]);
  batch::FileDescriptorSource file = batch::FileDescriptorSource::Open(path);
  const batch::BatchInput input{file, path, {}, command.delimiter, check};
  return BatchExitStatus(batch::RunBatch(input, streams.out, streams.err), command.strict);
}

// A calculation or a batch, with the measurement check where the command asks for it.
int RunCalculations(const CommandLine& command, const ToolStreams& streams) {
  std::optional<double> check;
  if (command.check) {
    check = ReadingErrorDegrees(command.reading_error);
    if (!check) return ReportUsageError(streams.err, ReadingErrorProblem(*command.reading_error));
  }
  if (command.mode == CommandMode::kBatch) return RunBatchCommand(command, check, streams);
  const auto& v = command.values;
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
  return kExitTrouble;
}

}  // namespace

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
