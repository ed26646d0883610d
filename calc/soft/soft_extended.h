// The x87 80-bit extended format in software: sign, 15-bit exponent with bias 16383 and
// a 64-bit significand with an explicit integer bit, stored as the x87 stores it.
//
// Every operation rounds to nearest, ties to even, at the 64-bit significand, with
// gradual underflow to subnormals, and gives the very bits the x87 unit gives under
// the control word 037F (all exceptions masked), NaNs included: a NaN operand comes
// back quieted, of two NaNs the larger significand wins, and an invalid operation
// (inf - inf, 0 * inf, 0 / 0, inf / inf, the root of a negative number, an encoding the
// x87 no longer supports) gives the "real indefinite" NaN FFFF C000000000000000.
//   SoftExtended(1.0) / SoftExtended(3.0)          -> 3FFD AAAAAAAAAAAAAAAB
//   FromFields(false, 0, 1) / SoftExtended(2.0)     -> +0 (half the least subnormal: to even)
//   FromParts(3, 16382) * SoftExtended(2.0)         -> +inf (1.5 * 2^16384 overflows)
#pragma once

#include <bit>
#include <cstdint>

#include "calc/uint128.h"

namespace tsubasami {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0

  // The value significand * 2^exponent, which must be exact in the format (the
  // significand's leading bit may be anywhere; zero gives +0).
  static constexpr SoftExtended FromParts(std::uint64_t significand, int exponent);
  // The memory image's fields, taken as they are.
  static constexpr SoftExtended FromFields(bool negative, int biased_exponent, std::uint64_t significand) {
    return SoftExtended(
        static_cast<std::uint16_t>((negative ? 0x8000U : 0U) | (static_cast<unsigned>(biased_exponent) & 0x7FFFU)),
        significand);
  }

  // Exact widenings; a signalling NaN comes back quieted, as the x87 loads it.
  explicit constexpr SoftExtended(double value);
  explicit constexpr SoftExtended(std::uint64_t value) : SoftExtended(FromParts(value, 0)) {}
  explicit constexpr SoftExtended(unsigned value) : SoftExtended(static_cast<std::uint64_t>(value)) {}
  explicit constexpr SoftExtended(int value);

  constexpr bool Negative() const { return (sign_exponent_ & 0x8000U) != 0; }
  constexpr int BiasedExponent() const { return sign_exponent_ & 0x7FFF; }
  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr std::uint16_t SignAndExponent() const { return sign_exponent_; }

  constexpr bool IsNaN() const { return BiasedExponent() == 0x7FFF && (significand_ << 1) != 0; }
  constexpr bool IsInf() const { return BiasedExponent() == 0x7FFF && (significand_ << 1) == 0; }

  // Rounded to double, ties to even; from 2^1024 - 2^970 on the result is infinite.
  // A NaN keeps its sign and the top 52 bits of its fraction, quieted.
  double ToDouble() const;
  // The nearest integer, ties to even, for 0 <= value < 2^64.
  std::uint64_t ToNearestUInt64() const;

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return SoftExtended(static_cast<std::uint16_t>(a.sign_exponent_ ^ 0x8000U), a.significand_);
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // Quiet comparisons: false with a NaN, -0 equals +0.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend bool operator<(SoftExtended a, SoftExtended b);
  friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
  friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
  friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

  // Where the host's long double holds every extended value exactly (the x87 format
  // itself, or IEEE quad), the value converts to it without loss; the tests compare
  // against the host's arithmetic through this. The way back rounds to nearest.
#if defined(__SIZEOF_LONG_DOUBLE__) && (__LDBL_MANT_DIG__ == 64 || __LDBL_MANT_DIG__ == 113)
  operator long double() const;  // NOLINT(google-explicit-constructor)
  explicit SoftExtended(long double value);
#endif

 private:
  constexpr SoftExtended(std::uint16_t sign_exponent, std::uint64_t significand)
      : significand_(significand), sign_exponent_(sign_exponent) {}

  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

SoftExtended Sqrt(SoftExtended a);
inline constexpr SoftExtended Abs(SoftExtended a) { return a.Negative() ? -a : a; }

constexpr SoftExtended SoftExtended::FromParts(std::uint64_t significand, int exponent) {
  if (significand == 0) return SoftExtended();
  const int leading_zeros = std::countl_zero(significand);
  const int biased = exponent + 63 - leading_zeros + 16383;
  return SoftExtended(static_cast<std::uint16_t>(biased), significand << leading_zeros);
}

constexpr SoftExtended::SoftExtended(int value)
    : SoftExtended(
          FromParts(value < 0 ? 0U - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value), 0)) {
  if (value < 0) sign_exponent_ = static_cast<std::uint16_t>(sign_exponent_ | 0x8000U);
}

constexpr SoftExtended::SoftExtended(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) {
    const std::uint64_t quiet = fraction != 0 ? std::uint64_t{1} << 62 : 0;
    *this = FromFields(negative, 0x7FFF, (std::uint64_t{1} << 63) | quiet | (fraction << 11));
    return;
  }
  if (exponent == 0) {
    *this = FromParts(fraction, -1074);
  } else {
    *this = FromParts(fraction | (std::uint64_t{1} << 52), exponent - 1075);
  }
  if (negative) sign_exponent_ = static_cast<std::uint16_t>(sign_exponent_ | 0x8000U);
}

}  // namespace tsubasami
