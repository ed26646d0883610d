/*
 * Copies a message and closes it with a period, judging by its last byte alone, read as unsigned
 * because char may be signed.
 */
#include "present/error_display.h"

namespace tsubasami::present {

std::string ErrorDisplayText(std::string_view message) {
  constexpr unsigned char kPeriod = '.';
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > kPeriod) text += '.';
  return text;
}

}  // namespace tsubasami::present
