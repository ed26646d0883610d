// The one rounding-and-packing path of the software extended format: every operation
// hands its exact (or sticky) result here, and so does every narrowing to double.
#pragma once

#include <cstdint>

#include "calc/soft_extended.h"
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
WideValue Normalised(bool negative, int exponent, UInt128 m);

SoftExtended RoundPackExtended(const WideValue& value);
double RoundPackDouble(const WideValue& value);

}  // namespace tsubasami::soft
