// tsubasami-calc --session through the real executable: session files and flight
// tables in, CSV out, the options of the setup both ways, the errors, a session file
// written and read back, and the sheets' PDF read back as text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch/encoding/file_text.h"
#include "process_runner.h"
#include "test_locale.h"

#ifndef TSUBASAMI_CALC_PATH
#error "TSUBASAMI_CALC_PATH must name the built tsubasami-calc"
#endif
#ifndef TSUBASAMI_SESSION_FIXTURES_DIR
#error "TSUBASAMI_SESSION_FIXTURES_DIR must name tests/cli/session_fixtures"
#endif

namespace tsubasami::cli {
namespace {

namespace fs = std::filesystem;
using test_support::ProcessRequest;
using test_support::ProcessResult;
using test_support::RunProcess;

std::string Fixture(const std::string& name) { return (fs::path(TSUBASAMI_SESSION_FIXTURES_DIR) / name).string(); }

// Binary mode keeps CRLF and CP932 bytes as they are on every platform. A file that cannot be
// opened reads as an empty string, so callers notice it through their comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The default environment selects the C locale, which gives the English messages that most
// expectations here are written in. Tests of Japanese output pass the environment of a TestLocale
// instead.
ProcessResult RunTool(std::vector<std::string> arguments, std::vector<std::string> environment = {"LC_ALL=C"}) {
  return RunProcess(TSUBASAMI_CALC_PATH,
                    {.arguments = std::move(arguments), .environment = std::move(environment)});
}

// A folder of its own for the files a test writes, removed afterwards.
class SessionTool : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests of this fixture that run at the same time
  // do not remove each other's files.
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() /
        ("tsubasami-session-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
  }
  // GoogleTest also calls this after a failed ASSERT or a skip, so the folder goes away in those
  // cases too.
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  fs::path folder_;
};

const char* const kDayFlights =
    "bib,name,team,event,attempt,reflight,θ1,φ1,θ2,φ2,status,reason,height,station1_height,station2_height,"
    "verdict,closure_percent,note\n"
    "1,山田 花子,1班,高度,1,,30,40,20,35,valid,,203.0,189.4,214.0,closed,6.1,\n"
    "2,佐藤 太郎,1班,高度,1,,30,40,lost,lost,re-flight,lost,,,,,,\n"
    "2,佐藤 太郎,1班,高度,1,yes,30,40,20,35,valid,,203.0,189.4,214.0,closed,6.1,再飛行\n"
    "3,鈴木 一郎,2班,高度,1,,20,40,30,35,re-flight,not-closed,203.0,78.1,297.7,open,58.4,\n"
    "3,鈴木 一郎,2班,目標,1,,30,38,20,33,valid,,188.6,176.4,198.4,closed,5.9,\n";

TEST_F(SessionTool, WritesTheFlightsOfASessionFile) {
  const ProcessResult result = RunTool({"--session", Fixture("day.json")});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, kDayFlights);
  EXPECT_EQ(result.err, "");
}

// Equal heights share rank 1, and a competitor without a scored flight has no rank. Team results
// are sums: 203.0 + 203.0 = 406.0 for 高度, where a missing flight adds 0. For 目標 the result is the
// distance from the target, 200.0 - 188.6 = 11.4, and the smaller one wins; there each member
// without a scored flight adds 200.0, so 1班 gets 400.0 with 0/2 scored.
TEST_F(SessionTool, WritesTheStandingsWithTiesAndTeams) {
  const ProcessResult result = RunTool({"--standings", "--session", Fixture("day.json")});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "event,kind,target,entry,rank,bib,name,team,result,height,attempt,scored\n"
            "高度,highest,,competitor,1,1,山田 花子,1班,203.0,203.0,1,\n"
            "高度,highest,,competitor,1,2,佐藤 太郎,1班,203.0,203.0,1,\n"
            "高度,highest,,competitor,,3,鈴木 一郎,2班,,,,\n"
            "高度,highest,,team,1,,,1班,406.0,,,2/2\n"
            "高度,highest,,team,2,,,2班,0.0,,,0/1\n"
            "目標,target,200.0,competitor,1,3,鈴木 一郎,2班,11.4,188.6,1,\n"
            "目標,target,200.0,competitor,,1,山田 花子,1班,,,,\n"
            "目標,target,200.0,competitor,,2,佐藤 太郎,1班,,,,\n"
            "目標,target,200.0,team,1,,,2班,11.4,,,1/1\n"
            "目標,target,200.0,team,2,,,1班,400.0,,,0/2\n");
}

