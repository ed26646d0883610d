#include "calc/parse_float_text.h"

#include <cstdint>

#include "calc/decimal_separator.h"
#include "calc/fpu.h"
#include "calc/powers_of_ten.h"

// All arithmetic here is long double: x87, 64-bit significand, round to nearest, each
// operation rounded on its own (nothing is contracted).
namespace tsubasami {
namespace {

// An exponent is read until it reaches this value, so at most four digits of it count.
constexpr int kExponentReadLimit = 500;
// From 10^-5120 on, scaling gives zero outright.
constexpr std::uint64_t kScaleToZeroMagnitude = 5120;

class TextReader {
 public:
  explicit TextReader(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  std::size_t Position() const { return pos_; }
  bool Take(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  int TakeDigit() {  // the digit's value, or -1 (nothing taken)
    if (AtEnd() || text_[pos_] < '0' || text_[pos_] > '9') return -1;
    return text_[pos_++] - '0';
  }
  void SkipSpaces() {
    while (Take(' ')) {
    }
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A = A * 10 + digit for every digit, two roundings each; returns how many were read.
std::uint64_t AccumulateDigits(TextReader& reader, long double& accumulator) {
  std::uint64_t count = 0;
  for (int digit = reader.TakeDigit(); digit >= 0; digit = reader.TakeDigit(), ++count) {
    accumulator = accumulator * 10.0L;
    accumulator = accumulator + digit;
  }
  return count;
}

// "e" or "E", one optional sign, then digits until one takes the value to 500 or more.
std::int64_t ReadExponent(TextReader& reader) {
  if (!reader.Take('e') && !reader.Take('E')) return 0;
  const bool negative = reader.Take('-');
  if (!negative) reader.Take('+');
  int value = 0;
  for (int digit = reader.TakeDigit(); digit >= 0; digit = reader.TakeDigit()) {
    value = value * 10 + digit;
    if (value >= kExponentReadLimit) break;
  }
  return negative ? -value : value;
}

// A * 10^x or A / 10^-x by the three tables; a positive x never exceeds 4999.
long double Scale(long double a, std::int64_t x) {
  if (x == 0) return a;
  const std::uint64_t m = x < 0 ? static_cast<std::uint64_t>(-x) : static_cast<std::uint64_t>(x);
  if (m >= kScaleToZeroMagnitude) return 0.0L;
  const long double small = kSmallPowersOfTen[m % 32];
  const std::uint64_t middle_index = (m / 32) % 16;
  const std::uint64_t large_index = m / 512;
  a = x > 0 ? a * small : a / small;
  if (middle_index != 0) {
    const long double middle = kMiddlePowersOfTen[middle_index - 1];
    a = x > 0 ? a * middle : a / middle;
  }
  if (large_index != 0) {
    const long double large = kLargePowersOfTen[large_index - 1];
    a = x > 0 ? a * large : a / large;
  }
  return a;
}

// The grammar and the arithmetic, under the conversion control word.
std::optional<long double> ReadNumber(TextReader reader, char separator) {
  long double a = 0.0L;
  reader.SkipSpaces();
  const bool negative = reader.Take('-');
  if (!negative) reader.Take('+');
  const std::size_t start = reader.Position();
  AccumulateDigits(reader, a);
  std::int64_t x = 0;
  if (reader.Take(separator)) x = -static_cast<std::int64_t>(AccumulateDigits(reader, a));
  if (reader.Position() == start) return std::nullopt;
  x += ReadExponent(reader);
  reader.SkipSpaces();
  if (!reader.AtEnd()) return std::nullopt;
  a = Scale(a, x);
  return negative ? -a : a;
}

// Whether an overflow or invalid operation has occurred since the flags were cleared.
// Taking the value as an operand orders the test after the arithmetic that made it.
bool ArithmeticFailed(long double value) {
  std::uint16_t status = 0;
  asm volatile("fnstsw %0" : "=m"(status) : "m"(value) : "memory");
  return (status & (kFlagOverflow | kFlagInvalid)) != 0;
}

}  // namespace

std::optional<long double> ParseFloatText(std::string_view text) {
  const ScopedControlWord conversion_mode(kConversionControlWord);
  const std::optional<long double> value = ReadNumber(TextReader(text), DecimalSeparator());
  if (!value || ArithmeticFailed(*value)) return std::nullopt;
  return value;
}

}  // namespace tsubasami
