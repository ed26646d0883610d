// tsubasami-calc: the rocket height calculator for the command line and for scripts.
#include <unistd.h>

#include <cstddef>
#include <span>

#include "calc/decimal_separator.h"
#include "calc/fpu.h"
#include "cli/file_stream.h"
#include "cli/messages.h"
#include "cli/tool.h"

int main(int argc, char* argv[]) {
  tsubasami::InitFloatingPointUnit();
  tsubasami::RefreshDecimalSeparator();
  tsubasami::cli::InitMessages();

  using tsubasami::cli::Tr;
  tsubasami::cli::FileDescriptorSource in(STDIN_FILENO, Tr("(standard input)"));
  tsubasami::cli::FileDescriptorSink out(STDOUT_FILENO, Tr("standard output"));
  tsubasami::cli::FileDescriptorSink err(STDERR_FILENO, Tr("standard error"));

  // argc may be 0 when a program starts this one with an empty argument list.
  const auto count = argc > 1 ? static_cast<std::size_t>(argc - 1) : std::size_t{0};
  const std::span<const char* const> arguments(argc > 1 ? argv + 1 : argv, count);
  return tsubasami::cli::RunTool(arguments, {in, out, err});
}