// The expected answer for baseline-table.csv with a baseline of 200 and an eye height of 1.5. The
// station heights fit half the baseline times the tangent, plus the eye height: 100 × tan 45° +
// 1.5 = 101.5 and 100 × tan 30° + 1.5 = 59.2. The height of 80.4 is the mean of those two before
// rounding. Verdict and closure stay empty in every row.
const char* const kTableFlights =
    "bib,name,team,event,attempt,reflight,φ1,φ2,status,reason,height,station1_height,station2_height,verdict,"
    "closure_percent,note\r\n"
    "1,山田,A,highest,1,,30,45,valid,,80.4,59.2,101.5,,,\r\n"
    "2,佐藤,A,highest,1,,45,lost,no-score,lost,,,,,,強い風\r\n"
    "2,佐藤,A,highest,2,yes,45,45,valid,,101.5,101.5,101.5,,,\r\n"
    "3,鈴木,B,highest,1,,60,60,valid,,174.7,174.7,174.7,,,\r\n";

// Options are accepted as --name=value and as --name value, and before or after --session. The
// second run must therefore print the same bytes as the first.
TEST_F(SessionTool, ReadsAFlightTableWithItsSetupGivenEitherWay) {
  const ProcessResult joined = RunTool(
      {"--session", Fixture("baseline-table.csv"), "--method=baseline", "--baseline=200", "--eye-height=1.5"});
  EXPECT_EQ(joined.exit_code, 0) << joined.err;
  EXPECT_EQ(joined.out, kTableFlights);  // in the table's own form: CRLF
  const ProcessResult apart = RunTool({"--method", "baseline", "--baseline", "200", "--eye-height", "1.5",
                                       "--session", Fixture("baseline-table.csv")});
  EXPECT_EQ(apart.out, joined.out);
}

TEST_F(SessionTool, AnswersAShiftJisTableInShiftJis) {
  // Under a Japanese locale a table that is not UTF-8 is read as CP932.
  const test_support::TestLocale japanese("ja_JP");
  ASSERT_TRUE(japanese.Ready()) << "no ja_JP.UTF-8 locale (scripts/setup.sh generates it)";
  const ProcessResult utf8 = RunTool(
      {"--session", Fixture("baseline-table.csv"), "--baseline=200", "--eye-height=1.5"}, japanese.Environment());
  const ProcessResult cp932 =
      RunTool({"--session", Fixture("baseline-table-cp932.csv"), "--baseline=200", "--eye-height=1.5"},
              japanese.Environment());
  EXPECT_EQ(cp932.exit_code, 0) << cp932.err;
  // If the program answered the CP932 table in UTF-8, the two outputs would be equal, so this has
  // to differ before the conversion below means anything.
  EXPECT_NE(cp932.out, utf8.out);
  EXPECT_NE(cp932.out.find("\x8E\x52\x93\x63"), std::string::npos);  // 山田 in CP932
  // Converting the whole answer back shows that the encoding is the only difference between the
  // two runs.
  EXPECT_EQ(batch::FileText(true).ToUtf8(cp932.out), utf8.out);
}

// The table is saved as a session file, read back, and saved again. The setup is given only in the
// first run, so the later ones can get baseline, eye height and rule only from the file.
TEST_F(SessionTool, SavesASessionFileThatReadsBackTheSame) {
  const std::string saved = Path("saved.json");
  const ProcessResult table = RunTool({"--session", Fixture("baseline-table.csv"), "--baseline=200",
                                       "--eye-height=1.5", "--rule=re-flight", "--save-session", saved});
  ASSERT_EQ(table.exit_code, 0) << table.err;
  const std::string file = ReadFile(saved);
  EXPECT_TRUE(file.starts_with("{\n  \"format\": \"tsubasami-session\",\n  \"version\": 1,\n")) << file;
  const ProcessResult again = RunTool({"--session", saved});
  EXPECT_EQ(again.exit_code, 0) << again.err;
  // The same flights, in a session file's form (commas, LF) and under the rule re-flight.
  std::string expected = kTableFlights;
  // Each pass shortens one CRLF to LF and searches again from the start; the loop ends when none
  // is left.
  for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.replace(at, 2, "\n");
  // Only the lost flight has the status no-score, so replacing the first match is enough. The 8 is
  // the length of that word.
  expected.replace(expected.find("no-score"), 8, "re-flight");
  EXPECT_EQ(again.out, expected);
  const std::string twice = Path("twice.json");
  EXPECT_EQ(RunTool({"--session", saved, "--save-session=" + twice}).exit_code, 0);
  // Saving what was just read must give the same bytes, so nothing is lost or reordered by a round
  // trip.
  EXPECT_EQ(ReadFile(twice), file);
}

// One refused command line. The err text is only the start of what is expected, because a usage
// error may print more after its first line.
struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  std::string err;
};

