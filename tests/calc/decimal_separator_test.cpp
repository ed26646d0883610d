/*
 * Checks the decimal separator, a setting shared by the whole process, and how a refresh takes it
 * from the system. Outside Windows the tests steer the refresh through environment variables that
 * are put back when each test ends.
 */
#include "calc/decimal_separator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tsubasami {
namespace {

#ifndef _WIN32  // Windows reads its regional settings, not the environment
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv runs, because setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::string old_;
  bool had_ = false;
};
#endif

// Going back to a point after each test keeps one test's comma out of the next.
class DecimalSeparatorTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(DecimalSeparatorTest, NulCannotBeTheSeparator) {
  SetDecimalSeparator('\0');
  EXPECT_EQ(DecimalSeparator(), '.');
}

#ifdef _WIN32
TEST_F(DecimalSeparatorTest, RegionalSettingsGiveOneByte) {
  SetDecimalSeparator('\0');
  const char separator = RefreshDecimalSeparator();
  EXPECT_NE(separator, '\0');
  EXPECT_EQ(DecimalSeparator(), separator);
}
#else
TEST_F(DecimalSeparatorTest, CLocaleGivesAPoint) {
  // Starting from a comma proves that the point comes from the refresh and was not simply left
  // over.
  SetDecimalSeparator(',');
  ScopedEnv all("LC_ALL", "C");
  EXPECT_EQ(RefreshDecimalSeparator(), '.');
  EXPECT_EQ(DecimalSeparator(), '.');
}

TEST_F(DecimalSeparatorTest, UnknownLocaleFallsBackToAPoint) {
  SetDecimalSeparator(',');
  ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
  EXPECT_EQ(RefreshDecimalSeparator(), '.');
}

// A German locale compiled into a temporary folder, where the system can build one.
TEST_F(DecimalSeparatorTest, CommaLocaleGivesAComma) {
  const auto folder = std::filesystem::temp_directory_path() / "tsubasami-locale-test";
  std::filesystem::create_directories(folder);
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  // localedef can report failure for mere warnings and still write the locale, so the test is
  // skipped only if the folder is missing too.
  if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder / "de_DE.UTF-8")) {
    GTEST_SKIP() << "localedef cannot build de_DE here";
  }
  ScopedEnv path("LOCPATH", folder.string());
  ScopedEnv all("LC_ALL", "de_DE.UTF-8");
  EXPECT_EQ(RefreshDecimalSeparator(), ',');
  // Destroyed first, this puts de_DE back before the outer object restores the original value.
  ScopedEnv numeric_only("LC_ALL", "C");
  EXPECT_EQ(RefreshDecimalSeparator(), '.') << "read afresh on every refresh";
}
#endif

}  // namespace
}  // namespace tsubasami
