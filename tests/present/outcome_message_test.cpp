/*
 * Holds OutcomeMessage to its exact bytes in both languages, line breaks and closing punctuation
 * included; kOk gives an empty text.
 */
#include "present/outcome_message.h"

#include <gtest/gtest.h>

namespace tsubasami::present {
namespace {

struct MessageCase {
  Outcome outcome;
  const char* japanese;  // the window's bytes
  const char* english;
};

// The Japanese overflow text ends in an ASCII period, as ErrorDisplayText leaves that same
// message, while the other Japanese messages end in the full-width stop.
TEST(OutcomeMessage, TheWindowsMessagesInBothLanguages) {
  // clang-format off
  const MessageCase cases[] = {
      {Outcome::kBadInput,      "入力に問題があります。\n半角英数字のみを入力してください。",
                                "There is a problem with the input.\nPlease enter half-width alphanumeric characters only."},
      {Outcome::kZeroElevation, "φ1またはφ2が0の場合は計算できません。",
                                "The calculation is impossible when φ1 or φ2 is 0."},
      {Outcome::kNoSolution,    "計算できませんでした。", "The calculation was not possible."},
      {Outcome::kOverflow,      "浮動小数点数のオーバーフロー.", "Floating point overflow."},
      {Outcome::kOk,            "", ""},
  };
  // clang-format on
  for (const MessageCase& c : cases) {
    // The outcome's name identifies the row in a failure.
    EXPECT_EQ(OutcomeMessage(c.outcome, Language::kJapanese), c.japanese) << OutcomeName(c.outcome);
    EXPECT_EQ(OutcomeMessage(c.outcome, Language::kEnglish), c.english) << OutcomeName(c.outcome);
  }
}

}  // namespace
}  // namespace tsubasami::present
