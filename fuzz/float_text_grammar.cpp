/*
 * Splits number text into sign, digits and decimal exponent in one left-to-right pass, without
 * computing its value. The helpers share one Scanner and consume what they accept, so their calls
 * must follow the grammar's order. Parts read before a mismatch stay in the result, so `matches`
 * decides whether they count.
 */
#include "fuzz/float_text_grammar.h"

#include <cmath>
#include <limits>

namespace tsubasami::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A reader over the text up to its first NUL.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

  bool Done() const { return i_ >= text_.size(); }
  char Peek() const { return Done() ? '\0' : text_[i_]; }
  bool Accept(char c) {
    if (Done() || text_[i_] != c) return false;
    ++i_;
    return true;
  }
  std::size_t Position() const { return i_; }
  void Advance() { ++i_; }

 private:
  std::string_view text_;
  std::size_t i_ = 0;
};

std::size_t TakeDigits(Scanner& s, std::string& into) {
  std::size_t count = 0;
  for (; IsDigit(s.Peek()); s.Advance(), ++count) into.push_back(s.Peek());
  return count;
}

std::int64_t TakeExponent(Scanner& s) {
  if (!s.Accept('e') && !s.Accept('E')) return 0;
  std::int64_t sign = 1;
  if (s.Accept('-')) {
    sign = -1;
  } else {
    s.Accept('+');
  }
  std::int64_t value = 0;
  // The bound is tested before each digit, so e4999 is read whole (499, then 4999), while e12345
  // stops at 1234 and the leftover 5 makes the match fail.
  while (value < 500 && IsDigit(s.Peek())) {
    value = value * 10 + (s.Peek() - '0');
    s.Advance();
  }
  return sign * value;
}

}  // namespace

FloatTextShape MatchFloatText(std::string_view text, char separator) {
  FloatTextShape shape;
  Scanner s(text);
  while (s.Accept(' ')) {
  }
  if (s.Accept('-')) {
    shape.negative = true;
  } else {
    s.Accept('+');
  }
  const std::size_t mantissa_start = s.Position();
  TakeDigits(s, shape.digits);
  if (s.Accept(separator)) {
    // Each fraction digit lowers the exponent by one: 1.25e3 gives digits 125 and -2 + 3 = 1.
    shape.decimal_exponent = -static_cast<std::int64_t>(TakeDigits(s, shape.digits));
  }
  // A lone separator has moved the position, so it passes here with no digits.
  if (s.Position() == mantissa_start) return shape;
  shape.decimal_exponent += TakeExponent(s);
  while (s.Accept(' ')) {
  }
  shape.matches = s.Done();
  return shape;
}

double Log10OfDigits(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return -std::numeric_limits<double>::infinity();
  const std::size_t significant = digits.size() - first;
  // The leading (up to 17) digits as d.ddd, then the count of the others.
  const std::size_t lead = significant < 17 ? significant : 17;
  double mantissa = 0.0;
  for (std::size_t i = 0; i < lead; ++i) mantissa = mantissa * 10.0 + (digits[first + i] - '0');
  // With 20 significant digits this is log10 of the first 17, plus 3.
  return std::log10(mantissa) + static_cast<double>(significant - lead);
}

bool DigitsBelowTwoTo64(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return true;
  // 2^64 has 20 digits, so longer numbers are out, and 20 digits cannot overflow 128 bits.
  if (digits.size() - first > 20) return false;
  unsigned __int128 value = 0;
  for (std::size_t i = first; i < digits.size(); ++i) value = value * 10 + static_cast<unsigned>(digits[i] - '0');
  return value < (static_cast<unsigned __int128>(1) << 64);
}

}  // namespace tsubasami::fuzz
