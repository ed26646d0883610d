// tsubasami-calc --check: the options, the report in English and (through the
// catalogues, in the real program) Japanese, and the answer line that stays exactly as
// without the check.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_separator.h"
#include "cli/arguments.h"
#include "cli/batch/batch.h"
#include "cli/exit_codes.h"
#include "cli/io/byte_stream.h"
#include "cli/tool.h"
#include "process_runner.h"
#include "test_locale.h"

namespace tsubasami::cli {
namespace {

struct CheckRun {
  int exit_code;
  std::string out;
  std::string err;
};

CheckRun RunOn(std::vector<const char*> arguments) {
  SetDecimalSeparator('.');
  MemorySource in("");
  StringSink out;
  StringSink err;
  const int exit_code = RunTool(arguments, {in, out, err});
  return {exit_code, out.Text(), err.Text()};
}

TEST(CheckArguments, OptionsAndTheirMistakes) {
  // clang-format off
  const struct {
    const char* name;
    std::vector<const char*> arguments;
    CommandMode mode;
    bool check;
    const char* reading_error;  // nullptr: none given
    const char* problem;
  } cases[] = {
      {"check first",          {"--check", "1", "2", "3", "4", "5", "6"},                  CommandMode::kCalculate, true,  nullptr, ""},
      {"check last",           {"1", "2", "3", "4", "5", "6", "--check"},                  CommandMode::kCalculate, true,  nullptr, ""},
      {"reading error apart",  {"--check", "--reading-error", "-1", "1", "2", "3", "4", "5", "6"}, CommandMode::kCalculate, true, "-1", ""},
      {"reading error joined", {"--check", "--reading-error=2", "1", "2", "3", "4", "5", "6"}, CommandMode::kCalculate, true, "2", ""},
      {"check after --",       {"--", "--check", "2", "3", "4", "5", "6"},                 CommandMode::kCalculate, false, nullptr, ""},
      {"reading error alone",  {"--reading-error", "1", "1", "2", "3", "4", "5", "6"},     CommandMode::kUsageError, false, nullptr, "--reading-error goes with --check"},
      {"reading error last",   {"--check", "1", "2", "3", "4", "5", "6", "--reading-error"}, CommandMode::kUsageError, false, nullptr, "--reading-error needs an angle in degrees"},
      {"with batch",           {"--batch", "--check", "--reading-error=1", "rows.csv"},    CommandMode::kBatch,     true,  "1",     ""},
      {"batch, error alone",   {"--batch", "--reading-error=1"},                           CommandMode::kUsageError, false, nullptr, "--reading-error goes with --check"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const CommandLine command = ParseCommandLine(c.arguments);
    EXPECT_EQ(command.mode, c.mode) << c.name;
    EXPECT_EQ(command.check, c.check) << c.name;
    EXPECT_EQ(command.reading_error.has_value(), c.reading_error != nullptr) << c.name;
    if (c.reading_error) {
      EXPECT_EQ(*command.reading_error, c.reading_error) << c.name;
    }
    EXPECT_EQ(command.problem, c.problem) << c.name;
  }
}

TEST(CheckReport, EnglishReportAfterTheUnchangedAnswer) {
  const CheckRun run = RunOn({"--check", "300", "400", "30", "20", "40", "35"});
  EXPECT_EQ(run.exit_code, kExitSuccess);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "203.0\n"
            "station 1 height: 189.4 m\n"
            "station 2 height: 214.0 m\n"
            "closure: 6.1 % (closed: the stations agree within 10 %)\n"
            "foot: 104.5 m along the first line, 112.9 m along the second\n"
            "height error for readings off by ±0.5°: ±2.7 m (1.3 %), worst case ±4.4 m (2.2 %)\n");
  EXPECT_EQ(RunOn({"300", "400", "30", "20", "40", "35"}).out, "203.0\n") << "without --check nothing changes";
}

// The Japanese texts come from the catalogue beside the real program, under the same
// language rule as every other text of the tool.
TEST(CheckReport, JapaneseUnderAJapaneseLocale) {
  const test_support::TestLocale locale("ja_JP");
  ASSERT_TRUE(locale.Ready()) << "no ja_JP.UTF-8 locale (scripts/setup.sh generates it)";
  const test_support::ProcessResult run = test_support::RunProcess(
      TSUBASAMI_CALC_PATH, {.arguments = {"--check", "--reading-error", "1", "300", "400", "20", "30", "40", "35"},
                            .environment = locale.Environment()});
  EXPECT_EQ(run.out,
            "203.0\n"
            "観測点1からの高さ: 78.1 m\n"
            "観測点2からの高さ: 297.7 m\n"
            "閉合差: 58.4 %（開いている: 10 % を超えて食い違う。角度の入れ違いや読み違いを確かめてください）\n"
            "足の位置: 第1の線に沿って 212.6 m、第2の線に沿って 31.8 m\n"
            "読み取り誤差 ±1° での幅: ±5.3 m（2.6 %）、最悪 ±8.9 m（4.4 %）\n");
}

TEST(CheckReport, JapaneseVerdictsWithoutFigures) {
  const test_support::TestLocale locale("ja_JP");
  ASSERT_TRUE(locale.Ready()) << "no ja_JP.UTF-8 locale (scripts/setup.sh generates it)";
  const struct {
    std::vector<std::string> values;
    const char* lines;  // after the station heights
  } cases[] = {
      {{"100", "100", "45", "45", "45", "45"},
       "閉合差: —（視線がほぼ平行: 足の位置が定まりません。交わる角 0.0°）\n"
       "読み取り誤差 ±0.5° での幅: ±0.9 m（1.2 %）、最悪 ±1.2 m（1.8 %）\n"},
      {{"0", "400", "30", "20", "40", "35"},
       "閉合差: —（確認できない: 観測点が発射点かその向こうにあります）\n"
       "読み取り誤差 ±0.5° での幅: ±2.1 m（1.3 %）、最悪 ±3.5 m（2.2 %）\n"},
      {{"300", "400", "30", "20", "-40", "35"},
       "閉合差: —（観測点の後ろで交わる: 視線が観測点の後ろで交わるか、仰角が 0° から 90° の外です）\n"
       "足の位置: 第1の線に沿って 104.5 m、第2の線に沿って 112.9 m\n"
       "読み取り誤差 ±0.5° での幅: —（この読み取り誤差では仰角が水平か真上を越えることがあります）\n"},
      {{"300", "400", "30", "20", "40", "89.8"},
       "閉合差: —（確認できない: 仰角が水平か真上から 5° 以内です）\n"
       "足の位置: 第1の線に沿って 104.5 m、第2の線に沿って 112.9 m\n"
       "読み取り誤差 ±0.5° での幅: —（この読み取り誤差では仰角が水平か真上を越えることがあります）\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--check"};
    arguments.insert(arguments.end(), c.values.begin(), c.values.end());
    const test_support::ProcessResult run = test_support::RunProcess(
        TSUBASAMI_CALC_PATH, {.arguments = arguments, .environment = locale.Environment()});
    EXPECT_TRUE(run.out.ends_with(c.lines)) << run.out;
  }
}

// LC_ALL, then LC_MESSAGES, then LANG: the first one set decides, as for the rest of
// the tool's texts.
TEST(CheckReport, LanguageFollowsTheFirstLocaleVariableSet) {
  const test_support::TestLocale locale("ja_JP");
  ASSERT_TRUE(locale.Ready()) << "no ja_JP.UTF-8 locale (scripts/setup.sh generates it)";
  std::vector<std::string> japanese_lang = locale.Environment();
  std::string& lc_all = japanese_lang.front();
  lc_all.replace(0, lc_all.find('='), "LANG");
  std::vector<std::string> c_over_lang = japanese_lang;
  c_over_lang.push_back("LC_ALL=C");
  const auto report = [](const std::vector<std::string>& environment) {
    return test_support::RunProcess(
               TSUBASAMI_CALC_PATH,
               {.arguments = {"--check", "300", "400", "30", "20", "40", "35"}, .environment = environment})
        .out;
  };
  EXPECT_NE(report(japanese_lang).find("観測点1からの高さ: 189.4 m\n"), std::string::npos);
  EXPECT_NE(report(c_over_lang).find("station 1 height: 189.4 m\n"), std::string::npos);
}

TEST(CheckReport, VerdictsWithoutFiguresSayWhy) {
  const struct {
    const char* name;
    std::vector<const char*> arguments;
    const char* closure_line;
    bool foot_line;
  } cases[] = {
      {"sight lines coincide",
       {"--check", "100", "100", "45", "45", "45", "45"},
       "closure: — (weak-geometry: the sight lines are too close to parallel to fix the foot; they cross at "
       "0.0°)\n",
       false},
      {"station at the pad",
       {"--check", "0", "400", "30", "20", "40", "35"},
       "closure: — (no-check: a station stands at or behind the launch point)\n",
       false},
      {"sign slip in φ1",
       {"--check", "300", "400", "30", "20", "-40", "35"},
       "closure: — (behind-station: the sight lines meet behind a station, or an elevation is not between 0° and "
       "90°)\n",
       true},
      {"almost overhead",
       {"--check", "300", "400", "30", "20", "40", "89.8"},
       "closure: — (no-check: an elevation is within 5° of the horizon or the zenith)\n",
       true},
  };
  for (const auto& c : cases) {
    const CheckRun run = RunOn(c.arguments);
    EXPECT_EQ(run.exit_code, kExitSuccess) << c.name;
    EXPECT_NE(run.out.find(c.closure_line), std::string::npos) << c.name << "\n" << run.out;
    EXPECT_EQ(run.out.find("foot: ") != std::string::npos, c.foot_line) << c.name;
  }
}

TEST(CheckReport, NoAnswerNoReport) {
  const CheckRun run = RunOn({"--check", "300", "400", "30", "20", "0", "35"});
  EXPECT_EQ(run.exit_code, kExitNoAnswer);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "The calculation is impossible when φ1 or φ2 is 0.\nφ1 is 0\n");
}

TEST(CheckReport, BadReadingErrorIsWrongUsage) {
  for (const char* bad : {"-1", "x", "", "1e400"}) {
    const CheckRun run = RunOn({"--check", "--reading-error", bad, "300", "400", "30", "20", "40", "35"});
    EXPECT_EQ(run.exit_code, kExitTrouble) << bad;
    EXPECT_EQ(run.out, "") << bad << ": nothing calculated";
    EXPECT_NE(run.err.find("--reading-error takes an angle"), std::string::npos) << bad;
    const CheckRun batch = RunOn({"--batch", "--check", "--reading-error", bad});
    EXPECT_EQ(batch.exit_code, kExitTrouble) << bad;
    EXPECT_EQ(batch.err.find("--reading-error takes an angle"), std::string("tsubasami-calc: ").size())
        << bad << ": the batch stops before reading\n"
        << batch.err;
  }
  const CheckRun zero = RunOn({"--check", "--reading-error=0", "300", "400", "30", "20", "40", "35"});
  EXPECT_NE(zero.out.find("±0°: ±0.0 m (0.0 %), worst case ±0.0 m (0.0 %)"), std::string::npos) << zero.out;
}

TEST(CheckReport, HelpExplainsTheCheck) {
  const CheckRun run = RunOn({"--help"});
  for (const char* phrase : {"--check", "--reading-error=DEG", "closure", "weak-geometry", "default 0.5",
                             "station1_height", "height_error"}) {
    EXPECT_NE(run.out.find(phrase), std::string::npos) << phrase;
  }
}

// Figures of 70 digits and more are written whole, in the report and in the batch's
// columns, never cut off or followed by stray bytes.
// A 70-digit figure: every digit before the point, none in exponent form. Its trailing
// digits are long double noise, which the check does not fix, so only its shape and its
// leading digits are pinned.
bool IsWholeFigureOf70Digits(const std::string& text, std::size_t at) {
  constexpr std::string_view kLeading = "780206008709878";
  if (at == std::string::npos || text.compare(at, kLeading.size(), kLeading) != 0) return false;
  std::size_t digits = 0;
  while (at + digits < text.size() && text[at + digits] >= '0' && text[at + digits] <= '9') ++digits;
  return digits == 70 && text.compare(at + digits, 2, ".0") == 0;
}

TEST(CheckReport, HugeFiguresAreWrittenWhole) {
  const CheckRun run = RunOn({"--check", "1e70", "1e70", "30", "20", "40", "35"});
  const std::string_view label = "\nstation 1 height: ";
  const std::size_t report = run.out.find(label);
  EXPECT_TRUE(report != std::string::npos && IsWholeFigureOf70Digits(run.out, report + label.size())) << run.out;
  MemorySource rows("1e70,1e70,30,20,40,35\n");
  StringSink out;
  StringSink err;
  RunBatch({.source = rows, .name = "rows.csv", .check_reading_error = 0.5}, out, err);
  const std::string text = out.Text();
  const std::size_t column = text.find(",ok,");
  const std::size_t figure =
      column == std::string::npos ? column : text.find(",,", column);  // after the empty note
  EXPECT_TRUE(figure != std::string::npos && IsWholeFigureOf70Digits(text, figure + 2)) << text;
}

TEST(CheckReport, TheProgramPrintsTheAnswerFirst) {
  const test_support::ProcessResult result = test_support::RunProcess(
      TSUBASAMI_CALC_PATH, {.arguments = {"--check", "150", "120", "41.6335", "56.3099", "39.7081", "54.2042"}});
  EXPECT_EQ(result.exit_code, kExitSuccess);
  EXPECT_EQ(result.out.substr(0, 6), "100.0\n");
  EXPECT_NE(result.out.find("weak-geometry"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace tsubasami::cli
