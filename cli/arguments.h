// The command line of tsubasami-calc.
//
// Options are "--help" (or "-h"), "--version", "--batch" (or "--batch=FILE"), "--strict",
// "--check", "--session" (or "--session=FILE"), "--standings", and the options with a
// value, each as "--NAME=VALUE" or "--NAME VALUE": "--delimiter" (",", ";" or "tab"),
// "--reading-error" (degrees), "--decimal" ("," or "."), "--sheet" (a workbook's sheet),
// "--columns" (six names or letters), "--input-encoding" and "--output-encoding"
// (batch/encoding/encoding_plan.h), and for a session "--method", "--l1", "--l2",
// "--baseline", "--eye-height", "--target", "--rule", "--sheets" (a PDF) and
// "--save-session". "--" ends them. An argument that starts with "-" and then a letter or
// "-" is an option, and an unknown one is a usage error; any other argument is a value
// exactly as typed, so "-5", "-.5", "-0" and "-" are values.
//   1 2 3 4 5 6             -> kCalculate with six values
//   --batch --strict        -> kBatch, no file (standard input), strict
//   --batch -- -in.csv      -> kBatch with the file "-in.csv"
//   --batch=rows.csv --check -> kBatch with the file "rows.csv", check
//   --check 1 2 3 4 5 6     -> kCalculate, check
//   --check --reading-error 1 1 2 3 4 5 6 -> kCalculate, check, reading error "1"
//   --session day.json --standings -> kSession with the file "day.json", standings
//   --session t.csv --method baseline --baseline=200 -> kSession, method "baseline", baseline "200"
//   --standings 1 2 3 4 5 6 -> kUsageError (goes with --session)
//   --foo 1 2 3 4 5 6       -> kUsageError
//   1 2 3                   -> kUsageError
// Every text of the user's that a problem quotes is shown safely (batch/messages/shown_text.h).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/column_names.h"
#include "batch/encoding/encoding_plan.h"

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
  char decimal = '\0';                                 // --decimal, or '\0' for the locale's
  std::string sheet = {};                              // --sheet
  std::optional<batch::ColumnChoice> columns = {};     // --columns
  std::optional<batch::TextEncoding> input_encoding = {};
  std::optional<batch::OutputEncoding> output_encoding = {};
  SessionOptions session = {};  // with kSession
};

// `arguments` excludes the program name. --help wins over --version, which wins over
// everything else.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

}  // namespace tsubasami::cli
