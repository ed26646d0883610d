#include "cli/arguments.h"

#include <optional>
#include <string>
#include <utility>

#include "batch/messages/messages.h"

namespace tsubasami::cli {
namespace {

constexpr std::size_t kValueCount = 6;
constexpr std::string_view kDelimiterOption = "--delimiter";
constexpr std::string_view kReadingErrorOption = "--reading-error";

struct ArgumentScan {
  bool help = false;
  bool version = false;
  bool batch = false;
  bool strict = false;
  bool delimiter_given = false;
  char delimiter = '\0';
  bool check = false;
  std::optional<std::string_view> reading_error;
  bool reading_error_missing = false;
  bool session = false;
  SessionOptions session_options;
  bool session_option_given = false;  // any option of --session but --session itself
  std::string missing_value;          // the first option of --session given without its value
  std::string problem;                // the first unknown option or bad delimiter
  std::vector<std::string_view> values;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool LooksLikeOption(std::string_view text) {
  return text.size() >= 2 && text[0] == '-' && (text[1] == '-' || IsAsciiLetter(text[1]));
}

std::optional<char> DelimiterNamed(std::string_view name) {
  if (name == ",") return ',';
  if (name == ";") return ';';
  if (name == "tab" || name == "\t") return '\t';
  return std::nullopt;
}

void TakeDelimiter(ArgumentScan& scan, std::string_view name) {
  scan.delimiter_given = true;
  if (const std::optional<char> delimiter = DelimiterNamed(name)) {
    scan.delimiter = *delimiter;
  } else if (scan.problem.empty()) {
    scan.problem = batch::Format(batch::Tr("--delimiter takes \",\", \";\" or \"tab\", not \"{1}\""), {name});
  }
}

// "--NAME=VALUE" gives VALUE; "--NAME" alone gives "" (the value is the next argument);
// anything else gives nothing.
std::optional<std::string_view> OptionWithValue(std::string_view text, std::string_view name) {
  if (!text.starts_with(name)) return std::nullopt;
  if (text.size() == name.size()) return std::string_view();
  if (text[name.size()] != '=') return std::nullopt;
  return text.substr(name.size() + 1);
}

void TakeReadingError(ArgumentScan& scan, const char* degrees) {
  if (degrees == nullptr) {
    scan.reading_error_missing = true;
  } else {
    scan.reading_error = std::string_view(degrees);
  }
}

// The options of --session that take a value, and where each goes.
std::optional<std::string_view>* SessionValueSlot(SessionOptions& options, std::string_view name) {
  if (name == "--method") return &options.method;
  if (name == "--l1") return &options.l1;
  if (name == "--l2") return &options.l2;
  if (name == "--baseline") return &options.baseline;
  if (name == "--eye-height") return &options.eye_height;
  if (name == "--target") return &options.target;
  if (name == "--rule") return &options.rule;
  if (name == "--sheets") return &options.sheets;
  if (name == "--save-session") return &options.save_session;
  return nullptr;
}

// "--NAME=V" or "--NAME V" for an option of --session; returns whether it consumed `next`,
// or nothing when `text` is no such option.
std::optional<bool> TakeSessionValue(ArgumentScan& scan, std::string_view text, const char* next) {
  const std::string_view name = text.substr(0, text.find('='));
  std::optional<std::string_view>* slot = SessionValueSlot(scan.session_options, name);
  if (slot == nullptr) return std::nullopt;
  scan.session_option_given = true;
  if (name.size() < text.size()) {
    *slot = text.substr(name.size() + 1);
    return false;
  }
  if (next == nullptr) {
    if (scan.missing_value.empty()) scan.missing_value = name;
    return false;
  }
  *slot = std::string_view(next);
  return true;
}

// Takes one option; `next` is the argument after it, which "--delimiter D",
// "--reading-error DEG" and the options of --session with a value consume. Returns
// whether it consumed `next`.
bool TakeOption(ArgumentScan& scan, std::string_view text, const char* next) {
  if (text == "--session") return scan.session = true, false;
  if (text == "--standings") return scan.session_options.standings = scan.session_option_given = true, false;
  if (const std::optional<bool> consumed = TakeSessionValue(scan, text, next)) return *consumed;
  bool* const flag = text == "--help" || text == "-h" ? &scan.help
                     : text == "--version"            ? &scan.version
                     : text == "--batch"              ? &scan.batch
                     : text == "--strict"             ? &scan.strict
                     : text == "--check"              ? &scan.check
                                                      : nullptr;
  if (flag != nullptr) {
    *flag = true;
  } else if (const auto delimiter = OptionWithValue(text, kDelimiterOption)) {
    if (!delimiter->empty()) {
      TakeDelimiter(scan, *delimiter);
      return false;
    }
    TakeDelimiter(scan, next != nullptr ? next : "");
    return next != nullptr;
  } else if (const auto degrees = OptionWithValue(text, kReadingErrorOption)) {
    if (!degrees->empty()) {
      scan.reading_error = *degrees;
      return false;
    }
    TakeReadingError(scan, next);
    return next != nullptr;
  } else if (scan.problem.empty()) {
    scan.problem =
        batch::Format(batch::Tr("unknown option \"{1}\" (values that start with \"-\" go after \"--\")"), {text});
  }
  return false;
}

ArgumentScan Scan(std::span<const char* const> arguments) {
  ArgumentScan scan;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view text(arguments[i]);
    if (!options_ended && text == "--") {
      options_ended = true;
    } else if (!options_ended && LooksLikeOption(text)) {
      const char* next = i + 1 < arguments.size() ? arguments[i + 1] : nullptr;
      if (TakeOption(scan, text, next)) ++i;
    } else {
      scan.values.push_back(text);
    }
  }
  return scan;
}

CommandLine UsageError(std::string problem) {
  return {.mode = CommandMode::kUsageError, .problem = std::move(problem)};
}

CommandLine SessionCommand(ArgumentScan& scan) {
  if (scan.batch) return UsageError(batch::Tr("--session and --batch cannot go together"));
  if (scan.check || scan.strict) return UsageError(batch::Tr("--check and --strict do not go with --session"));
  const std::size_t count = scan.values.size();
  if (count > 1)
    return UsageError(
        batch::Format(batch::Tr("--session takes at most one FILE, got {1}"), {std::to_string(count)}));
  return {.mode = CommandMode::kSession,
          .values = std::move(scan.values),
          .delimiter = scan.delimiter,
          .session = scan.session_options};
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  ArgumentScan scan = Scan(arguments);
  if (scan.help) return {.mode = CommandMode::kHelp};
  if (scan.version) return {.mode = CommandMode::kVersion};
  if (!scan.problem.empty()) return UsageError(std::move(scan.problem));
  const std::size_t count = scan.values.size();
  if (scan.reading_error_missing) return UsageError(batch::Tr("--reading-error needs an angle in degrees"));
  if (scan.reading_error && !scan.check) return UsageError(batch::Tr("--reading-error goes with --check"));
  if (!scan.missing_value.empty())
    return UsageError(batch::Format(batch::Tr("{1} needs a value"), {scan.missing_value}));
  if (scan.session) return SessionCommand(scan);
  if (scan.session_option_given)
    return UsageError(batch::Tr("--standings, --sheets, --save-session and the setup options go with --session"));
  if (scan.batch) {
    if (count > 1)
      return UsageError(
          batch::Format(batch::Tr("--batch takes at most one FILE, got {1}"), {std::to_string(count)}));
    return {.mode = CommandMode::kBatch,
            .values = std::move(scan.values),
            .strict = scan.strict,
            .delimiter = scan.delimiter,
            .check = scan.check,
            .reading_error = scan.reading_error};
  }
  if (scan.strict || scan.delimiter_given)
    return UsageError(batch::Tr("--strict and --delimiter go with --batch"));
  if (count != kValueCount) {
    return UsageError(
        batch::Format(batch::Tr("expected 6 values (L1 L2 θ1 θ2 φ1 φ2), got {1}"), {std::to_string(count)}));
  }
  return {.mode = CommandMode::kCalculate,
          .values = std::move(scan.values),
          .check = scan.check,
          .reading_error = scan.reading_error};
}

}  // namespace tsubasami::cli
