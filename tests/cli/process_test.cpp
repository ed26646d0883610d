// A few runs of the real executable: what a shell script sees.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "calc/run_calculation.h"
#include "process_runner.h"
#include "test_locale.h"

#ifdef _WIN32
#include <windows.h>
#endif

#ifndef TSUBASAMI_CALC_PATH
#error "TSUBASAMI_CALC_PATH must name the built tsubasami-calc"
#endif

namespace tsubasami::cli {
namespace {

using test_support::ProcessRequest;
using test_support::ProcessResult;
using test_support::RunProcess;

// One run of the program and the results it must give. Both tables use this type: ProcessCases
// compares all three results exactly, so a reworded message has to be changed here too, while
// FullDiskCases leaves out alone because its output goes to a device.
struct ProcessCase {
  // Ends up as the last part of the test's name, as in Runs/ProcessCases.PrintsAndExits/Answer.
  // GoogleTest accepts only letters, digits and underscores there, and no name twice in one
  // instantiation.
  const char* name;
  ProcessRequest request;
  int exit_code;
  std::string out;
  std::string err;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const ProcessCase& c, std::ostream* os) { *os << c.name; }

const ProcessCase kProcessCases[] = {
    {"Answer", {.arguments = {"100", "100", "45", "45", "45", "45"}}, 0, "70.7\n", ""},
    {"NegativeValuesAreNotOptions", {.arguments = {"-5", "-.5", "-0", "45", "45", "45"}}, 0, "2.7\n", ""},
    {"ZeroElevation",
     {.arguments = {"0", "0", "0", "0", "0", "0"}},
     1,
     "",
     "The calculation is impossible when φ1 or φ2 is 0.\nφ1 and φ2 are 0\n"},
    {"BadInputNamesTheBox",
     {.arguments = {"100", "100", "45度", "45", "45", "45"}},
     1,
     "",
     "There is a problem with the input.\nPlease enter half-width alphanumeric characters only.\n"
     "θ1: \"45度\" is not a number\n"},
    {"DomainReportThenMessage",
     {.arguments = {"100", "100", "135", "135", "45", "45"}},
     1,
     "",
     "sqrt: DOMAIN error\nThe calculation was not possible.\n"},
    {"Overflow", {.arguments = {"1e155", "0", "45", "45", "45", "45"}}, 1, "", "Floating point overflow.\n"},
    {"UnknownOptionIsUsageError",
     {.arguments = {"--foo", "100", "45", "45", "45", "45"}},
     2,
     "",
     "tsubasami-calc: unknown option \"--foo\" (values that start with \"-\" go after \"--\")\n"
     "Usage: tsubasami-calc [--check [--reading-error=DEG]] [--decimal=C] L1 L2 θ1 θ2 φ1 φ2\n"
     "       tsubasami-calc --batch[=FILE] [--check [--reading-error=DEG]] [--strict]\n"
     "                      [--delimiter=D] [--decimal=C] [--columns=COLUMNS] [--sheet=NAME]\n"
     "                      [--input-encoding=ENC] [--output-encoding=ENC] [FILE]\n"
     "       tsubasami-calc --session[=FILE] [--standings] [--sheets=PDF]\n"
     "                      [--save-session=JSON] [--delimiter=D] [SETUP] [FILE]\n"
     "Try 'tsubasami-calc --help' for more information.\n"},
    {"BatchFromStandardInput",
     {.arguments = {"--batch"}, .standard_input = "L1,L2,θ1,θ2,φ1,φ2\n100,100,45,45,45,45\n1,2\n"},
     0,
     "L1,L2,θ1,θ2,φ1,φ2,outcome,answer,note\n100,100,45,45,45,45,ok,70.7,\n1,2,,,,,bad-row,,\"2 fields, 6 "
     "expected\"\n",
     "(standard input):3: 2 fields, 6 expected\n(standard input): 2 rows read, 1 ok, 1 bad-row\n"},
    {"StrictBatchWithARowNotOk",
     {.arguments = {"--batch", "--strict"}, .standard_input = "0,0,0,0,0,0\n"},
     1,
     "\xEF\xBB\xBF"
     "0,0,0,0,0,0,zero-elevation,,φ1 and φ2 are 0\n",
     "(standard input): 1 row read, 0 ok, 1 zero-elevation\n"},
    {"BatchOfNothing", {.arguments = {"--batch"}}, 0, "", "(standard input): 0 rows read, 0 ok\n"},
};

// Holds no state. It is a class apart from FullDiskCases because GoogleTest runs every TEST_P of a
// suite on every table instantiated for it, and the two tables need different runs.
class ProcessCases : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessCases, PrintsAndExits) {
  const ProcessResult result = RunProcess(TSUBASAMI_CALC_PATH, GetParam().request);
  EXPECT_EQ(result.exit_code, GetParam().exit_code);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Runs, ProcessCases, ::testing::ValuesIn(kProcessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty request passes no arguments at all. The usage text is searched for rather than compared
// in full, since UnknownOptionIsUsageError already fixes its exact wording.
TEST(ProcessTest, NoArgumentsIsUsageErrorOnStandardError) {
  const ProcessResult result = RunProcess(TSUBASAMI_CALC_PATH, {});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("Usage: tsubasami-calc"), std::string::npos) << result.err;
}

// The folder in the path does not exist either, so the open fails without any file having to be
// prepared. The file is a separate argument here; the same-file test below uses the joined form,
// --batch=FILE.
TEST(ProcessTest, MissingBatchFileIsStatusTwo) {
  const ProcessResult result =
      RunProcess(TSUBASAMI_CALC_PATH, {.arguments = {"--batch", "/nonexistent/rows.csv"}});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "tsubasami-calc: cannot open /nonexistent/rows.csv: No such file or directory\n");
}

// Wine answers GetFileInformationByHandle on an inherited standard handle with
// ERROR_INVALID_HANDLE, so there no program can tell which file its output is.
bool StandardHandlesHaveNoFileInformation() {
#ifdef _WIN32
  // GetModuleHandleW only looks up a module that is already loaded and adds no reference, so there
  // is nothing to release. Wine's own ntdll exports wine_get_version and the one in Windows does
  // not, which tells the two apart.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  // Wine matters only to a Windows build, so elsewhere the same-file test is never skipped.
  return false;
#endif
}

// `--batch log.csv >> log.csv` would read its own answers forever: refused, the file
// left as it was.
TEST(ProcessTest, StandardOutputThatIsTheInputFileIsRefused) {
  // The skip returns from the test before the file is created, so nothing is left to clean up.
  if (StandardHandlesHaveNoFileInformation())
    GTEST_SKIP() << "under Wine a standard handle has no file information";
  const std::string path = ::testing::TempDir() + "tsubasami-same-file.csv";
  const std::string rows = "100,100,45,45,45,45\n";
  {
    // The inner block closes the stream, which puts the row on disk before the program starts.
    std::ofstream file(path, std::ios::binary);
    file << rows;
  }
  // Input and output name the same file by the same path. The program has to notice this before it
  // writes its first answer, because each answer added to the file would be one more row to read.
  const ProcessResult result =
      RunProcess(TSUBASAMI_CALC_PATH, {.arguments = {"--batch=" + path}, .standard_output = path});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "tsubasami-calc: standard output is the input file " + path + ": write the answers to another file\n");
  std::ifstream file(path, std::ios::binary);
  const std::string left{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Either content is accepted because a redirection may empty the file before the program runs or
  // leave it alone. An answer written by the program would match neither.
  EXPECT_TRUE(left.empty() || left == rows);  // as the redirection left it, never grown
  std::remove(path.c_str());
}

// Output the system refuses (a full disk) is trouble, status 2, however far the run got:
// one buffered row, or many rows that fill the buffer before the end.
const std::string kNoSpace = "tsubasami-calc: cannot write to standard output: No space left on device\n";
// Every case expects kNoSpace as the whole of standard error, so a batch whose output failed must
// not print its usual count of rows either. StrictBatchAllOk has no row that --strict could object
// to, which leaves the failed write as the only cause of its status 2. kNoSpace has to stay above
// this table, which copies it while the file's globals are initialised in order.
const ProcessCase kFullDiskCases[] = {
    {"SingleAnswer", {.arguments = {"100", "100", "45", "45", "45", "45"}}, 2, "", kNoSpace},
    {"BatchOfOneRow", {.arguments = {"--batch"}, .standard_input = "100,100,45,45,45,45\n"}, 2, "", kNoSpace},
    {"StrictBatchAllOk",
     {.arguments = {"--batch", "--strict"}, .standard_input = "100,100,45,45,45,45\n"},
     2,
     "",
     kNoSpace},
    {"CheckedBatch",
     {.arguments = {"--batch", "--check"}, .standard_input = "100,100,45,45,45,45\n"},
     2,
     "",
     kNoSpace},
    {"BatchLongerThanTheBuffer",
     {.arguments = {"--batch"},
      .standard_input =
          [] {
            std::string rows;
            // A row is 20 bytes, so the input is 400,000 bytes. Each answered row would be 29
            // bytes, which makes 580,000 bytes of output.
            for (int i = 0; i < 20000; ++i) rows += "100,100,45,45,45,45\n";
            return rows;
          }()},
     2,
     "",
     kNoSpace},
    {"Help", {.arguments = {"--help"}}, 2, "", kNoSpace},
};

class FullDiskCases : public ::testing::TestWithParam<ProcessCase> {};

// Output is normally buffered, so a short answer meets the error only when it is flushed at the
// end. The program must check that last flush as well, or it would exit with 0 after losing its
// output.
TEST_P(FullDiskCases, ExitWithStatusTwo) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no full device to write to";
#endif
  // GetParam returns a const reference, so the request is copied before its output is redirected.
  ProcessRequest request = GetParam().request;
  // On Linux every write to this device fails with ENOSPC, the error whose text ends kNoSpace.
  request.standard_output = "/dev/full";
  const ProcessResult result = RunProcess(TSUBASAMI_CALC_PATH, request);
  EXPECT_EQ(result.exit_code, GetParam().exit_code);
  EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(DevFull, FullDiskCases, ::testing::ValuesIn(kFullDiskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The German decimal separator is a comma. Values are read with it, yet the answer is still
// written as 70.7 with a point, in the single calculation and in both batches.
TEST(ProcessTest, ValuesUseTheLocaleDecimalSeparator) {
  const test_support::TestLocale locale("de_DE");
  // A missing locale fails the test instead of skipping it, so a machine without its setup cannot
  // pass unnoticed.
  ASSERT_TRUE(locale.Ready()) << "no de_DE.UTF-8 locale (scripts/setup.sh generates it)";

  const ProcessResult single =
      RunProcess(TSUBASAMI_CALC_PATH,
                 {.arguments = {"100,0", "100", "45", "45", "45,0", "45"}, .environment = locale.Environment()});
  EXPECT_EQ(single.exit_code, 0);
  EXPECT_EQ(single.out, "70.7\n");

  // With the comma taken by the decimals, the fields are split at tabs. The output keeps the tab
  // and the text 100,0 as typed, and the tab at the end of the line stands before an empty note.
  const ProcessResult batch = RunProcess(TSUBASAMI_CALC_PATH, {.arguments = {"--batch"},
                                                               .standard_input = "100,0\t100\t45\t45\t45\t45\n",
                                                               .environment = locale.Environment()});
  EXPECT_EQ(batch.exit_code, 0);
  EXPECT_EQ(batch.out, "100,0\t100\t45\t45\t45\t45\tok\t70.7\t\n");

  // No delimiter option is given here either: the semicolons and the CRLF line ends are taken from
  // the input and used again in the output, also for the three added columns.
  const ProcessResult semicolons =
      RunProcess(TSUBASAMI_CALC_PATH, {.arguments = {"--batch"},
                                       .standard_input = "L1;L2;θ1;θ2;φ1;φ2\r\n100,0;100;45;45;45;45,0\r\n",
                                       .environment = locale.Environment()});
  EXPECT_EQ(semicolons.out, "L1;L2;θ1;θ2;φ1;φ2;outcome;answer;note\r\n100,0;100;45;45;45;45,0;ok;70.7;\r\n");
}

// Under a Japanese locale the window's messages keep their exact bytes, and the tool's
// own texts are Japanese.
TEST(ProcessTest, JapaneseLocaleSpeaksJapanese) {
  const test_support::TestLocale locale("ja_JP");
  ASSERT_TRUE(locale.Ready()) << "no ja_JP.UTF-8 locale (scripts/setup.sh generates it)";
  // Runs the program in the Japanese environment with optional standard input. It holds the locale
  // by reference, so it must not outlive this test.
  const auto run = [&locale](std::vector<std::string> arguments, std::string input = "") {
    return RunProcess(TSUBASAMI_CALC_PATH, {.arguments = std::move(arguments),
                                            .standard_input = std::move(input),
                                            .environment = locale.Environment()});
  };
  // The first line is compared with the constant from calc/run_calculation.h, so the test follows
  // the program's own bytes; only the detail line is spelled out here.
  EXPECT_EQ(run({"0", "0", "0", "0", "0", "0"}).err,
            std::string(kZeroElevationMessage) + "\nφ1 と φ2 が 0 です\n");
  EXPECT_EQ(run({"100", "100", "45度", "45", "45", "45"}).err,
            std::string(kBadInputMessage) + "\nθ1: 「45度」は数値ではありません\n");
  // The sqrt line stays in English under this locale, and still comes before the message.
  EXPECT_EQ(run({"100", "100", "135", "135", "45", "45"}).err,
            "sqrt: DOMAIN error\n" + std::string(kNoSolutionMessage) + "\n");
  EXPECT_EQ(run({"1e155", "0", "45", "45", "45", "45"}).err, "浮動小数点数のオーバーフロー.\n");

  const ProcessResult batch = run({"--batch"}, "100,100,45,45,45,45\n1,2\n");
  // The notes are Japanese, so a file of ASCII alone comes back in UTF-8 with a byte order mark.
  EXPECT_EQ(batch.out,
            "\xEF\xBB\xBF"
            "100,100,45,45,45,45,ok,70.7,\n1,2,bad-row,,列が 2 個あります (6 個のはず)\n");
  EXPECT_EQ(batch.err, "(標準入力):2: 列が 2 個あります (6 個のはず)\n(標準入力): 2 行を読み、ok 1、bad-row 1\n");
  EXPECT_TRUE(run({"--help"}).out.find("ロケットの高さ") != std::string::npos);
  // Only the beginning is compared, because the usage text follows on standard error.
  EXPECT_TRUE(run({"--foo"}).err.starts_with("tsubasami-calc: 知らないオプション「--foo」です"));
}

}  // namespace
}  // namespace tsubasami::cli
