// The one rounding-and-packing path of the software extended format: every operation
// hands its exact (or sticky) result here, and so does every narrowing to double.
#pragma once

#include <cstdint>

#include "calc/soft/soft_extended.h"
#include "calc/uint128.h"

namespace tsubasami::soft {

// A binary format's facts: significand bits (integer bit included) and the exponents
// of its least and greatest normal binades; the bias is max_exponent.
struct BinaryFormat {
  int precision;
  int min_exponent;
  int max_exponent;
};

inline constexpr BinaryFormat kExtendedFormat{64, -16382, 16383};
inline constexpr BinaryFormat kDoubleFormat{53, -1022, 1023};

// An unpacked finite value: magnitude m * 2^(exponent - 127), where m has its leading
// bit in bit 127 (or is zero); bits lost before rounding are ORed into bit 0.
struct WideValue {
  bool negative = false;
  int exponent = 0;
  UInt128 m;
};

// A rounded value in a format's fields: the biased exponent (0 for subnormals and
// zero) and the significand with its integer bit, or an overflow to infinity.
struct RoundedFields {
  bool negative;
  bool infinite;
  int biased_exponent;
  std::uint64_t significand;
};

// Rounds to nearest, ties to even, at the format's precision, denormalising below its
// least normal exponent (gradual underflow) and overflowing to infinity above its
// greatest.
RoundedFields RoundToFormat(const WideValue& value, const BinaryFormat& format);

// m shifted so its leading bit is bit 127, the exponent adjusted; zero stays zero.
// Inline, as every wide operation of the sine and tangent ends here.
inline WideValue Normalised(bool negative, int exponent, UInt128 m) {
  if (m.IsZero()) return {negative, 0, m};
  const int shift = CountLeadingZeros(m);
  return {negative, exponent - shift, ShiftLeft(m, shift)};
}

// Any value, through RoundToFormat (out of line).
SoftExtended RoundPackAnyExtended(const WideValue& value);

// A normal extended result, the usual case, inline: the top 64 bits, rounded to
// nearest, ties to even, by the low 64 (RoundToFormat's rounding with the shifts known).
inline SoftExtended RoundPackExtended(const WideValue& value) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if ((value.m.hi & kHalf) == 0 || value.exponent < kExtendedFormat.min_exponent ||
      value.exponent >= kExtendedFormat.max_exponent) [[unlikely]]
    return RoundPackAnyExtended(value);
  std::uint64_t significand = value.m.hi;
  int exponent = value.exponent;
  const bool rounds_up = value.m.lo > kHalf || (value.m.lo == kHalf && (significand & 1U) != 0);
  if (rounds_up && ++significand == 0) {
    significand = kHalf;  // rounded up to the next binade
    exponent += 1;
  }
  return SoftExtended::FromFields(value.negative, exponent + kExtendedFormat.max_exponent, significand);
}

double RoundPackDouble(const WideValue& value);

}  // namespace tsubasami::soft
