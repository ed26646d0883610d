// A locale for a test run of the real executable: the system's own when it is there
// (scripts/setup.sh generates ja_JP.UTF-8 and de_DE.UTF-8), else compiled with
// localedef into a temporary folder that LOCPATH points to. On Windows (Wine) the
// variable alone does it.
#pragma once

#include <string>
#include <vector>

namespace tsubasami::cli::test_support {

class TestLocale {
 public:
  // `source` as localedef takes it, e.g. "ja_JP" or "de_DE"; the charset is UTF-8.
  explicit TestLocale(const std::string& source);
  ~TestLocale();
  TestLocale(const TestLocale&) = delete;
  TestLocale& operator=(const TestLocale&) = delete;

  bool Ready() const { return ready_; }
  // The environment entries that select the locale for everything (LC_ALL).
  std::vector<std::string> Environment() const;

 private:
  std::string name_;
  std::string folder_;  // empty when the system has the locale
  bool ready_ = false;
};

}  // namespace tsubasami::cli::test_support