TEST_F(SessionTool, RefusesWithStatusTwoAndSaysWhy) {
  const std::string day = Fixture("day.json");
  const std::string table = Fixture("baseline-table.csv");
  const std::string bad = Path("bad.json");
  std::ofstream(bad) << "{\"format\": \"tsubasami-session\", \"version\": 1,\n \"flights\": [{\"stations\": "
                        "[{\"phy\": \"1\"}]}]}";
  // Trouble with the command line, or with opening a file, is reported under the program's name;
  // trouble inside a file is reported under the file's path, with a line where one is known. The
  // case "standings alone" passes six values, enough for a single calculation, so only the option
  // can be the reason for refusing it.
  const Refusal cases[] = {
      {"setup options on a session file",
       {"--session", day, "--l1=5"},
       "tsubasami-calc: a session file has its own setup: leave out the setup options\n"},
      {"no baseline", {"--session", table}, table + ": L is not a length above 0 m\n"},
      {"two-line table without θ",
       {"--session", table, "--method=two-line", "--l1=1", "--l2=1", "--eye-height=1"},
       table + ":1: no column for θ1\n"},
      {"unknown member",
       {"--session", bad},
       bad + ": flights[0].stations[0].phy (line 2, column 36): \"phy\" is not part of the format\n"},
      {"bad method",
       {"--session", table, "--method=laser"},
       "tsubasami-calc: --method takes \"two-line\" or \"baseline\", not \"laser\"\n"},
      {"value missing", {"--session", table, "--baseline"}, "tsubasami-calc: --baseline needs a value\n"},
      {"standings alone",
       {"--standings", "1", "2", "3", "4", "5", "6"},
       "tsubasami-calc: --standings, --sheets, --save-session and the setup options go with --session\n"},
      {"with --batch",
       {"--session", "--batch", day},
       "tsubasami-calc: --session and --batch cannot go together\n"},
      {"two files", {"--session", day, day}, "tsubasami-calc: --session takes at most one FILE, got 2\n"},
      {"no such file",
       {"--session", Path("none.json")},
       "tsubasami-calc: cannot open " + Path("none.json") + ": No such file or directory\n"},
  };
  // The checks do not stop the loop, so one run shows every refusal that changed; the case's name
  // tells them apart.
  for (const Refusal& c : cases) {
    const ProcessResult result = RunTool(c.arguments);
    EXPECT_EQ(result.exit_code, 2) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_TRUE(result.err.starts_with(c.err)) << c.name << ": " << result.err;
  }
}

TEST_F(SessionTool, ReadsASessionFromStandardInput) {
  // This test calls RunProcess itself because RunTool has no parameter for standard input. With no
  // FILE after --session the program reads the session from there.
  ProcessRequest request{.arguments = {"--session"}, .standard_input = ReadFile(Fixture("day.json"))};
  const ProcessResult result = RunProcess(TSUBASAMI_CALC_PATH, request);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, kDayFlights);
}

#if TSUBASAMI_HAVE_PDF
// The PDF's text as poppler's pdftotext reads it, or empty when it is not installed.
std::string PdfText(const std::string& pdf, const std::string& folder) {
  const std::string text = folder + "/sheets.txt";
  // The single quotes let the shell take spaces in the paths; a path that holds a single quote
  // itself would end the quoting early.
  const std::string command = "pdftotext -enc UTF-8 '" + pdf + "' '" + text + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  return ReadFile(text);
}

// pdftotext puts spaces where it sees gaps between glyphs: words are compared without any.
std::string WithoutSpaces(std::string text) {
  // Line breaks go too, so a phrase that was wrapped on the page still matches. The expected words
  // pass through this function as well.
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  return text;
}

TEST_F(SessionTool, WritesSheetsWhoseTextReadsBackInTheLocalesLanguage) {
  test_support::TestLocale japanese("ja_JP");
  ASSERT_TRUE(japanese.Ready()) << "no ja_JP.UTF-8 locale (scripts/setup.sh generates it)";
  const std::string pdf = Path("day.pdf");
  const ProcessResult result =
      RunTool({"--session", Fixture("day.json"), "--sheets", pdf}, japanese.Environment());
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Writing the sheets does not replace the normal output: the flights still go to standard
  // output.
  EXPECT_EQ(result.out, kDayFlights);
  EXPECT_TRUE(ReadFile(pdf).starts_with("%PDF-"));
  const std::string text = WithoutSpaces(PdfText(pdf, fs::path(pdf).parent_path().string()));
  // By now the exit status, the flights and the PDF header have been checked, so a machine without
  // pdftotext skips only the comparison of the text.
  if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  for (const char* words :
       {"飛行記録", "順位表", "観測点1 記録用紙", "山田 花子", "佐藤 太郎", "203.0", "ロスト", "再飛行",
        "記録係の署名", "審判・先生の署名", "一致している 6.1 %", "校内ロケット大会"})
    EXPECT_NE(text.find(WithoutSpaces(words)), std::string::npos) << words;
  const std::string english_pdf = Path("day-en.pdf");
  // Without an environment argument RunTool uses the C locale, so the same session must now give
  // English sheets.
  ASSERT_EQ(RunTool({"--session", Fixture("day.json"), "--sheets=" + english_pdf}).exit_code, 0);
  const std::string english = WithoutSpaces(PdfText(english_pdf, fs::path(pdf).parent_path().string()));
  for (const char* words : {"Flight record", "Standings", "Station 1 form", "Recorder's signature", "lost"})
    EXPECT_NE(english.find(WithoutSpaces(words)), std::string::npos) << words;
}
#endif

}  // namespace
}  // namespace tsubasami::cli
