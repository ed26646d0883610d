// tsubasami-calc --check: the options, the report in English and (through the
// catalogues, in the real program) Japanese, and the answer line that stays exactly as
// without the check.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"
#include "batch/io/byte_stream.h"
#include "calc/decimal_separator.h"
#include "cli/arguments.h"
#include "cli/exit_codes.h"
#include "cli/tool.h"
#include "process_runner.h"
#include "test_locale.h"

namespace tsubasami::cli {
namespace {

using batch::MemorySource;
using batch::RunBatch;
using batch::StringSink;

// What one run of the tool leaves behind. Answers and reports are expected in out, refusals and
// reasons in err.
struct CheckRun {
  int exit_code;
  std::string out;
  std::string err;
};

// Calls RunTool inside the test process with an empty standard input, so a batch started this way
// finds no rows. The separator is set first because it outlasts a single test.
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
    // Whether the check is expected to be on. A usage error expects false even where --check was
    // given, as in "reading error last".
    bool check;
    const char* reading_error;  // nullptr: none given
    // The whole text of the problem, compared exactly; "" means the command line is accepted.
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
    // The reading error is kept as the text that was typed, and parsing accepts even "-1". The
    // tool refuses such a value later, which BadReadingErrorIsWrongUsage covers.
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
  // The figures fit together, which helps when one has to change. The sight lines cross at 90 - 30
  // - 20 = 40°. The closure is the difference of the heights over their sum, 24.6 / 403.4 = 6.1 %.
  // The distance d1 is 189.4 / tan 40° = 225.7 m, and the height error is 2.7 / 203.0 = 1.3 % of
  // the answer.
  EXPECT_EQ(run.out,
            "203.0\n"
            "station 1 height h1: 189.4 m\n"
            "station 2 height h2: 214.0 m\n"
            "difference of the two heights (closure): 6.1 % (they agree)\n"
            "foot: 104.5 m along the first line, 112.9 m along the second\n"
            "distances to the foot: d1 225.7 m, d2 305.6 m\n"
            "sight lines cross at: 40.0°\n"
            "height error for readings off by ±0.5°: ±2.7 m (1.3 %)\n"
            "worst case: ±4.4 m (2.2 %)\n"
            "The heights worked out from each station on its own, h1 and h2, agree within 10 %. The answer can be "
            "trusted.\n");
  EXPECT_EQ(RunOn({"300", "400", "30", "20", "40", "35"}).out, "203.0\n") << "without --check nothing changes";
}

// The window's own table and words, in the real program under a Japanese locale.
TEST(CheckReport, JapaneseUnderAJapaneseLocale) {
  const test_support::TestLocale locale("ja_JP");
  ASSERT_TRUE(locale.Ready()) << "no ja_JP.UTF-8 locale (scripts/setup.sh generates it)";
  // Same readings as in the English test but with θ1 and θ2 exchanged. The answer stays at 203.0,
  // while the heights move apart to 78.1 and 297.7, a closure of 219.6 / 375.8 = 58.4 %. That is
  // over the 10 % bound, so this run brings out the other verdict.
  const test_support::ProcessResult run = test_support::RunProcess(
      TSUBASAMI_CALC_PATH, {.arguments = {"--check", "--reading-error", "1", "300", "400", "20", "30", "40", "35"},
                            .environment = locale.Environment()});
  EXPECT_EQ(run.out,
            "203.0\n"
            "観測点1からの高さ h1: 78.1 m\n"
            "観測点2からの高さ h2: 297.7 m\n"
            "二つの高さの差（閉合差）: 58.4 %（食い違っている）\n"
            "足の位置: 第1の線 212.6 m、第2の線 31.8 m\n"
            "足までの水平距離: d1 93.0 m、d2 425.1 m\n"
            "視線の交わる角: 40.0°\n"
            "角度を ±1° 読み違えたときの答えの幅: ±5.3 m（2.6 %）\n"
            "いちばん悪い場合: ±8.9 m（4.4 %）\n"
            "観測点1と観測点2から別々に出した高さ h1 と h2 が、10 % を超えて食い違っています。答えは出て"
            "いますが、値の入れ違いか読み違いがありそうです。θ1 と θ2、φ1 と φ2、L1 と L2 を取り違えて"
            "いないか、読み違えていないかを確かめてください。平面図では、正しい測定なら赤の破線の円が二つとも"
            "足を通ります。\n");
}

// LC_ALL, then LC_MESSAGES, then LANG: the first one set decides, as for the rest of
// the tool's texts; LANGUAGE lists the languages in the order the user wants them.
TEST(CheckReport, LanguageFollowsTheToolsLanguageRule) {
  const test_support::TestLocale locale("ja_JP");
  ASSERT_TRUE(locale.Ready()) << "no ja_JP.UTF-8 locale (scripts/setup.sh generates it)";
  std::vector<std::string> japanese_lang = locale.Environment();
  std::string& lc_all = japanese_lang.front();
  // Replaces the name before "=" and keeps the value, so an entry LC_ALL=X becomes LANG=X. This
  // has to come before the copies below, which all build on the renamed entry; with LC_ALL still
  // set, LANG would decide nothing.
  lc_all.replace(0, lc_all.find('='), "LANG");
  std::vector<std::string> c_over_lang = japanese_lang;
  // LC_ALL outranks LANG, so the report must be in English although LANG still asks for Japanese.
  c_over_lang.push_back("LC_ALL=C");
  std::vector<std::string> english_first = japanese_lang;
  english_first.push_back("LANGUAGE=en:ja");
  std::vector<std::string> unknown_then_japanese = japanese_lang;
  // There is no French report to be had, so the next language in the list, Japanese, is the one
  // expected.
  unknown_then_japanese.push_back("LANGUAGE=fr:ja");
  // Starts the real program anew for each environment and returns its standard output alone.
  const auto report = [](const std::vector<std::string>& environment) {
    return test_support::RunProcess(
               TSUBASAMI_CALC_PATH,
               {.arguments = {"--check", "300", "400", "30", "20", "40", "35"}, .environment = environment})
        .out;
  };
  // The line breaks on both sides make the search match a whole line, not a part of one.
  EXPECT_NE(report(japanese_lang).find("\n観測点1からの高さ h1: 189.4 m\n"), std::string::npos);
  EXPECT_NE(report(c_over_lang).find("\nstation 1 height h1: 189.4 m\n"), std::string::npos);
  EXPECT_NE(report(english_first).find("\nstation 1 height h1: 189.4 m\n"), std::string::npos);
  EXPECT_NE(report(unknown_then_japanese).find("\n観測点1からの高さ h1: 189.4 m\n"), std::string::npos);
}

// Without a foot every figure of it is "—", and the last line says why there is no check.
TEST(CheckReport, VerdictsWithoutFiguresSayWhy) {
  const struct {
    const char* name;
    std::vector<const char*> arguments;
    // Just the end of the closure line, from the word in brackets on, with the reason that stands
    // in place of a percentage.
    const char* closure_line;
    // True where the foot still has figures. Two sight lines at 45° and 45° cross at 90 - 45 - 45
    // = 0°, so they give no foot, while a wrong sign in φ1 leaves the foot as it was and spoils
    // only the comparison of heights.
    bool foot;
    const char* why;
  } cases[] = {
      {"sight lines coincide",
       {"--check", "100", "100", "45", "45", "45", "45"},
       "(closure): — (sight lines almost parallel)\n",
       false,
       "nearly parallel (they cross at 0.0°)"},
      {"station at the pad",
       {"--check", "0", "400", "30", "20", "40", "35"},
       "(closure): — (no check)\n",
       false,
       "a station stands at the launch point"},
      {"sign slip in φ1",
       {"--check", "300", "400", "30", "20", "-40", "35"},
       "(closure): — (sight lines meet behind a station)\n",
       true,
       "meet behind a station"},
      {"almost overhead",
       {"--check", "300", "400", "30", "20", "40", "89.8"},
       "(closure): — (no check)\n",
       true,
       "within 5° of the horizon or the zenith"},
  };
  for (const auto& c : cases) {
    const CheckRun run = RunOn(c.arguments);
    // A check that cannot be made is no failure: the answer itself was found, so the tool still
    // reports success.
    EXPECT_EQ(run.exit_code, kExitSuccess) << c.name;
    EXPECT_NE(run.out.find(c.closure_line), std::string::npos) << c.name << "\n" << run.out;
    // The left side is true when the line with the bare dash is absent, which has to agree with
    // foot in both directions.
    EXPECT_EQ(run.out.find("\nfoot: —\n") == std::string::npos, c.foot) << c.name << "\n" << run.out;
    // The output ends in a line break, so the search starts one character before it and finds the
    // break that opens the last line. In "a\nb\n", of size 4, it starts at 2 and stops at 1.
    // Looking for the reason from there on keeps an earlier line from matching.
    const std::size_t last_line = run.out.rfind('\n', run.out.size() - 2);
    EXPECT_NE(run.out.find(c.why, last_line), std::string::npos) << c.name << "\n" << run.out;
  }
}

// With φ1 at 0 there is no answer to check, so --check adds nothing to standard output and the
// reason goes to the error text.
TEST(CheckReport, NoAnswerNoReport) {
  const CheckRun run = RunOn({"--check", "300", "400", "30", "20", "0", "35"});
  EXPECT_EQ(run.exit_code, kExitNoAnswer);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "The calculation is impossible when φ1 or φ2 is 0.\nφ1 is 0\n");
}

