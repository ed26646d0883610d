#include "cli/arguments.h"

#include <iterator>
#include <string>
#include <utility>

namespace tsubasami::cli {
namespace {

constexpr std::size_t kValueCount = 6;

struct ArgumentScan {
  bool help = false;
  bool version = false;
  bool batch = false;
  bool check = false;
  std::optional<std::string_view> reading_error;
  bool reading_error_missing = false;
  std::vector<std::string_view> values;
};

constexpr std::string_view kReadingError = "--reading-error";

// "--reading-error DEG" or "--reading-error=DEG"; false when `text` is neither.
bool TakeReadingError(std::string_view text, std::span<const char* const>::iterator& at,
                      std::span<const char* const>::iterator end, ArgumentScan& scan) {
  if (text.starts_with(std::string(kReadingError) + "=")) {
    scan.reading_error = text.substr(kReadingError.size() + 1);
    return true;
  }
  if (text != kReadingError) return false;
  if (std::next(at) == end) {
    scan.reading_error_missing = true;
  } else {
    scan.reading_error = std::string_view(*++at);
  }
  return true;
}

ArgumentScan Scan(std::span<const char* const> arguments) {
  ArgumentScan scan;
  bool options_ended = false;
  for (auto at = arguments.begin(); at != arguments.end(); ++at) {
    const std::string_view text(*at);
    if (!options_ended) {
      if (text == "--") {
        options_ended = true;
        continue;
      }
      bool* const option = text == "--help" ? &scan.help
                           : text == "--version" ? &scan.version
                           : text == "--batch"   ? &scan.batch
                           : text == "--check"   ? &scan.check
                                                 : nullptr;
      if (option != nullptr) {
        *option = true;
        continue;
      }
      if (TakeReadingError(text, at, arguments.end(), scan)) continue;
    }
    scan.values.push_back(text);
  }
  return scan;
}

CommandLine UsageError(std::string problem) {
  return {CommandMode::kUsageError, {}, std::move(problem), false, {}};
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  ArgumentScan scan = Scan(arguments);
  if (scan.help) return {CommandMode::kHelp, {}, {}, false, {}};
  if (scan.version) return {CommandMode::kVersion, {}, {}, false, {}};
  const std::size_t count = scan.values.size();
  if (scan.reading_error_missing) return UsageError("--reading-error needs an angle in degrees");
  if (scan.reading_error && !scan.check) return UsageError("--reading-error goes with --check");
  if (scan.batch && scan.check) return UsageError("--check works on one calculation, not yet with --batch");
  if (scan.batch) {
    if (count > 1) return UsageError("--batch takes at most one FILE, got " + std::to_string(count));
    return {CommandMode::kBatch, std::move(scan.values), {}, false, {}};
  }
  if (count != kValueCount) {
    return UsageError("expected 6 values (L1 L2 θ1 θ2 φ1 φ2), got " + std::to_string(count));
  }
  return {CommandMode::kCalculate, std::move(scan.values), {}, scan.check, scan.reading_error};
}

}  // namespace tsubasami::cli
