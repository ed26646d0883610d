// tsubasami-calc --check: the options, the report in English and Japanese, and the
// answer line that stays exactly as without the check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/decimal_separator.h"
#include "cli/arguments.h"
#include "cli/byte_stream.h"
#include "cli/check_report.h"
#include "cli/exit_codes.h"
#include "cli/tool.h"
#include "process_runner.h"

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

// Sets LC_ALL for one scope.
class ScopedLocaleName {
 public:
  explicit ScopedLocaleName(const char* name) { ::setenv("LC_ALL", name, 1); }
  ~ScopedLocaleName() { ::unsetenv("LC_ALL"); }
};

TEST(CheckArguments, OptionsAndTheirMistakes) {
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
      {"with batch",           {"--batch", "--check"},                                     CommandMode::kUsageError, false, nullptr, "--check works on one calculation, not yet with --batch"},
  };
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

TEST(CheckReport, JapaneseUnderAJapaneseLocale) {
  const ScopedLocaleName japanese("ja_JP.UTF-8");
  EXPECT_EQ(LanguageFromEnvironment(), ReportLanguage::kJapanese);
  const CheckRun run = RunOn({"--check", "--reading-error", "1", "300", "400", "20", "30", "40", "35"});
  EXPECT_EQ(run.out,
            "203.0\n"
            "観測点1からの高さ: 78.1 m\n"
            "観測点2からの高さ: 297.7 m\n"
            "閉合差: 58.4 %（開いている: 10 % を超えて食い違う。角度の入れ違いや読み違いを確かめてください）\n"
            "足の位置: 第1の線に沿って 212.6 m、第2の線に沿って 31.8 m\n"
            "読み取り誤差 ±1° での幅: ±5.3 m（2.6 %）、最悪 ±8.9 m（4.4 %）\n");
}

TEST(CheckReport, LanguageFollowsTheFirstLocaleVariableSet) {
  const ScopedLocaleName c_locale("C");
  EXPECT_EQ(LanguageFromEnvironment(), ReportLanguage::kEnglish);
  ::setenv("LC_ALL", "", 1);
  ::setenv("LANG", "ja_JP.UTF-8", 1);
  const char* messages = std::getenv("LC_MESSAGES");
  if (messages == nullptr || *messages == '\0') {
    EXPECT_EQ(LanguageFromEnvironment(), ReportLanguage::kJapanese);
  }
  ::unsetenv("LANG");
}

TEST(CheckReport, VerdictsWithoutFiguresSayWhy) {
  const struct {
    const char* name;
    std::vector<const char*> arguments;
    const char* closure_line;
    bool foot_line;
  } cases[] = {
      {"sight lines coincide", {"--check", "100", "100", "45", "45", "45", "45"},
       "closure: — (weak-geometry: the sight lines are too close to parallel to fix the foot; they cross at 0.0°)\n", false},
      {"station at the pad", {"--check", "0", "400", "30", "20", "40", "35"},
       "closure: — (no-check: a station stands at or behind the launch point)\n", false},
      {"sign slip in φ1", {"--check", "300", "400", "30", "20", "-40", "35"},
       "closure: — (behind-station: the sight lines meet behind a station, or an elevation is not between 0° and 90°)\n", true},
      {"almost overhead", {"--check", "300", "400", "30", "20", "40", "89.8"},
       "closure: — (no-check: an elevation is within 5° of the horizon or the zenith)\n", true},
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
  }
  const CheckRun zero = RunOn({"--check", "--reading-error=0", "300", "400", "30", "20", "40", "35"});
  EXPECT_NE(zero.out.find("±0°: ±0.0 m (0.0 %), worst case ±0.0 m (0.0 %)"), std::string::npos) << zero.out;
}

TEST(CheckReport, HelpExplainsTheCheck) {
  const CheckRun run = RunOn({"--help"});
  for (const char* phrase : {"--check", "--reading-error DEG", "closure", "weak-geometry", "default 0.5"}) {
    EXPECT_NE(run.out.find(phrase), std::string::npos) << phrase;
  }
}

TEST(CheckReport, TheProgramPrintsTheAnswerFirst) {
  const testing::ProcessResult result = testing::RunProcess(
      TSUBASAMI_CALC_PATH, {.arguments = {"--check", "150", "120", "41.6335", "56.3099", "39.7081", "54.2042"}});
  EXPECT_EQ(result.exit_code, kExitSuccess);
  EXPECT_EQ(result.out.substr(0, 6), "100.0\n");
  EXPECT_NE(result.out.find("weak-geometry"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace tsubasami::cli
