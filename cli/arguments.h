// The command line of tsubasami-calc.
//
// Only "--help", "--version", "--batch", "--check" and "--reading-error DEG" (or
// "--reading-error=DEG") are options, and "--" ends them; every other argument is a
// value exactly as typed, so "-5", "-.5" and "-0" are values.
//   1 2 3 4 5 6          -> kCalculate with six values
//   --batch              -> kBatch, no file (standard input)
//   --batch -- -in.csv   -> kBatch with the file "-in.csv"
//   --check 1 2 3 4 5 6  -> kCalculate, check
//   --check --reading-error 1 1 2 3 4 5 6 -> kCalculate, check, reading error "1"
//   1 2 3                -> kUsageError
#pragma once

#include <optional>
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
  bool check = false;                    // --check: report the measurement check too
  std::optional<std::string_view> readingError;  // --reading-error's DEG as typed
};

// `arguments` excludes the program name. --help wins over --version, which wins over
// everything else.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

}  // namespace tsubasami::cli
