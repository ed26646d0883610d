// tsubasami-calc from its arguments to its exit status, on streams given by the caller.
#pragma once

#include <span>

#include "batch/io/byte_stream.h"

namespace tsubasami::cli {

struct ToolStreams {
  batch::ByteSource& in;
  batch::ByteSink& out;
  batch::ByteSink& err;
  // The program's own descriptors, where the streams are them (the tests' are not):
  // standard output is checked not to be the batch's input file, and a terminal on
  // standard input is told how to end the rows.
  int in_descriptor = -1;
  int out_descriptor = -1;
};

// Runs the command that `arguments` (without the program name) ask for and returns the
// exit status (cli/exit_codes.h). The caller sets up the floating-point unit and the
// decimal separator first.
int RunTool(std::span<const char* const> arguments, const ToolStreams& streams);

}  // namespace tsubasami::cli
