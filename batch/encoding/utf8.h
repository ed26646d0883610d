// UTF-8 to code points and back, for reading column names. Bytes that do not form
// UTF-8 become U+FFFD, one per byte.
//   "θ1"        -> {U+03B8, U+0031}
//   "\xFF" "a"  -> {U+FFFD, U+0061}
#pragma once

#include <string>
#include <string_view>

namespace tsubasami::batch {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// Whether every byte of `text` belongs to a well-formed UTF-8 sequence; with
// `may_end_inside_character`, the start of a sequence at the very end counts as well formed.
bool IsUtf8(std::string_view text, bool may_end_inside_character = false);

}  // namespace tsubasami::batch
