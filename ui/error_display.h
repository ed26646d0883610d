// The general error display: how an exception that escaped an event handler or the
// start-up is put in front of the user.
#pragma once

#include <QString>
#include <string>

namespace tsubasami {

// The text the display shows for an exception's UTF-8 message: a "." is appended when
// the message is not empty and its last byte, as an unsigned number, is above that of
// "." (2E hex). So every message that ends in a multi-byte character gets one.
//   "浮動小数点数のオーバーフロー" -> "浮動小数点数のオーバーフロー."
//   "計算できませんでした。"       -> "計算できませんでした。."
//   "done." -> "done."      "a-" -> "a-"      "" -> ""
QString ErrorDisplayText(const std::string& message);

}  // namespace tsubasami
