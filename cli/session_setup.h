// The setup options of --session, read for a flight table: the method, the distances,
// the eye heights, a target and the rule. Figures are typed in the user's form (the
// locale's decimal separator) and kept in the session's.
//   --method=baseline --baseline=200 --eye-height=1.5      -> baseline 200, eye heights 1.5 and 1.5
//   --eye-height=1.5/1.4                                    -> station 1 1.5, station 2 1.4
//   --method=laser                                          -> problem
#pragma once

#include <string>
#include <variant>

#include "cli/arguments.h"
#include "session/flight_table.h"

namespace tsubasami::cli {

// The table's setup, or what is wrong with the options (a sentence without a line end).
std::variant<session::TableSetup, std::string> TableSetupFrom(const SessionOptions& options, char separator);

// Whether any option but --standings, --sheets and --save-session is given: those
// belong to a table, a session file having its own setup.
bool HasSetupOptions(const SessionOptions& options);

}  // namespace tsubasami::cli