TEST(CheckReport, BadReadingErrorIsWrongUsage) {
  // A negative angle, a word, an empty text and a number beyond the range of a double, which ends
  // near 1.8e308.
  for (const char* bad : {"-1", "x", "", "1e400"}) {
    const CheckRun run = RunOn({"--check", "--reading-error", bad, "300", "400", "30", "20", "40", "35"});
    EXPECT_EQ(run.exit_code, kExitTrouble) << bad;
    EXPECT_EQ(run.out, "") << bad << ": nothing calculated";
    EXPECT_NE(run.err.find("--reading-error takes an angle"), std::string::npos) << bad;
    const CheckRun batch = RunOn({"--batch", "--check", "--reading-error", bad});
    EXPECT_EQ(batch.exit_code, kExitTrouble) << bad;
    // The message has to begin right after the program's name, at position 16, so nothing else may
    // have been written before it.
    EXPECT_EQ(batch.err.find("--reading-error takes an angle"), std::string("tsubasami-calc: ").size())
        << bad << ": the batch stops before reading\n"
        << batch.err;
  }
  // Zero is the lowest angle accepted. Readings without error leave no spread, so both widths come
  // out as 0.0.
  const CheckRun zero = RunOn({"--check", "--reading-error=0", "300", "400", "30", "20", "40", "35"});
  EXPECT_NE(zero.out.find("±0°: ±0.0 m (0.0 %)\nworst case: ±0.0 m (0.0 %)\n"), std::string::npos) << zero.out;
}

