/*
 * Runs ParseCommandLine over lists of arguments that start after the program name and compares
 * what comes back. The table goes through one parameterized test, which checks the mode, the
 * leftover values and whether there is a problem text. The separate tests after it cover what the
 * table has no columns for: the delimiter, the strict flag, sheet, columns and encodings, and the
 * wording of problems.
 */
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace tsubasami::cli {
namespace {

// One row of the table. Help, version and usage errors expect no values even where some were
// given: {"1", "2", "--help"} gives kHelp and an empty list. For a batch, values holds the input
// file, or nothing when the rows come from standard input.
struct ArgumentsCase {
  const char* name;
  std::vector<const char*> arguments;
  CommandMode mode;
  std::vector<std::string_view> values;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

constexpr auto kCalculate = CommandMode::kCalculate;
constexpr auto kBatch = CommandMode::kBatch;
constexpr auto kHelp = CommandMode::kHelp;
constexpr auto kVersion = CommandMode::kVersion;
constexpr auto kUsageError = CommandMode::kUsageError;

// clang-format off
const ArgumentsCase kArgumentsCases[] = {
    // name                         arguments                                        mode          values
    {"SixValues",                   {"1", "2", "3", "4", "5", "6"},                  kCalculate,   {"1", "2", "3", "4", "5", "6"}},
    {"DashedNumbersAreValues",      {"-5", "-.5", "-0", "-,5", "-", "+1"},           kCalculate,   {"-5", "-.5", "-0", "-,5", "-", "+1"}},
    {"UnknownOptionIsUsageError",   {"--x", "2", "3", "4", "5", "6"},                kUsageError,  {}},
    {"UnknownShortOptionIsUsageErr",{"-e", "2", "3", "4", "5", "6"},                 kUsageError,  {}},
    {"UnknownOptionAfterDoubleDash",{"--", "--x", "2", "3", "4", "5", "6"},          kCalculate,   {"--x", "2", "3", "4", "5", "6"}},
    {"ShortHelp",                   {"-h"},                                          kHelp,        {}},
    {"HelpWinsOverUnknownOption",   {"--foo", "-h"},                                 kHelp,        {}},
    {"EmptyAndSpacedValues",        {"", " ", "1 2", "4", "5", "6"},                 kCalculate,   {"", " ", "1 2", "4", "5", "6"}},
    {"DoubleDashEndsOptions",       {"--", "--help", "2", "3", "4", "5", "6"},       kCalculate,   {"--help", "2", "3", "4", "5", "6"}},
    {"SecondDoubleDashIsValue",     {"--", "--", "2", "3", "4", "5", "6"},           kCalculate,   {"--", "2", "3", "4", "5", "6"}},
    {"NoArguments",                 {},                                              kUsageError,  {}},
    {"FiveValues",                  {"1", "2", "3", "4", "5"},                       kUsageError,  {}},
    {"SevenValues",                 {"1", "2", "3", "4", "5", "6", "7"},             kUsageError,  {}},
    {"Help",                        {"--help"},                                      kHelp,        {}},
    {"HelpAmongValues",             {"1", "2", "--help"},                            kHelp,        {}},
    {"HelpWinsOverVersion",         {"--version", "--help"},                         kHelp,        {}},
    {"Version",                     {"--version"},                                   kVersion,     {}},
    {"VersionWinsOverBatch",        {"--batch", "--version"},                        kVersion,     {}},
    {"BatchFromStandardInput",      {"--batch"},                                     kBatch,       {}},
    {"BatchFromFile",               {"--batch", "rows.csv"},                         kBatch,       {"rows.csv"}},
    {"BatchFileAfterDoubleDash",    {"--batch", "--", "--help"},                     kBatch,       {"--help"}},
    {"BatchOptionAfterFile",        {"rows.csv", "--batch"},                         kBatch,       {"rows.csv"}},
    {"BatchWithTwoFiles",           {"--batch", "a.csv", "b.csv"},                   kUsageError,  {}},
    {"BatchWithSixValues",          {"--batch", "1", "2", "3", "4", "5", "6"},       kUsageError,  {}},
    {"StrictBatch",                 {"--batch", "--strict", "a.csv"},                kBatch,       {"a.csv"}},
    {"DelimiterWithEquals",         {"--batch", "--delimiter=;"},                    kBatch,       {}},
    {"DelimiterAsNextArgument",     {"--delimiter", "tab", "--batch", "a.csv"},      kBatch,       {"a.csv"}},
    {"UnknownDelimiter",            {"--batch", "--delimiter=|"},                    kUsageError,  {}},
    {"DelimiterWithoutValue",       {"--batch", "--delimiter"},                      kUsageError,  {}},
    {"StrictWithoutBatch",          {"--strict", "1", "2", "3", "4", "5", "6"},      kUsageError,  {}},
    {"BatchFileAfterEquals",        {"--batch=rows.csv", "--strict"},                kBatch,       {"rows.csv"}},
    {"BatchFileAfterEqualsAndValue",{"--batch=a.csv", "b.csv"},                      kUsageError,  {}},
    {"SheetAsNextArgument",         {"--batch", "--sheet", "Day 2", "log.xlsx"},     kBatch,       {"log.xlsx"}},
    {"ColumnsByLetter",             {"--batch", "--columns=D,E,F,G,H,I"},            kBatch,       {}},
    {"TooFewColumns",               {"--batch", "--columns=D,E"},                    kUsageError,  {}},
    {"DecimalForSixValues",         {"--decimal", ",", "1", "2", "3", "4", "5", "6"}, kCalculate,  {"1", "2", "3", "4", "5", "6"}},
    {"UnknownDecimal",              {"--decimal=;", "1", "2", "3", "4", "5", "6"},   kUsageError,  {}},
    {"UnknownEncoding",             {"--batch", "--input-encoding=latin9"},          kUsageError,  {}},
    {"SheetWithoutBatch",           {"--sheet=x", "1", "2", "3", "4", "5", "6"},     kUsageError,  {}},
};
// clang-format on

class ArgumentsCases : public ::testing::TestWithParam<ArgumentsCase> {};

// The rows also fix precedence: help beats version, version beats batch, and help still wins after
// an unknown option. The first "--" is dropped and ends the options, so in {"--", "--", "2", ...}
// the second one is the first of six values. A dash alone, or before a digit, a point or a comma,
// makes a value, while "-e" is an unknown option.
TEST_P(ArgumentsCases, Parses) {
  const CommandLine command = ParseCommandLine(GetParam().arguments);
  EXPECT_EQ(command.mode, GetParam().mode);
  EXPECT_EQ(command.values, GetParam().values);
  // Comparing two truth values checks both directions: a usage error must carry a text, and an
  // accepted command line must leave it empty.
  EXPECT_EQ(command.problem.empty(), command.mode != kUsageError);
}

// The case's name becomes part of the test's name, where GoogleTest accepts just letters, digits
// and underscores and no duplicates, so a new row needs a name that keeps to this.
INSTANTIATE_TEST_SUITE_P(CommandLines, ArgumentsCases, ::testing::ValuesIn(kArgumentsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArgumentsTest, BatchOptionsAreKept) {
  const std::vector<const char*> tab = {"--batch", "--delimiter", "tab", "--strict"};
  const CommandLine command = ParseCommandLine(tab);
  EXPECT_EQ(command.delimiter, '\t');
  EXPECT_TRUE(command.strict);
  // Leaves out --strict to show that the flag stays off unless asked for, and joins the delimiter
  // with "=" where the first list has it as the next argument.
  const std::vector<const char*> semicolon = {"--batch", "--delimiter=;"};
  EXPECT_EQ(ParseCommandLine(semicolon).delimiter, ';');
  EXPECT_FALSE(ParseCommandLine(semicolon).strict);
}

TEST(ArgumentsTest, UnknownOptionIsNamed) {
  // Six good values follow the unknown option, so a wrong count cannot be what is reported.
  const std::vector<const char*> foo = {"--foo", "1", "2", "3", "4", "5", "6"};
  EXPECT_EQ(ParseCommandLine(foo).problem,
            "unknown option \"--foo\" (values that start with \"-\" go after \"--\")");
}

// An argument echoed in a problem cannot steer the terminal nor run on for pages.
TEST(ArgumentsTest, QuotedArgumentsAreShownSafely) {
  // The hex escape ends at "[", which is no hex digit, so this holds two dashes, the ESC byte and
  // "[2J". It needs a named variable because the list below keeps just the pointer from c_str().
  const std::string escape = "--\x1B[2J";
  const std::vector<const char*> control = {escape.c_str(), "1", "2", "3", "4", "5", "6"};
  EXPECT_EQ(ParseCommandLine(control).problem,
            "unknown option \"--\\x1B[2J\" (values that start with \"-\" go after \"--\")");
  // 128 << 10 is 131072, so with its dashes the option has 131074 bytes, and the problem can stay
  // under 200 only by shortening it.
  const std::string huge = "--" + std::string(std::size_t{128} << 10, 'x');
  const std::vector<const char*> long_option = {huge.c_str()};
  EXPECT_LT(ParseCommandLine(long_option).problem.size(), 200u);
}

TEST(ArgumentsTest, BatchOptionsWithValuesAreRead) {
  const std::vector<const char*> options = {"--batch",
                                            "--sheet=Day 2",
                                            "--columns",
                                            "dist1,dist2,h1,h2,v1,v2",
                                            "--input-encoding",
                                            "cp932",
                                            "--output-encoding=utf-8-bom"};
  const CommandLine command = ParseCommandLine(options);
  // ASSERT ends the test if the command line was refused, as the fields below would then say
  // nothing useful. For the same reason columns must hold a value before names is read through it.
  ASSERT_EQ(command.mode, kBatch);
  EXPECT_EQ(command.sheet, "Day 2");
  ASSERT_TRUE(command.columns);
  // Names count from 0, so this is the fourth of the six.
  EXPECT_EQ(command.columns->names[3], "h2");
  EXPECT_EQ(command.input_encoding, batch::TextEncoding::kCp932);
  EXPECT_EQ(command.output_encoding, batch::OutputEncoding::kUtf8WithMark);
}

TEST(ArgumentsTest, UsageProblemSaysHowManyValuesCame) {
  const std::vector<const char*> five = {"1", "2", "3", "4", "5"};
  EXPECT_EQ(ParseCommandLine(five).problem, "expected 6 values (L1 L2 θ1 θ2 φ1 φ2), got 5");
}

}  // namespace
}  // namespace tsubasami::cli
