/*
 * Converts figures between text and whole decimetres in integer arithmetic, and exchanges decimal
 * separators. DecimetresOf and TargetDecimetres share FixedDecimetres as their parser; the target
 * form also trims spaces, lets the decimal be left out and refuses zero.
 */
#include "session/number_text.h"

#include <cstddef>

namespace tsubasami::session {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Up to 13 digits, then "." and one digit (required or optional).
std::optional<std::int64_t> FixedDecimetres(std::string_view text, bool decimal_required) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view tenth = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Thirteen digits, then the factor of ten and the tenth, stay below 10^14, so the arithmetic
  // can't overflow before the limit is tested. Leading zeros count as digits here.
  if (whole.empty() || whole.size() > 13) return std::nullopt;
  if (decimal_required && point == std::string_view::npos) return std::nullopt;
  // "5." has an empty tenth just as "5" does, so the point is tested too: "5." is refused, "5"
  // goes on.
  if (point != std::string_view::npos && tenth.size() != 1) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  value *= 10;
  if (!tenth.empty()) {
    if (!IsDigit(tenth[0])) return std::nullopt;
    value += tenth[0] - '0';
  }
  if (value >= kMaxScoredDecimetres) return std::nullopt;
  return value;
}

}  // namespace

std::string FileToLocale(std::string_view text, char separator) {
  std::string out(text);
  if (separator == '.' || separator == '\0') return out;
  // One pass exchanges both characters; two replacements in a row would merge them. With ',' the
  // text "1.234,5" becomes "1,234.5".
  for (char& c : out) {
    if (c == '.') {
      c = separator;
    } else if (c == separator) {
      c = '.';
    }
  }
  return out;
}

std::optional<std::int64_t> DecimetresOf(std::string_view height_text) {
  return FixedDecimetres(height_text, true);
}

std::optional<std::int64_t> TargetDecimetres(std::string_view text) {
  const std::optional<std::int64_t> value = FixedDecimetres(TrimSpaces(text), false);
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

std::string DecimetreText(std::int64_t decimetres) {
  const bool negative = decimetres < 0;
  // Negating as unsigned keeps the smallest int64 from overflowing. The sign is written apart
  // because -5 / 10 is 0 and would lose it.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(decimetres) : static_cast<std::uint64_t>(decimetres);
  return (negative ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

}  // namespace tsubasami::session
