/*
 * Checks which message languages follow from a set of environment variables and the system's
 * language. Each case carries its own environment, handed over through a lookup function, so the
 * real one plays no part.
 */
#include "batch/messages/message_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tsubasami::batch {
namespace {

struct LanguageCase {
  std::map<std::string, std::string> environment;
  std::string system_language;
  std::vector<std::string> expected;
};

std::vector<std::string> LanguagesFor(const LanguageCase& c) {
  // An unset variable gives null and an empty one gives "", which lets the cases tell them apart.
  // The pointers stay valid because the map outlives the call.
  return MessageLanguages(
      [&c](const char* name) {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? nullptr : found->second.c_str();
      },
      c.system_language);
}

// LC_ALL beats LC_MESSAGES, which beats LANG, and an empty value is passed over. Region, charset
// and modifier are cut off: "ja_JP.eucJP" gives "ja".
TEST(MessageLanguageTest, FollowsGettextOrderOfVariables) {
  const std::vector<LanguageCase> cases = {
      {{}, "", {}},
      {{{"LANG", "ja_JP.UTF-8"}}, "", {"ja"}},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "", {"de"}},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "ja_JP.eucJP"}}, "", {"ja"}},
      {{{"LC_ALL", ""}, {"LANG", "ja"}}, "", {"ja"}},
      {{{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, "", {}},
      {{{"LC_ALL", "POSIX"}}, "", {}},
      {{{"LC_ALL", "C.UTF-8"}}, "", {}},
      {{{"LANG", "ja_JP@modifier"}}, "", {"ja"}},
  };
  for (const LanguageCase& c : cases)
    EXPECT_EQ(LanguagesFor(c), c.expected) << ::testing::PrintToString(c.environment);
}

// The list ends at "C", so "de:C:ja" gives only "de". It has no effect when the locale is C or
// missing.
TEST(MessageLanguageTest, LanguageListOverridesLocaleExceptC) {
  const std::vector<LanguageCase> cases = {
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:ja_JP"}}, "", {"fr", "ja"}},
      {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en:ja"}}, "", {"en", "ja"}},
      {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "de:C:ja"}}, "", {"de"}},
      {{{"LC_ALL", "C"}, {"LANGUAGE", "ja"}}, "", {}},
      {{{"LANGUAGE", "ja"}}, "", {}},
      {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", ""}}, "", {"ja"}},
  };
  for (const LanguageCase& c : cases)
    EXPECT_EQ(LanguagesFor(c), c.expected) << ::testing::PrintToString(c.environment);
}

// The system's language stands in for a missing locale, so LANGUAGE can still override it: "de"
// wins over "ja".
TEST(MessageLanguageTest, SystemLanguageOnlyWhenNoVariableIsSet) {
  const std::vector<LanguageCase> cases = {
      {{}, "ja", {"ja"}},
      {{}, "ja-JP", {"ja"}},
      {{{"LANGUAGE", "de"}}, "ja", {"de"}},
      {{{"LANG", "C"}}, "ja", {}},
      {{{"LC_MESSAGES", "de_DE"}}, "ja", {"de"}},
  };
  for (const LanguageCase& c : cases) EXPECT_EQ(LanguagesFor(c), c.expected) << c.system_language;
}

}  // namespace
}  // namespace tsubasami::batch
