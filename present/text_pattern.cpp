/*
 * Fills numbered places in one left-to-right scan, so braces inside an argument are never read as
 * places.
 */
#include "present/text_pattern.h"

#include <vector>

namespace tsubasami::present {

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  const std::vector<std::string_view> values(arguments);
  std::string text;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const bool placeholder = pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' &&
                             pattern[at + 1] >= '1' && pattern[at + 1] <= '9';
    const auto index = placeholder ? static_cast<std::size_t>(pattern[at + 1] - '1') : values.size();
    // With two arguments "{3}" gives index 2 and fails here, so its characters are copied one by
    // one.
    if (index < values.size()) {
      text += values[index];
      at += 2;
    } else {
      text += pattern[at];
    }
  }
  return text;
}

}  // namespace tsubasami::present
