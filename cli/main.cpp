// tsubasami-calc: the rocket height calculator for the command line and for scripts.
#include <string>
#include <vector>

#include "calc/decimal_separator.h"
#include "calc/fpu.h"
#include "cli/io/file_stream.h"
#include "cli/messages/messages.h"
#include "cli/platform/descriptors.h"
#include "cli/platform/program_arguments.h"
#include "cli/tool.h"

int main(int argc, char* argv[]) {
  tsubasami::InitFloatingPointUnit();
  tsubasami::RefreshDecimalSeparator();
  tsubasami::cli::InitMessages();
  tsubasami::cli::UseBinaryStandardStreams();

  namespace cli = tsubasami::cli;
  cli::FileDescriptorSource in(cli::kStandardInput, cli::Tr("(standard input)"));
  cli::FileDescriptorSink out(cli::kStandardOutput, cli::Tr("standard output"));
  cli::FileDescriptorSink err(cli::kStandardError, cli::Tr("standard error"));

  const std::vector<std::string> texts = cli::ProgramArguments(argc, argv);
  std::vector<const char*> arguments;
  for (const std::string& text : texts) arguments.push_back(text.c_str());
  return cli::RunTool(arguments, {in, out, err});
}
