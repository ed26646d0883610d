// Texts with places for figures, so that each language orders its words its own way.
//   Format("{1} m along the first line, {2} m along the second", {"104.5", "112.9"})
//   Format("第1の線 {1} m、第2の線 {2} m", {"104.5", "112.9"})
// "{1}" to "{9}" name the arguments; a place without an argument, and any other brace,
// is copied as it stands.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tsubasami::present {

// Replaces "{1}", "{2}", ... in `pattern` with the arguments, in one pass.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace tsubasami::present
