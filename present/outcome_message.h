// The message for a calculation that gave no answer, as the window shows it and as the
// tool and the page put it: the window's own Japanese, or the same in English.
//   kBadInput, kJapanese      -> "入力に問題があります。\n半角英数字のみを入力してください。"
//   kBadInput, kEnglish       -> "There is a problem with the input.\n"
//                                "Please enter half-width alphanumeric characters only."
//   kOverflow, kJapanese      -> "浮動小数点数のオーバーフロー."  (the error display's text)
//   kOverflow, kEnglish       -> "Floating point overflow."
//   kOk, either               -> ""
#pragma once

#include <string>

#include "calc/outcome.h"
#include "present/language.h"

namespace tsubasami::present {

std::string OutcomeMessage(Outcome outcome, Language language);

}  // namespace tsubasami::present
