// tsubasami-calc from its arguments to its exit status, on streams given by the caller.
#pragma once

#include <span>

#include "batch/io/byte_stream.h"

namespace tsubasami::cli {

struct ToolStreams {
  batch::ByteSource& in;
  batch::ByteSink& out;
  batch::ByteSink& err;
};

// Runs the command that `arguments` (without the program name) ask for and returns the
// exit status (cli/exit_codes.h). The caller sets up the floating-point unit and the
// decimal separator first.
int RunTool(std::span<const char* const> arguments, const ToolStreams& streams);

}  // namespace tsubasami::cli
