// tsubasami-calc: the rocket height calculator for the command line and for scripts.
#include <string>
#include <vector>

#include "batch/io/file_stream.h"
#include "batch/messages/messages.h"
#include "batch/platform/descriptors.h"
#include "batch/platform/interruption.h"
#include "calc/decimal_separator.h"
#include "calc/fpu.h"
#include "cli/platform/program_arguments.h"
#include "cli/tool.h"

int main(int argc, char* argv[]) {
  tsubasami::InitFloatingPointUnit();
  tsubasami::RefreshDecimalSeparator();
  tsubasami::batch::InitMessages();
  tsubasami::batch::UseBinaryStandardStreams();

  namespace batch = tsubasami::batch;
  namespace cli = tsubasami::cli;
  batch::FileDescriptorSource in(batch::kStandardInput, batch::Tr("(standard input)"));
  batch::FileDescriptorSink out(batch::kStandardOutput, batch::Tr("standard output"));
  batch::FileDescriptorSink err(batch::kStandardError, batch::Tr("standard error"));

  const std::vector<std::string> texts = cli::ProgramArguments(argc, argv);
  std::vector<const char*> arguments;
  for (const std::string& text : texts) arguments.push_back(text.c_str());
  batch::CatchInterruptions();
  const int status = cli::RunTool(arguments, {in, out, err, batch::kStandardInput, batch::kStandardOutput});
  // A batch that was interrupted has written its summary; it ends as the signal ends a program.
  if (const int signal = batch::CaughtInterruption()) batch::EndAsInterrupted(signal);
  return status;
}
