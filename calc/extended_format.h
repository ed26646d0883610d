// Facts about the two floating-point formats the calculation uses, in one place.
//
// "Extended" is the x87 80-bit format: sign, 15-bit exponent with bias 16383 and a
// 64-bit significand with an explicit integer bit; the type Extended holds it (see
// calc/extended.h: GCC's long double on the x87 unit, or the same format in software).
// "Double" is IEEE binary64 and runs on SSE.
#pragma once

#include <cstdint>

#include "calc/extended.h"

namespace tsubasami {

inline constexpr int kExtendedExponentBias = 16383;

// Rounding an extended value to double overflows from 2^1024 - 2^970 on: that is
// DBL_MAX plus half a unit in its last place, and the tie rounds up to 2^1024.
// (2^54 - 1) * 2^970 = 0xFFFFFFFFFFFFFC00 * 2^960.
inline constexpr Extended kDoubleOverflowThreshold = MakeExtended(0xFFFFFFFFFFFFFC00ULL, 960);

// The quiet NaNs the math functions return, as double bit patterns.
inline constexpr std::uint64_t kTrigRangeNaNBits = 0x7FF8042000000000ULL;   // sin, tan
inline constexpr std::uint64_t kSqrtDomainNaNBits = 0x7FF8002000000000ULL;  // sqrt

// sin and tan accept magnitudes below 2^53; the x87 instructions would take up to 2^63.
inline constexpr double kTrigArgumentLimit = 0x1p53;

// 1/180 rounded to extended: biased exponent 3FF7, significand B60B60B60B60B60B.
inline constexpr Extended kOneOver180 = MakeExtended(0xB60B60B60B60B60BULL, -71);

// pi rounded to double (bit pattern 400921FB54442D18), held in extended: its extended
// significand ends in ...C000, not in ...C235 as the extended pi would.
// 0x1.921FB54442D18p+1 = 0xC90FDAA22168C000 * 2^-62.
inline constexpr Extended kPiAsDouble = MakeExtended(0xC90FDAA22168C000ULL, -62);

// The fields of an extended value, read from its memory image.
struct ExtendedFields {
  bool negative;
  int biased_exponent;        // 0 .. 0x7FFF
  std::uint64_t significand;  // with the explicit integer bit in bit 63
};

ExtendedFields DecomposeExtended(Extended value);

}  // namespace tsubasami
