/*
 * Pins when ErrorDisplayText adds a period: only if the message's last byte is greater than '.',
 * which is 0x2E.
 */
#include "present/error_display.h"

#include <gtest/gtest.h>

namespace tsubasami::present {
namespace {

struct DisplayCase {
  const char* name;
  const char* message;
  const char* shown;
};

// '-' is 0x2D and stays bare, while '/' is 0x2F and gets a period. Japanese characters, the full
// stop included, end in a UTF-8 byte of at least 0x80, which counts as greater only in an unsigned
// comparison.
TEST(ErrorDisplayText, AppendsAPeriodAfterAByteAboveIt) {
  // clang-format off
  const DisplayCase cases[] = {
      {"ends in a Japanese character",   "浮動小数点数のオーバーフロー", "浮動小数点数のオーバーフロー."},
      {"ends in the Japanese full stop", "計算できませんでした。",       "計算できませんでした。."},
      {"ends in a period",               "done.",                      "done."},
      {"ends in '-', below the period",  "a-",                         "a-"},
      {"ends in '/', just above it",     "a/",                         "a/."},
      {"ends in a space",                "a ",                         "a "},
      {"ends in a letter",               "EAccessViolation",           "EAccessViolation."},
      {"empty",                          "",                           ""},
  };
  // clang-format on
  for (const DisplayCase& c : cases) EXPECT_EQ(ErrorDisplayText(c.message), c.shown) << c.name;
}

}  // namespace
}  // namespace tsubasami::present
