// Text of an input box to an extended value.
//
// The text is UTF-8 (or any byte string): only single ASCII bytes are looked at, and
// every byte of a non-ASCII UTF-8 character is 0x80 or above, so a full-width digit,
// sign, space or separator never forms a number, exactly as in a single-byte code page.
// A NUL byte ends the text.
//
// Grammar: spaces* [+-]? digits* (SEP digits*)? ([eE] [+-]? digits*)? spaces*, where at
// least one digit or the separator stands before the exponent, SEP is the application's
// decimal separator, and an exponent is read up to the digit that takes it to 500 or
// more (so magnitudes of 5000 and above leave a digit over and fail).
//
// The value is not limited to the double range; it fails only when the digits or the
// scaling overflow the extended format. It runs under the conversion word whatever the
// caller's; on the x87 backend the caller's control word is restored and the exception
// flags are clear afterwards, on success and failure alike.
//   " 12 "    -> 12          "-."     -> -0          "1e"     -> 1
//   "1e500"   -> 10^500      "1e4933" -> failure     "1e5000" -> failure
//   "1,5"     -> failure with the separator ".", 1.5 with ","
#pragma once

#include <optional>
#include <string_view>

#include "calc/extended.h"
#include "calc/fpu.h"

namespace tsubasami {

std::optional<Extended> ParseFloatText(std::string_view text);

// The same conversion inside a ComputationScope (whose word has the conversion's modes):
// nothing is saved, loaded or cleared.
std::optional<Extended> ParseFloatText(const ComputationScope& scope, std::string_view text);

}  // namespace tsubasami
