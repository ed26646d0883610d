#include "calc/parse_float_text.h"

#include <cmath>
#include <cstdint>

#include "calc/decimal_separator.h"
#include "calc/exact_scaling.h"
#include "calc/fpu.h"
#include "calc/powers_of_ten.h"

// All arithmetic here is Extended: 64-bit significand, round to nearest, each operation
// rounded on its own (nothing is contracted).
namespace tsubasami {
namespace {

// An exponent is read until it reaches this value, so at most four digits of it count.
constexpr int kExponentReadLimit = 500;
// From 10^-5120 on, scaling gives zero outright.
constexpr std::uint64_t kScaleToZeroMagnitude = 5120;

unsigned DigitValue(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// A position in the text. A NUL byte ends the text: no rule accepts it, so scanning
// stops there, and the end test treats it as the end.
struct Cursor {
  const char* at;
  const char* end;

  bool AtEnd() const { return at == end || *at == '\0'; }
  bool Take(char c) {
    if (at == end || *at != c) return false;
    ++at;
    return true;
  }
  bool AtDigit() const { return at != end && DigitValue(*at) <= 9; }
  void SkipSpaces() {
    while (Take(' ')) {
    }
  }
};

// The accumulator A of step after step A = A * 10 + digit, each operation rounded to
// extended. While A is an integer below 2^64 both operations are exact, so A is held
// as such an integer until it outgrows it; the value is the same.
class DigitAccumulator {
 public:
  // Takes every digit at the cursor; returns how many.
  std::uint64_t Read(Cursor& c) {
    const char* const first = c.at;
    if (exact_) ReadExact(c);
    if (!exact_) ReadRounded(c);
    return static_cast<std::uint64_t>(c.at - first);
  }
  Extended Value() const { return exact_ ? Extended(integer_) : value_; }
  // Whether A is still the integer Integer(), below 2^64.
  bool Exact() const { return exact_; }
  std::uint64_t Integer() const { return integer_; }

 private:
  static constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10;

  void ReadExact(Cursor& c) {
    for (; c.AtDigit(); ++c.at) {
      if (integer_ > kExactLimit) {
        value_ = Extended(integer_);  // below 2^64: exact
        exact_ = false;
        return;
      }
      integer_ = integer_ * 10 + DigitValue(*c.at);
    }
  }
  void ReadRounded(Cursor& c) {
    for (; c.AtDigit(); ++c.at) {
      value_ = value_ * Extended(10.0);
      value_ = value_ + Extended(DigitValue(*c.at));
    }
  }

  std::uint64_t integer_ = 0;
  Extended value_ = Extended(0.0);
  bool exact_ = true;
};

// "e" or "E", one optional sign, then digits until one takes the value to 500 or more.
std::int64_t ReadExponent(Cursor& c) {
  if (!c.Take('e') && !c.Take('E')) return 0;
  const bool negative = c.Take('-');
  if (!negative) c.Take('+');
  unsigned value = 0;
  for (; c.AtDigit() && value < kExponentReadLimit; ++c.at) value = value * 10 + DigitValue(*c.at);
  return negative ? -static_cast<std::int64_t>(value) : value;
}

// A * 10^x or A / 10^-x by the three tables; a positive x never exceeds 4999.
Extended Scale(Extended a, std::int64_t x) {
  if (x == 0) return a;
  const std::uint64_t m = x < 0 ? static_cast<std::uint64_t>(-x) : static_cast<std::uint64_t>(x);
  if (m >= kScaleToZeroMagnitude) return Extended(0.0);
  const Extended small = kSmallPowersOfTen[static_cast<std::size_t>(m % 32)];
  const std::uint64_t middle_index = (m / 32) % 16;
  const std::uint64_t large_index = m / 512;
  a = x > 0 ? a * small : a / small;
  if (middle_index != 0) {
    const Extended middle = kMiddlePowersOfTen[static_cast<std::size_t>(middle_index - 1)];
    a = x > 0 ? a * middle : a / middle;
  }
  if (large_index != 0) {
    const Extended large = kLargePowersOfTen[static_cast<std::size_t>(large_index - 1)];
    a = x > 0 ? a * large : a / large;
  }
  return a;
}

// How the common case, a few digits and a small exponent, is done: one rounded product or
// quotient of an integer and an exact power of ten. The unit does it in one instruction
// but raises the inexact flag, which a conversion on its own would then have to clear
// (slow); integer arithmetic gives the same value and raises nothing.
enum class ShortScaling { kOnTheUnit, kInIntegers };

// Inside a ComputationScope flags cost nothing; the software format divides slowly.
constexpr ShortScaling kScalingInScope =
    TSUBASAMI_SOFT_EXTENDED ? ShortScaling::kInIntegers : ShortScaling::kOnTheUnit;

// a * 10^x for an integer a below 2^64 and |x| <= 27: one rounding.
Extended ScaleShort(std::uint64_t a, std::int64_t x, ShortScaling short_scaling) {
  if (short_scaling == ShortScaling::kInIntegers) {
    if (const auto exact = ScaleIntegerExactly(a, static_cast<int>(x))) return *exact;
  }
  return Scale(Extended(a), x);
}

// A * 10^x; infinite when the digits or the scaling overflow.
Extended ScaleDigits(const DigitAccumulator& digits, std::int64_t x, ShortScaling short_scaling) {
  if (digits.Exact() && x >= -kMaxExactScale && x <= kMaxExactScale)
    return ScaleShort(digits.Integer(), x, short_scaling);
  const Extended accumulated = digits.Value();
  return IsInf(accumulated) ? accumulated : Scale(accumulated, x);
}

// The shape nearly every box and cell holds: an optional minus, then at most 19 digits
// with at most one separator among or after them, and nothing else; no space, sign,
// exponent or NUL. Read in one pass, as the grammar below reads it: 19 digits stay
// below 2^64 and at most 19 of them follow the separator, so the value is the short
// scaling's one rounding. Anything else is left to the grammar (nothing).
//   "123.45" -> 12345 * 10^-2     "-7" -> -7     "5." -> 5     " 5", "1e3", "." -> nothing
constexpr int kPlainDigitsLimit = 19;

std::optional<Extended> ReadPlainDecimal(std::string_view text, char separator, ShortScaling short_scaling) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  at += negative ? 1 : 0;
  const char* const first = at;
  const char* point = nullptr;
  std::uint64_t integer = 0;
  for (; at != end; ++at) {
    const unsigned digit = DigitValue(*at);
    if (digit <= 9) {
      integer = integer * 10 + digit;
    } else if (*at == separator && point == nullptr) {
      point = at;
    } else {
      return std::nullopt;
    }
  }
  const std::ptrdiff_t digits = (end - first) - (point != nullptr ? 1 : 0);
  if (digits == 0 || digits > kPlainDigitsLimit) return std::nullopt;
  const std::int64_t x = point != nullptr ? -(end - point - 1) : 0;
  const Extended magnitude = ScaleShort(integer, x, short_scaling);
  return negative ? -magnitude : magnitude;
}

// Only a separator that is neither a space, a sign nor NUL leaves the grammar of the
// plain shape unambiguous.
bool PlainShapeApplies(char separator) { return separator == '.' || separator == ','; }

// The grammar and the arithmetic. An overflow in any step leaves an infinity behind
// (nothing can turn it back into a finite value but the scaling to zero, so that is
// tested before it), and no step can be invalid: an infinity is exactly an overflow.
[[gnu::noinline]] std::optional<Extended> ReadNumber(Cursor c, char separator, ShortScaling short_scaling) {
  c.SkipSpaces();
  const bool negative = c.Take('-');
  if (!negative) c.Take('+');
  const char* const start = c.at;
  DigitAccumulator digits;
  digits.Read(c);
  std::int64_t x = 0;
  if (c.Take(separator)) x = -static_cast<std::int64_t>(digits.Read(c));
  if (c.at == start) return std::nullopt;
  x += ReadExponent(c);
  c.SkipSpaces();
  if (!c.AtEnd()) return std::nullopt;
  const Extended a = ScaleDigits(digits, x, short_scaling);
  if (IsInf(a)) return std::nullopt;
  return negative ? -a : a;
}

}  // namespace

std::optional<Extended> ParseFloatText(const ComputationScope&, std::string_view text) {
  const char separator = DecimalSeparator();
  if (PlainShapeApplies(separator)) {
    if (const std::optional<Extended> plain = ReadPlainDecimal(text, separator, kScalingInScope)) return plain;
  }
  return ReadNumber(Cursor{text.data(), text.data() + text.size()}, separator, kScalingInScope);
}

std::optional<Extended> ParseFloatText(std::string_view text) {
  [[maybe_unused]] const ScopedConversionMode conversion_mode;
  return ReadNumber(Cursor{text.data(), text.data() + text.size()}, DecimalSeparator(), ShortScaling::kInIntegers);
}

}  // namespace tsubasami
