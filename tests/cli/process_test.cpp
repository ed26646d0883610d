// A few runs of the real executable: what a shell script sees.
#include <gtest/gtest.h>

#include <ostream>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "process_runner.h"

#ifndef TSUBASAMI_CALC_PATH
#error "TSUBASAMI_CALC_PATH must name the built tsubasami-calc"
#endif

namespace tsubasami::cli {
namespace {

using testing::ProcessRequest;
using testing::ProcessResult;
using testing::RunProcess;

struct ProcessCase {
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
    {"ZeroElevation", {.arguments = {"0", "0", "0", "0", "0", "0"}}, 1, "", "φ1またはφ2が0の場合は計算できません。\n"},
    {"DomainReportThenMessage", {.arguments = {"100", "100", "135", "135", "45", "45"}}, 1, "",
     "sqrt: DOMAIN error\n計算できませんでした。\n"},
    {"Overflow", {.arguments = {"1e155", "0", "45", "45", "45", "45"}}, 1, "", "浮動小数点数のオーバーフロー.\n"},
    {"BatchFromStandardInput", {.arguments = {"--batch"}, .standard_input = "L1,L2,T1,T2,P1,P2\n100,100,45,45,45,45\n1,2\n"}, 0,
     "L1,L2,T1,T2,P1,P2,outcome,answer\n100,100,45,45,45,45,ok,70.7\n1,2,bad-row,\n", ""},
    {"BatchOfNothing", {.arguments = {"--batch"}}, 0, "", ""},
};

class ProcessCases : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessCases, PrintsAndExits) {
  const ProcessResult result = RunProcess(TSUBASAMI_CALC_PATH, GetParam().request);
  EXPECT_EQ(result.exit_code, GetParam().exit_code);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Runs, ProcessCases, ::testing::ValuesIn(kProcessCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessTest, NoArgumentsIsUsageErrorOnStandardError) {
  const ProcessResult result = RunProcess(TSUBASAMI_CALC_PATH, {});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("Usage: tsubasami-calc"), std::string::npos) << result.err;
}

TEST(ProcessTest, MissingBatchFileIsStatusTwo) {
  const ProcessResult result = RunProcess(TSUBASAMI_CALC_PATH, {.arguments = {"--batch", "/nonexistent/rows.csv"}});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "tsubasami-calc: cannot open /nonexistent/rows.csv: No such file or directory\n");
}

// A locale whose decimal separator is ",", compiled into a temporary folder.
class CommaLocale {
 public:
  CommaLocale()
      : folder_(std::filesystem::temp_directory_path() / ("tsubasami-locale-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::string locale = (folder_ / "de_DE.UTF-8").string();
    const ProcessResult compiled =
        RunProcess("/usr/bin/localedef", {.arguments = {"-i", "de_DE", "-f", "UTF-8", locale}});
    ready_ = compiled.exit_code == 0;
  }
  ~CommaLocale() { std::filesystem::remove_all(folder_); }
  bool Ready() const { return ready_; }
  std::vector<std::string> Environment() const {
    return {"LOCPATH=" + folder_.string(), "LC_ALL=de_DE.UTF-8"};
  }

 private:
  std::filesystem::path folder_;
  bool ready_ = false;
};

TEST(ProcessTest, ValuesUseTheLocaleDecimalSeparator) {
  if (!std::filesystem::exists("/usr/bin/localedef")) GTEST_SKIP() << "localedef is not installed";
  const CommaLocale locale;
  if (!locale.Ready()) GTEST_SKIP() << "cannot compile the de_DE locale";

  const ProcessResult single = RunProcess(
      TSUBASAMI_CALC_PATH, {.arguments = {"100,0", "100", "45", "45", "45,0", "45"}, .environment = locale.Environment()});
  EXPECT_EQ(single.exit_code, 0);
  EXPECT_EQ(single.out, "70.7\n");

  const ProcessResult batch = RunProcess(TSUBASAMI_CALC_PATH, {.arguments = {"--batch"},
                                                               .standard_input = "100,0\t100\t45\t45\t45\t45\n",
                                                               .environment = locale.Environment()});
  EXPECT_EQ(batch.exit_code, 0);
  EXPECT_EQ(batch.out, "\"100,0\",100,45,45,45,45,ok,70.7\n");
}

}  // namespace
}  // namespace tsubasami::cli
