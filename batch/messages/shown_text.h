// User text (a field, an argument, a file or sheet name) as a message shows it, so that
// it can neither steer a terminal nor run on for pages: control characters, DEL, the C1
// controls and the characters that reorder text (bidirectional controls, line and
// paragraph separators) are written as escapes, bytes that are not UTF-8 as U+FFFD,
// and a long text is cut after `limit` characters with "…".
//   "45度"               -> "45度"
//   "a" ESC "[31mb"      -> "a\x1B[31mb"          (a backslash, then x1B)
//   "1\t2\r\n"           -> "1\t2\r\n"            (backslash escapes)
//   U+202E "evil"        -> "\u202Eevil"
//   100 × "x"            -> 32 × "x" then "…"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tsubasami::batch {

inline constexpr std::size_t kShownCharacters = 32;
// No limit, for names that must be shown whole (a file's name).
inline constexpr std::size_t kShownWhole = static_cast<std::size_t>(-1);

std::string ShownText(std::string_view utf8, std::size_t limit = kShownCharacters);

}  // namespace tsubasami::batch
