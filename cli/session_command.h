// tsubasami-calc --session: a session file or a flight table in, its flights with
// their statuses and heights (or with --standings its standings) as CSV on standard
// output, and with --sheets the printable sheets as PDF, with --save-session the
// session as a session file.
//   --session day.json                      -> the flights' CSV, exit 0
//   --session table.csv --method=baseline   -> exit 2: "the baseline method needs --baseline"
//   --session day.json --sheets day.pdf     -> the flights' CSV, and day.pdf
// Problems of the session go to standard error, each on its own line, and the tool exits
// with 2 (cli/exit_codes.h) without writing anything; a table's rows that are left out
// are reported as FILE:LINE: text and the rest goes on.
#pragma once

#include "cli/arguments.h"
#include "cli/tool.h"

namespace tsubasami::cli {

int RunSessionCommand(const CommandLine& command, const ToolStreams& streams);

}  // namespace tsubasami::cli
