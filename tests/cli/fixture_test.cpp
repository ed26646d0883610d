// Files as spreadsheets save them, each beside the output and the messages the batch
// gives for it (tests/cli/fixtures/NAME/: input.*, expected.out, expected.err, a
// "locale" file where the run needs one, an "arguments" file, one option a line, for
// options before --batch, and a "status" file where the exit status is not 0), run
// through the real executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "process_runner.h"
#include "test_locale.h"

#ifndef TSUBASAMI_CALC_PATH
#error "TSUBASAMI_CALC_PATH must name the built tsubasami-calc"
#endif
#ifndef TSUBASAMI_FIXTURES_DIR
#error "TSUBASAMI_FIXTURES_DIR must name tests/cli/fixtures"
#endif

namespace tsubasami::cli {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(TSUBASAMI_FIXTURES_DIR)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

fs::path InputOf(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().stem() == "input") return entry.path();
  }
  return {};
}

std::string LocaleOf(const fs::path& folder) {
  std::string locale = ReadFile(folder / "locale");
  while (!locale.empty() && (locale.back() == '\n' || locale.back() == '\r')) locale.pop_back();
  return locale;
}

int StatusOf(const fs::path& folder) {
  const std::string status = ReadFile(folder / "status");
  return status.empty() ? 0 : std::stoi(status);
}

std::vector<std::string> ArgumentsOf(const fs::path& folder) {
  std::istringstream lines(ReadFile(folder / "arguments"));
  std::vector<std::string> arguments;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) arguments.push_back(line);
  }
  return arguments;
}

// The messages name the file by the path given; the expected ones by its name alone.
std::string WithoutFolder(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.erase(at, folder.size());
  return text;
}

class Fixtures : public ::testing::TestWithParam<std::string> {};

TEST_P(Fixtures, BatchGivesTheExpectedFile) {
  const fs::path folder = fs::path(TSUBASAMI_FIXTURES_DIR) / GetParam();
  const fs::path input = InputOf(folder);
  ASSERT_FALSE(input.empty()) << "no input file in " << folder;
  test_support::ProcessRequest request{.arguments = ArgumentsOf(folder)};
  request.arguments.insert(request.arguments.end(), {"--batch", input.string()});
  const std::string locale = LocaleOf(folder);
  std::unique_ptr<test_support::TestLocale> test_locale;
  if (!locale.empty()) {
    test_locale = std::make_unique<test_support::TestLocale>(locale);
    ASSERT_TRUE(test_locale->Ready()) << "no " << locale << ".UTF-8 locale (scripts/setup.sh generates it)";
    request.environment = test_locale->Environment();
  }
  const test_support::ProcessResult result = test_support::RunProcess(TSUBASAMI_CALC_PATH, request);
  EXPECT_EQ(result.exit_code, StatusOf(folder));
  EXPECT_EQ(result.out, ReadFile(folder / "expected.out"));
  EXPECT_EQ(WithoutFolder(result.err, (folder / "").string()), ReadFile(folder / "expected.err"));
}

INSTANTIATE_TEST_SUITE_P(SavedBySpreadsheets, Fixtures, ::testing::ValuesIn(FixtureNames()), [](const auto& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

}  // namespace
}  // namespace tsubasami::cli
