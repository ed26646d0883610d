#include "calc/format_height.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "calc/extended_format.h"
#include "calc/powers_of_ten.h"

// The arithmetic runs in Extended (64-bit significand, round to nearest).
namespace tsubasami {
namespace {

constexpr int kMaxSignificantDigits = 19;  // k, before the estimate is corrected
constexpr int kMaxLaidOutDigits = 40;      // past this the exponent layout takes over

// A digit string and the number n of its digits that stand before the decimal point.
struct DecimalDigits {
  char digits[kMaxLaidOutDigits + 1];
  int count = 0;
  int integer_digits = 0;  // n
};

DecimalDigits ZeroDigits() {
  DecimalDigits d{};
  d.digits[0] = d.digits[1] = '0';
  d.count = 2;
  d.integer_digits = 1;
  return d;
}

// n from the binary exponent e and the seven significand bits t after the integer bit:
// ceil((e * 19728 + t * 154) / 65536), where 19728 / 65536 approximates log10(2).
int EstimateIntegerDigits(Extended magnitude) {
  const ExtendedFields fields = DecomposeExtended(magnitude);
  const int e = fields.biased_exponent - kExtendedExponentBias;
  const int t = static_cast<int>((fields.significand >> 56) & 0x7F);
  const int d = e * 19728 + t * 154;
  return (d + 65535) >> 16;  // the shift floors, also for negative d
}

Extended ScaleByPowerOfTen(Extended v, int exponent) {
  if (exponent > 0) return v * OutputPowerOfTen(exponent);
  if (exponent < 0) return v / OutputPowerOfTen(-exponent);
  return v;
}

// The k lowest decimal digits of q rounded to an integer, with the carry into a new
// leading digit when they are all zeros (or when k is 0).
DecimalDigits RoundToDigits(Extended q, int k, int n) {
  const std::uint64_t rounded = NearestUInt64(q);  // q < 2^64
  if (k == 0 && rounded == 0) return ZeroDigits();
  DecimalDigits d{};
  std::uint64_t rest = rounded;
  bool all_zero = true;
  for (int i = k - 1; i >= 0; --i, rest /= 10) {
    d.digits[i] = static_cast<char>('0' + rest % 10);
    all_zero = all_zero && rest % 10 == 0;
  }
  d.count = k;
  d.integer_digits = n;
  if (all_zero) {
    d.digits[0] = '1';
    std::fill(d.digits + 1, d.digits + k + 1, '0');
    d.count = k + 1;
    d.integer_digits = n + 1;
  }
  return d;
}

DecimalDigits SignificantDigits(Extended v) {
  int n = EstimateIntegerDigits(v);
  int k = n + 1;
  if (k < 0) return ZeroDigits();
  k = std::min(k, kMaxSignificantDigits);
  const Extended q = ScaleByPowerOfTen(v, k - n);
  if (q > OutputPowerOfTen(k)) {
    ++n, ++k;
  } else if (q < OutputPowerOfTen(k - 1)) {
    --n, --k;
  }
  if (k < 0) return ZeroDigits();
  return RoundToDigits(q, k, n);
}

std::size_t Append(char* out, std::size_t at, const char* text, std::size_t length) {
  std::memcpy(out + at, text, length);
  return at + length;
}

// d.ddd...e+NN for 41 integer digits or more, 0.d below one, else the digits with the
// point after the n-th (and no point when it would end the text).
std::size_t LayOut(bool negative, const DecimalDigits& d, char* out) {
  std::size_t at = negative ? Append(out, 0, "-", 1) : 0;
  const int n = d.integer_digits;
  const auto count = static_cast<std::size_t>(d.count);
  if (n > kMaxLaidOutDigits) {
    at = Append(out, at, d.digits, 1);
    at = Append(out, at, ".", 1);
    at = Append(out, at, d.digits + 1, count - 1);
    char exponent[8];
    const int length = std::snprintf(exponent, sizeof exponent, "e+%d", n - 1);
    return Append(out, at, exponent, static_cast<std::size_t>(length));
  }
  if (n == 0) {
    at = Append(out, at, "0.", 2);
    return Append(out, at, d.digits, 1);
  }
  const auto before_point = static_cast<std::size_t>(n);
  at = Append(out, at, d.digits, before_point);
  if (before_point == count) return at;
  at = Append(out, at, ".", 1);
  return Append(out, at, d.digits + before_point, count - before_point);
}

std::size_t FormatSpecial(bool negative, bool infinite, char* out) {
  std::memcpy(out, negative ? "-" : "+", 1);
  std::memcpy(out + 1, infinite ? "INF" : "NAN", 3);
  return 4;
}

}  // namespace

std::size_t FormatHeightTo(const ComputationScope&, double height, char (&out)[kMaxHeightTextLength]) {
  // Infinities and NaNs are told apart by their bits: loading a signalling NaN into the
  // x87 would raise the invalid-operation exception.
  const auto bits = std::bit_cast<std::uint64_t>(height);
  const bool negative = (bits >> 63) != 0;
  const std::uint64_t magnitude_bits = bits & ~(std::uint64_t{1} << 63);
  constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000ULL;
  if (magnitude_bits >= kInfinityBits) return FormatSpecial(negative, magnitude_bits == kInfinityBits, out);
  const Extended v = AbsExtended(Extended(height));  // exact
  DecimalDigits d = v == Extended(0.0) ? ZeroDigits() : SignificantDigits(v);
  const int padded = std::min(d.integer_digits + 1, kMaxLaidOutDigits);
  if (d.count < padded) {
    std::fill(d.digits + d.count, d.digits + padded, '0');
    d.count = padded;
  }
  return LayOut(negative, d, out);
}

std::size_t FormatHeightTo(double height, char (&out)[kMaxHeightTextLength]) {
  const ComputationScope scope;
  return FormatHeightTo(scope, FencedValue(height), out);
}

std::string FormatHeight(const ComputationScope& scope, double height) {
  char text[kMaxHeightTextLength];
  return std::string(text, FormatHeightTo(scope, height, text));
}

std::string FormatHeight(double height) {
  const ComputationScope scope;
  return FormatHeight(scope, FencedValue(height));
}

}  // namespace tsubasami
