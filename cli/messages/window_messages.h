// The window's messages as the command line prints them: the exact Japanese bytes of
// the window under a Japanese locale, an English equivalent otherwise.
//   kBadInput, ja_JP.UTF-8 -> "入力に問題があります。\n半角英数字のみを入力してください。"
//   kBadInput, C           -> "There is a problem with the input.\n"
//                             "Please enter half-width alphanumeric characters only."
//   kOverflow, C           -> "Floating point overflow."
#pragma once

#include <string_view>

#include "cli/batch/row_calculation.h"

namespace tsubasami::cli {

// The message for a failing outcome; empty for kOk.
std::string_view WindowMessage(Outcome outcome);

}  // namespace tsubasami::cli