TEST(CheckReport, HelpExplainsTheCheck) {
  const CheckRun run = RunOn({"--help"});
  // "default 0.5" has to agree with the report, which shows ±0.5° when no reading error is given.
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
  // The position is tested first because compare throws when it starts beyond the end of the text.
  if (at == std::string::npos || text.compare(at, kLeading.size(), kLeading) != 0) return false;
  std::size_t digits = 0;
  while (at + digits < text.size() && text[at + digits] >= '0' && text[at + digits] <= '9') ++digits;
  // Exactly 70 digits and then ".0" rules out a figure that was cut short, run on or put in
  // exponent form.
  return digits == 70 && text.compare(at + digits, 2, ".0") == 0;
}

TEST(CheckReport, HugeFiguresAreWrittenWhole) {
  // Distances of 1e70 give a height near 7.8e69, and a number of that size has 70 digits before
  // the point.
  const CheckRun run = RunOn({"--check", "1e70", "1e70", "30", "20", "40", "35"});
  const std::string_view label = "\nstation 1 height h1: ";
  const std::size_t report = run.out.find(label);
  EXPECT_TRUE(report != std::string::npos && IsWholeFigureOf70Digits(run.out, report + label.size())) << run.out;
  MemorySource rows("1e70,1e70,30,20,40,35\n");
  StringSink out;
  StringSink err;
  // Setting a reading error here adds the check's columns after the answer, so the same height can
  // be looked for in a batch row.
  RunBatch({.source = rows, .name = "rows.csv", .check_reading_error = 0.5}, out, err);
  const std::string text = out.Text();
  // The row continues with ok, the answer, an empty note and then the first height. The first ",,"
  // after ",ok," therefore encloses the note, and the height starts two characters further on.
  const std::size_t column = text.find(",ok,");
  const std::size_t figure =
      column == std::string::npos ? column : text.find(",,", column);  // after the empty note
  EXPECT_TRUE(figure != std::string::npos && IsWholeFigureOf70Digits(text, figure + 2)) << text;
}

TEST(CheckReport, TheProgramPrintsTheAnswerFirst) {
  // The angles to the two lines add up to 41.6335 + 56.3099 = 97.9434°, less than 8° from a right
  // angle, which the report already calls almost parallel. The answer must still come first and
  // unchanged.
  const test_support::ProcessResult result = test_support::RunProcess(
      TSUBASAMI_CALC_PATH, {.arguments = {"--check", "150", "120", "41.6335", "56.3099", "39.7081", "54.2042"}});
  EXPECT_EQ(result.exit_code, kExitSuccess);
  EXPECT_EQ(result.out.substr(0, 6), "100.0\n");
  EXPECT_NE(result.out.find("sight lines almost parallel"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace tsubasami::cli
