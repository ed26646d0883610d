// The general error display's text: how the window, the page and the tool put the
// message of a fault (the overflow of the computation, or any exception that escaped)
// in front of the user.
#pragma once

#include <string>
#include <string_view>

namespace tsubasami::present {

// A "." is appended when the UTF-8 message is not empty and its last byte, as an
// unsigned number, is above that of "." (2E hex). So every message that ends in a
// multi-byte character gets one.
//   "浮動小数点数のオーバーフロー" -> "浮動小数点数のオーバーフロー."
//   "計算できませんでした。"       -> "計算できませんでした。."
//   "done." -> "done."      "a-" -> "a-"      "" -> ""
std::string ErrorDisplayText(std::string_view message);

}  // namespace tsubasami::present
