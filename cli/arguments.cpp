#include "cli/arguments.h"

#include <string>
#include <utility>

namespace tsubasami::cli {
namespace {

constexpr std::size_t kValueCount = 6;

struct ArgumentScan {
  bool help = false;
  bool version = false;
  bool batch = false;
  std::vector<std::string_view> values;
};

ArgumentScan Scan(std::span<const char* const> arguments) {
  ArgumentScan scan;
  bool options_ended = false;
  for (const char* argument : arguments) {
    const std::string_view text(argument);
    if (!options_ended) {
      if (text == "--") {
        options_ended = true;
        continue;
      }
      bool* const option = text == "--help" ? &scan.help
                           : text == "--version" ? &scan.version
                           : text == "--batch"   ? &scan.batch
                                                 : nullptr;
      if (option != nullptr) {
        *option = true;
        continue;
      }
    }
    scan.values.push_back(text);
  }
  return scan;
}

CommandLine UsageError(std::string problem) {
  return {CommandMode::kUsageError, {}, std::move(problem)};
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  ArgumentScan scan = Scan(arguments);
  if (scan.help) return {CommandMode::kHelp, {}, {}};
  if (scan.version) return {CommandMode::kVersion, {}, {}};
  const std::size_t count = scan.values.size();
  if (scan.batch) {
    if (count > 1) return UsageError("--batch takes at most one FILE, got " + std::to_string(count));
    return {CommandMode::kBatch, std::move(scan.values), {}};
  }
  if (count != kValueCount) {
    return UsageError("expected 6 values (L1 L2 θ1 θ2 φ1 φ2), got " + std::to_string(count));
  }
  return {CommandMode::kCalculate, std::move(scan.values), {}};
}

}  // namespace tsubasami::cli
