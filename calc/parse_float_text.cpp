#include "calc/parse_float_text.h"

#include <cmath>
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
  explicit TextReader(std::string_view text) : text_(text) {}

  // A NUL byte ends the text; no other character can match at its place.
  bool AtEnd() const { return pos_ == text_.size() || text_[pos_] == '\0'; }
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

// The accumulator A of step after step A = A * 10 + digit, each operation rounded to
// extended. While A is an integer below 2^64 both operations are exact, so A is held
// as such an integer until it outgrows it; the values are the same.
class DigitAccumulator {
 public:
  void Push(int digit) {
    if (exact_ && integer_ <= kExactLimit) {
      integer_ = integer_ * 10 + static_cast<std::uint64_t>(digit);
      return;
    }
    PushRounded(digit);
  }
  long double Value() const { return exact_ ? static_cast<long double>(integer_) : value_; }

 private:
  [[gnu::noinline]] void PushRounded(int digit) {
    if (exact_) value_ = static_cast<long double>(integer_);  // below 2^64: exact
    exact_ = false;
    value_ = value_ * 10.0L;
    value_ = value_ + digit;
  }

  static constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10;
  std::uint64_t integer_ = 0;
  long double value_ = 0.0L;
  bool exact_ = true;
};

// Pushes every digit at the reader into `a`; returns how many there were.
inline std::uint64_t AccumulateDigits(TextReader& reader, DigitAccumulator& a) {
  std::uint64_t count = 0;
  for (int digit = reader.TakeDigit(); digit >= 0; digit = reader.TakeDigit(), ++count) a.Push(digit);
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

// The grammar and the arithmetic. An overflow in any step leaves an infinity behind
// (nothing can turn it back into a finite value but the scaling to zero, so that is
// tested before it), and no step can be invalid: an infinity is exactly an overflow.
[[gnu::noinline]] std::optional<long double> ReadNumber(TextReader reader, char separator) {
  DigitAccumulator digits;
  reader.SkipSpaces();
  const bool negative = reader.Take('-');
  if (!negative) reader.Take('+');
  const std::size_t start = reader.Position();
  AccumulateDigits(reader, digits);
  std::int64_t x = 0;
  if (reader.Take(separator)) x = -static_cast<std::int64_t>(AccumulateDigits(reader, digits));
  if (reader.Position() == start) return std::nullopt;
  x += ReadExponent(reader);
  reader.SkipSpaces();
  if (!reader.AtEnd() || std::isinf(digits.Value())) return std::nullopt;
  const long double a = Scale(digits.Value(), x);
  if (std::isinf(a)) return std::nullopt;
  return negative ? -a : a;
}

}  // namespace

std::optional<long double> ParseFloatText(std::string_view text) {
  const ScopedControlWord conversion_mode(kConversionControlWord);
  return ReadNumber(TextReader(text), DecimalSeparator());
}

}  // namespace tsubasami
