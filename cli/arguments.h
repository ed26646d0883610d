// The command line of tsubasami-calc.
//
// Only "--help", "--version" and "--batch" are options, and "--" ends them; every
// other argument is a value exactly as typed, so "-5", "-.5" and "-0" are values.
//   1 2 3 4 5 6          -> kCalculate with six values
//   --batch              -> kBatch, no file (standard input)
//   --batch -- -in.csv   -> kBatch with the file "-in.csv"
//   1 2 3                -> kUsageError
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tsubasami::cli {

enum class CommandMode { kCalculate, kBatch, kHelp, kVersion, kUsageError };

struct CommandLine {
  CommandMode mode = CommandMode::kUsageError;
  std::vector<std::string_view> values;  // the six values, or the batch's file if any
  std::string problem;                   // what is wrong, with kUsageError
};

// `arguments` excludes the program name. --help wins over --version, which wins over
// everything else.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

}  // namespace tsubasami::cli
