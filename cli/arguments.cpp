/*
 * Turns the argument list into a CommandLine in two passes. Scan sorts the arguments into flags,
 * raw option values and plain values without judging them. ParseCommandLine then reads those
 * values, settles the mode and refuses combinations that do not belong together. Wrong input comes
 * back as a kUsageError command with a message. Option and plain values travel as views into the
 * caller's argument text, so that text must outlive the result.
 */
#include "cli/arguments.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "batch/messages/messages.h"
#include "batch/messages/shown_text.h"

namespace tsubasami::cli {
namespace {

constexpr std::size_t kValueCount = 6;

// The options that take a value, in the order of ArgumentScan::given. "--batch" and
// "--session" take theirs only as "=FILE": alone, the file (if any) is a value.
enum ValueOption {
  kDelimiter,
  kReadingError,
  kDecimal,
  kSheet,
  kColumns,
  kInputEncoding,
  kOutputEncoding,
  kBatchFile,
  kSessionFile,
  kMethod,
  kL1,
  kL2,
  kBaseline,
  kEyeHeight,
  kTarget,
  kRule,
  kSheets,
  kSaveSession,
};
// Indexed by ValueOption, so names and enumerators must stay in the same order: a name out of
// place would file its value under another option.
constexpr std::array<std::string_view, 18> kValueOptions = {
    "--delimiter",       "--reading-error", "--decimal", "--sheet",  "--columns", "--input-encoding",
    "--output-encoding", "--batch",         "--session", "--method", "--l1",      "--l2",
    "--baseline",        "--eye-height",    "--target",  "--rule",   "--sheets",  "--save-session"};

// The options of --session: its setup, its outputs.
constexpr std::array<ValueOption, 9> kSessionValueOptions = {kMethod, kL1,   kL2,     kBaseline,   kEyeHeight,
                                                             kTarget, kRule, kSheets, kSaveSession};

struct ArgumentScan {
  bool help = false;
  bool version = false;
  // True once --batch is seen, with or without a file; given[kBatchFile] is set only by the
  // "=FILE" form. The session flag works the same way.
  bool batch = false;
  bool strict = false;
  bool check = false;
  bool session = false;
  bool standings = false;
  // Raw text, views into the arguments. An option given twice keeps its last value: "--l1 1 --l1
  // 2" leaves "2".
  std::array<std::optional<std::string_view>, kValueOptions.size()> given;
  std::string problem;  // the first unknown option or option without its value
  std::vector<std::string_view> values;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A letter or second dash must follow the first dash, so negative numbers stay values: "-5", "-.5"
// and a lone "-" are values, "-x" and "--5" are options.
bool LooksLikeOption(std::string_view text) {
  return text.size() >= 2 && text[0] == '-' && (text[1] == '-' || IsAsciiLetter(text[1]));
}

std::string Shown(std::string_view text) { return batch::ShownText(text); }

// Keeps the first problem, so the message names the leftmost mistake.
void SetProblem(ArgumentScan& scan, std::string problem) {
  if (scan.problem.empty()) scan.problem = std::move(problem);
}

// "--NAME=VALUE" or "--NAME VALUE" (consuming `next`); returns whether it consumed `next`.
bool TakeValue(ArgumentScan& scan, std::size_t option, std::string_view text, const char* next) {
  const std::string_view name = kValueOptions[option];
  // Longer than the name means "=" follows it, which ValueOptionNamed has already checked.
  // "--l1=5" has a name of 4 characters, so the value starts at 5; "--l1=" gives an empty value
  // that still counts as given.
  if (text.size() > name.size()) {
    scan.given[option] = text.substr(name.size() + 1);
    return false;
  }
  if (option == kBatchFile || option == kSessionFile) return false;  // alone: the file, if any, is a value
  if (next == nullptr) {
    SetProblem(scan, option == kReadingError ? std::string(batch::Tr("--reading-error needs an angle in degrees"))
                                             : batch::Format(batch::Tr("{1} needs a value"), {name}));
    return false;
  }
  // Taken whatever it looks like, so "--l1 -5" works without an equals sign.
  scan.given[option] = std::string_view(next);
  return true;
}

std::optional<std::size_t> ValueOptionNamed(std::string_view text) {
  for (std::size_t option = 0; option < kValueOptions.size(); ++option) {
    const std::string_view name = kValueOptions[option];
    // The character after the name must be "=" or the end, because one name can begin another:
    // "--sheets=2" starts with "--sheet" but has "s" there, so the search goes on to "--sheets".
    if (text.starts_with(name) && (text.size() == name.size() || text[name.size()] == '=')) return option;
  }
  return std::nullopt;
}

// Takes one option; `next` is the argument after it, which an option with its value
// as the next argument consumes. Returns whether it consumed `next`.
bool TakeOption(ArgumentScan& scan, std::string_view text, const char* next) {
  // Flags match the whole text only; "--strict=1" matches neither a flag nor a value option and
  // ends as an unknown option.
  bool* const flag = text == "--help" || text == "-h" ? &scan.help
                     : text == "--version"            ? &scan.version
                     : text == "--strict"             ? &scan.strict
                     : text == "--check"              ? &scan.check
                     : text == "--standings"          ? &scan.standings
                                                      : nullptr;
  if (flag != nullptr) {
    *flag = true;
    return false;
  }
  if (const std::optional<std::size_t> option = ValueOptionNamed(text)) {
    if (*option == kBatchFile) scan.batch = true;
    if (*option == kSessionFile) scan.session = true;
    return TakeValue(scan, *option, text, next);
  }
  SetProblem(scan,
             batch::Format(batch::Tr("unknown option \"{1}\" (values that start with \"-\" go after \"--\")"),
                           {Shown(text)}));
  return false;
}

ArgumentScan Scan(std::span<const char* const> arguments) {
  ArgumentScan scan;
  // Once "--" is seen everything after it is a value, even a second "--".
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
  // A file given with "=" joins the plain values, so one count covers both spellings:
  // "--batch=a.csv b.csv" yields two values and is refused as more than one FILE.
  if (scan.given[kBatchFile]) scan.values.insert(scan.values.begin(), *scan.given[kBatchFile]);
  if (scan.given[kSessionFile]) scan.values.insert(scan.values.begin(), *scan.given[kSessionFile]);
  return scan;
}

CommandLine UsageError(std::string problem) {
  return {.mode = CommandMode::kUsageError, .problem = std::move(problem)};
}

std::optional<char> DelimiterNamed(std::string_view name) {
  if (name == ",") return ',';
  if (name == ";") return ';';
  if (name == "tab" || name == "\t") return '\t';
  return std::nullopt;
}

// The options' values read; `problem` set at the first that is wrong.
void ReadValues(const ArgumentScan& scan, CommandLine& command, std::string& problem) {
  const auto& given = scan.given;
  if (given[kDelimiter]) {
    const std::optional<char> delimiter = DelimiterNamed(*given[kDelimiter]);
    // After a failure the stored '\0' is never used, since ParseCommandLine returns the problem
    // instead of the command.
    if (!delimiter)
      problem = batch::Format(batch::Tr("--delimiter takes \",\", \";\" or \"tab\", not \"{1}\""),
                              {Shown(*given[kDelimiter])});
    command.delimiter = delimiter.value_or('\0');
  }
  if (given[kDecimal] && problem.empty()) {
    if (*given[kDecimal] != "," && *given[kDecimal] != ".")
      problem = batch::Format(batch::Tr("--decimal takes \",\" or \".\", not \"{1}\""), {Shown(*given[kDecimal])});
    // The empty test guards the [0]: "--decimal=" has already set a problem, but this line still
    // runs.
    command.decimal = given[kDecimal]->empty() ? '\0' : (*given[kDecimal])[0];
  }
  // ReadColumnChoice gets `problem` itself, and the later checks run only while it is empty, so
  // the first wrong value is the one reported.
  if (given[kColumns] && problem.empty()) command.columns = batch::ReadColumnChoice(*given[kColumns], problem);
  if (given[kInputEncoding] && problem.empty()) {
    command.input_encoding = batch::InputEncodingNamed(*given[kInputEncoding]);
    if (!command.input_encoding)
      problem =
          batch::Format(batch::Tr("--input-encoding takes utf-8, utf-16, utf-16le, utf-16be, cp932 or cp1252, "
                                  "not \"{1}\""),
                        {Shown(*given[kInputEncoding])});
  }
  if (given[kOutputEncoding] && problem.empty()) {
    command.output_encoding = batch::OutputEncodingNamed(*given[kOutputEncoding]);
    if (!command.output_encoding)
      problem = batch::Format(batch::Tr("--output-encoding takes utf-8, utf-8-bom, cp932 or utf-16, not \"{1}\""),
                              {Shown(*given[kOutputEncoding])});
  }
  if (given[kSheet]) command.sheet = std::string(*given[kSheet]);
  // Kept as unread text; here only its presence matters, for the rule that it needs --check.
  command.reading_error = given[kReadingError];
}

// Whether any option that only a batch reads was given; with `but_delimiter`, leaving
// out --delimiter, which a session's flight table takes too.
bool BatchOptionGiven(const ArgumentScan& scan, bool but_delimiter = false) {
  const auto& given = scan.given;
  return scan.strict || (given[kDelimiter] && !but_delimiter) || given[kSheet] || given[kColumns] ||
         given[kInputEncoding] || given[kOutputEncoding];
}

bool SessionOptionGiven(const ArgumentScan& scan) {
  if (scan.standings) return true;
  for (const ValueOption option : kSessionValueOptions) {
    if (scan.given[option]) return true;
  }
  return false;
}

// Passes the texts on unread: a malformed number or rule name is not noticed here.
SessionOptions SessionOptionsOf(const ArgumentScan& scan) {
  const auto& given = scan.given;
  return {.method = given[kMethod],
          .l1 = given[kL1],
          .l2 = given[kL2],
          .baseline = given[kBaseline],
          .eye_height = given[kEyeHeight],
          .target = given[kTarget],
          .rule = given[kRule],
          .sheets = given[kSheets],
          .save_session = given[kSaveSession],
          .standings = scan.standings};
}

CommandLine SessionCommand(ArgumentScan& scan, CommandLine command) {
  if (scan.batch) return UsageError(batch::Tr("--session and --batch cannot go together"));
  if (scan.check || scan.strict) return UsageError(batch::Tr("--check and --strict do not go with --session"));
  // --delimiter is excused here, so "--session --delimiter ;" passes while "--session --sheet A"
  // is refused.
  if (BatchOptionGiven(scan, true))
    return UsageError(batch::Tr("--sheet, --columns, --input-encoding and --output-encoding go with --batch"));
  const std::size_t count = scan.values.size();
  if (count > 1)
    return UsageError(
        batch::Format(batch::Tr("--session takes at most one FILE, got {1}"), {std::to_string(count)}));
  command.mode = CommandMode::kSession;
  command.values = std::move(scan.values);
  command.session = SessionOptionsOf(scan);
  return command;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  ArgumentScan scan = Scan(arguments);
  // Help, then version, win over any mistake: "--help --bogus" still gives help.
  if (scan.help) return {.mode = CommandMode::kHelp};
  if (scan.version) return {.mode = CommandMode::kVersion};
  if (!scan.problem.empty()) return UsageError(std::move(scan.problem));
  CommandLine command{.strict = scan.strict, .check = scan.check};
  std::string problem;
  ReadValues(scan, command, problem);
  if (!problem.empty()) return UsageError(std::move(problem));
  const std::size_t count = scan.values.size();
  // Checked before the mode is known, so it holds in every mode. With --session the option can
  // never pass: without --check it fails here, with it SessionCommand refuses.
  if (command.reading_error && !scan.check) return UsageError(batch::Tr("--reading-error goes with --check"));
  if (scan.session) return SessionCommand(scan, std::move(command));
  // Session commands have already returned, so a session option found here came without --session.
  if (SessionOptionGiven(scan))
    return UsageError(batch::Tr("--standings, --sheets, --save-session and the setup options go with --session"));
  if (scan.batch) {
    // No value at all is accepted too: a bare "--batch" goes on with an empty list.
    if (count > 1)
      return UsageError(
          batch::Format(batch::Tr("--batch takes at most one FILE, got {1}"), {std::to_string(count)}));
    command.mode = CommandMode::kBatch;
    command.values = std::move(scan.values);
    return command;
  }
  // Neither --batch nor --session was given, so --delimiter counts as misplaced here too.
  // --decimal is not in this test and stays valid for a plain calculation.
  if (BatchOptionGiven(scan))
    return UsageError(batch::Tr(
        "--strict, --delimiter, --sheet, --columns, --input-encoding and --output-encoding go with --batch"));
  if (count != kValueCount) {
    return UsageError(
        batch::Format(batch::Tr("expected 6 values (L1 L2 θ1 θ2 φ1 φ2), got {1}"), {std::to_string(count)}));
  }
  command.mode = CommandMode::kCalculate;
  command.values = std::move(scan.values);
  return command;
}

}  // namespace tsubasami::cli
