#include "cli/tool.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <ostream>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/io/byte_stream.h"
#include "calc/decimal_separator.h"
#include "cli/exit_codes.h"

namespace tsubasami::cli {
namespace {

using batch::MemorySource;
using batch::StringSink;

struct ToolRun {
  int exit_code;
  std::string out;
  std::string err;
};

ToolRun RunToolOn(std::vector<const char*> arguments, std::string_view standard_input = "") {
  SetDecimalSeparator('.');
  MemorySource in(standard_input);
  StringSink out;
  StringSink err;
  const int exit_code = RunTool(arguments, {in, out, err});
  return {exit_code, out.Text(), err.Text()};
}

class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& content)
      : path_(std::filesystem::temp_directory_path() /
              ("tsubasami-tool-test-" + std::to_string(::getpid()) + ".csv")) {
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TemporaryFile() { std::filesystem::remove(path_); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

TEST(ToolTest, HelpExplainsUnitsSeparatorAndBatchStatus) {
  const ToolRun run = RunToolOn({"--help"});
  EXPECT_EQ(run.exit_code, kExitSuccess);
  EXPECT_EQ(run.err, "");
  for (const char* phrase : {"ツバサミ", "degrees", "metres", "locale", "--batch [FILE]", "--strict",
                             "--delimiter=D", "semicolons", "UTF-16", "note", "summary line"}) {
    EXPECT_NE(run.out.find(phrase), std::string::npos) << phrase;
  }
}

TEST(ToolTest, VersionNamesProgram) {
  const ToolRun run = RunToolOn({"--version"});
  EXPECT_EQ(run.exit_code, kExitSuccess);
  EXPECT_TRUE(run.out.starts_with("tsubasami-calc (ツバサミ) ")) << run.out;
}

TEST(ToolTest, WrongValueCountIsUsageError) {
  const ToolRun run = RunToolOn({"100", "100", "45", "45", "45"});
  EXPECT_EQ(run.exit_code, kExitTrouble);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with(
      "tsubasami-calc: expected 6 values (L1 L2 θ1 θ2 φ1 φ2), got 5\n"
      "Usage: tsubasami-calc [--check [--reading-error=DEG]] [--decimal=C] L1 L2 θ1 θ2 φ1 φ2\n"))
      << run.err;
}

TEST(ToolTest, ValuesAfterDoubleDashAreCalculated) {
  const ToolRun run = RunToolOn({"--", "--help", "100", "45", "45", "45", "45"});
  EXPECT_EQ(run.exit_code, kExitNoAnswer);
  EXPECT_EQ(run.err,
            "There is a problem with the input.\nPlease enter half-width alphanumeric characters only.\n"
            "L1: \"--help\" is not a number\n");
}

TEST(ToolTest, BatchReadsStandardInputWhenNoFileOrDash) {
  for (const auto& arguments : {std::vector<const char*>{"--batch"}, std::vector<const char*>{"--batch", "-"}}) {
    const ToolRun run = RunToolOn(arguments, "0,0,0,0,0,0\n");
    EXPECT_EQ(run.exit_code, kExitSuccess);
    // A file of ASCII alone with a note beyond it: UTF-8 with a byte order mark.
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBF"
              "0,0,0,0,0,0,zero-elevation,,φ1 and φ2 are 0\n");
    EXPECT_EQ(run.err, "(standard input): 1 row read, 0 ok, 1 zero-elevation\n");
  }
}

TEST(ToolTest, BatchReadsFileAndNamesItInReports) {
  const TemporaryFile file("100,100,135,135,45,45\n");
  const ToolRun run = RunToolOn({"--batch", file.Path().c_str()});
  EXPECT_EQ(run.exit_code, kExitSuccess);
  EXPECT_EQ(run.out, "100,100,135,135,45,45,no-solution,,no height fits these values\n");
  EXPECT_EQ(run.err,
            file.Path() + ":1: sqrt: DOMAIN error\n" + file.Path() + ": 1 row read, 0 ok, 1 no-solution\n");
}

struct BatchStatusCase {
  const char* name;
  std::vector<const char*> arguments;
  std::string input;
  int exit_code;
};

void PrintTo(const BatchStatusCase& c, std::ostream* os) { *os << c.name; }

class BatchStatusCases : public ::testing::TestWithParam<BatchStatusCase> {};

TEST_P(BatchStatusCases, ExitWith) {
  EXPECT_EQ(RunToolOn(GetParam().arguments, GetParam().input).exit_code, GetParam().exit_code);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, BatchStatusCases,
    ::testing::Values(
        BatchStatusCase{"AllOk", {"--batch"}, "100,100,45,45,45,45\n", kExitSuccess},
        BatchStatusCase{"RowNotOkIsStillAnswered", {"--batch"}, "0,0,0,0,0,0\n", kExitSuccess},
        BatchStatusCase{"StrictAllOk", {"--batch", "--strict"}, "100,100,45,45,45,45\n", kExitSuccess},
        BatchStatusCase{"StrictRowNotOk", {"--batch", "--strict"}, "100,100,45,45,45,45\n1,2\n", kExitNoAnswer},
        BatchStatusCase{
            "StrictOpenCheck", {"--batch", "--check", "--strict"}, "300,400,20,30,40,35\n", kExitNoAnswer},
        BatchStatusCase{"StrictEmptyInput", {"--batch", "--strict"}, "", kExitSuccess},
        BatchStatusCase{"BadColumnNames", {"--batch"}, "L1,L2\n1,2\n", kExitTrouble},
        BatchStatusCase{
            "ForcedDelimiter", {"--batch", "--strict", "--delimiter=;"}, "100;100;45;45;45;45\n", kExitSuccess}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolTest, BatchNamesRowsOfUnknownOptionAsUsageError) {
  const ToolRun run = RunToolOn({"--batch", "--foo"});
  EXPECT_EQ(run.exit_code, kExitTrouble);
  EXPECT_TRUE(run.err.starts_with("tsubasami-calc: unknown option \"--foo\"")) << run.err;
}

struct UnreadableCase {
  const char* name;
  std::string path;
  std::string err;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableFileCases : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFileCases, BatchStopsWithStatusTwo) {
  const ToolRun run = RunToolOn({"--batch", GetParam().path.c_str()});
  EXPECT_EQ(run.exit_code, kExitTrouble);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileCases,
                         ::testing::Values(
                             UnreadableCase{
                                 "Missing", "/nonexistent/rows.csv",
                                 "tsubasami-calc: cannot open /nonexistent/rows.csv: No such file or directory\n"},
#ifdef _WIN32
                             // Windows refuses to open a folder as a file at all.
                             UnreadableCase{"Directory", "/", "tsubasami-calc: cannot open /: Is a directory\n"}),
#else
        UnreadableCase{"Directory", "/", "tsubasami-calc: cannot read /: Is a directory\n"}),
#endif
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsubasami::cli
