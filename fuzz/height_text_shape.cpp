/*
 * Checks an answer text by its characters alone and names the first rule it breaks.
 * HeightTextShapeProblem settles the special words, drops one minus sign and lets the presence of
 * an 'e' choose between the exponent and the fixed layout. An empty string means success
 * throughout, so a new check must return a non-empty message.
 */
#include "fuzz/height_text_shape.h"

#include <algorithm>

namespace tsubasami::fuzz {
namespace {

constexpr std::size_t kMaxDigitsWithoutExponent = 40;

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// n digits with no leading zero (a lone "0" allowed when `zero_allowed`).
bool IsInteger(std::string_view text, bool zero_allowed) {
  if (text.empty() || !AllDigits(text)) return false;
  if (text[0] != '0') return true;
  return zero_allowed && text.size() == 1;
}

std::string ExponentLayoutProblem(std::string_view text, std::size_t e) {
  const std::string_view mantissa = text.substr(0, e);
  const std::string_view exponent = text.substr(e);
  // One digit, the point and 39 digits make 41 characters; the size is tested first so that
  // mantissa[1] exists.
  if (mantissa.size() != kMaxDigitsWithoutExponent + 1 || mantissa[1] != '.')
    return "mantissa is not d. and 39 digits";
  if (!IsInteger(mantissa.substr(0, 1), false) || !AllDigits(mantissa.substr(2))) return "mantissa digits";
  if (!exponent.starts_with("e+")) return "exponent sign";
  const std::string_view power = exponent.substr(2);
  if (!IsInteger(power, false) || power.size() < 2 || power.size() > 4) return "exponent digits";
  // The checks above leave two to four digits, so stoi can neither throw nor overflow.
  if (std::stoi(std::string(power)) < static_cast<int>(kMaxDigitsWithoutExponent)) return "exponent below 40";
  return {};
}

std::string FixedLayoutProblem(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) {
    // Exactly 40 digits stand without a point; 39 need one and a decimal.
    if (text.size() == kMaxDigitsWithoutExponent && IsInteger(text, false)) return {};
    return "no point, and not 40 digits";
  }
  const std::string_view integer = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  if (integer.size() >= kMaxDigitsWithoutExponent) return "40 integer digits or more before a point";
  if (!IsInteger(integer, true)) return "integer part";
  if (fraction.size() != 1 || !AllDigits(fraction)) return "not exactly one decimal";
  return {};
}

}  // namespace

std::string HeightTextShapeProblem(std::string_view text) {
  if (text == "+INF" || text == "-INF" || text == "+NAN" || text == "-NAN") return {};
  // Only one sign goes, so --1.0 keeps its second and fails as "integer part".
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t e = text.find('e');
  return e == std::string_view::npos ? FixedLayoutProblem(text) : ExponentLayoutProblem(text, e);
}

}  // namespace tsubasami::fuzz
