// The command line of tsubasami-calc.
//
// Options are "--help" (or "-h"), "--version", "--batch", "--strict",
// "--delimiter=D" (or "--delimiter D") with D one of "," ";" "tab", "--check" and
// "--reading-error=DEG" (or "--reading-error DEG"), and for a session "--session" with
// "--method", "--l1", "--l2", "--baseline", "--eye-height", "--target", "--rule",
// "--sheets", "--save-session" (each "=V" or " V") and "--standings"; "--" ends them. An argument that
// starts with "-" and then a letter or "-" is an option, and an unknown one is a usage
// error; any other argument is a value exactly as typed, so "-5", "-.5", "-0" and "-"
// are values.
//   1 2 3 4 5 6             -> kCalculate with six values
//   --batch --strict        -> kBatch, no file (standard input), strict
//   --batch -- -in.csv      -> kBatch with the file "-in.csv"
//   --batch --check rows.csv -> kBatch with the file "rows.csv", check
//   --check 1 2 3 4 5 6     -> kCalculate, check
//   --check --reading-error 1 1 2 3 4 5 6 -> kCalculate, check, reading error "1"
//   --session day.json --standings -> kSession with the file "day.json", standings
//   --session t.csv --method baseline --baseline=200 -> kSession, method "baseline", baseline "200"
//   --standings 1 2 3 4 5 6 -> kUsageError (goes with --session)
//   --foo 1 2 3 4 5 6       -> kUsageError
//   1 2 3                   -> kUsageError
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tsubasami::cli {

enum class CommandMode { kCalculate, kBatch, kSession, kHelp, kVersion, kUsageError };

// The options of --session, as typed; empty: not given.
struct SessionOptions {
  std::optional<std::string_view> method, l1, l2, baseline, eye_height, target, rule;
  std::optional<std::string_view> sheets;        // --sheets FILE.pdf
  std::optional<std::string_view> save_session;  // --save-session FILE
  bool standings = false;                        // --standings: the standings on standard output
};

struct CommandLine {
  CommandMode mode = CommandMode::kUsageError;
  std::vector<std::string_view> values = {};           // the six values, or the batch's file if any
  std::string problem = {};                            // what is wrong, with kUsageError
  bool strict = false;                                 // --strict: a batch with a row not ok exits with 1
  char delimiter = '\0';                               // --delimiter, or '\0' to let the input tell
  bool check = false;                                  // --check: the measurement check too (one or a batch)
  std::optional<std::string_view> reading_error = {};  // --reading-error's DEG as typed
  SessionOptions session = {};                         // with kSession
};

// `arguments` excludes the program name. --help wins over --version, which wins over
// everything else.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

}  // namespace tsubasami::cli
