#include "present/figure_text.h"

#include <charconv>
#include <limits>

namespace tsubasami::present {
namespace {

// Room for the largest double in fixed notation: its digits, a sign, the point and
// the decimal.
constexpr std::size_t kFixedTextBytes = std::numeric_limits<double>::max_exponent10 + 1 + 3 + 8;

}  // namespace

std::string OneDecimal(double value) {
  char text[kFixedTextBytes];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  return std::string(text, result.ptr);
}

std::string DegreesText(double degrees) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, degrees, std::chars_format::general, 6);
  return std::string(text, result.ptr) + "°";
}

}  // namespace tsubasami::present
