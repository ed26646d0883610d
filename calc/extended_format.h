// Facts about the two floating-point formats the calculation uses, in one place.
//
// "Extended" is the x87 80-bit format: sign, 15-bit exponent with bias 16383 and a
// 64-bit significand with an explicit integer bit. GCC's long double on x86-64 is that
// format, and every long double expression below runs on the x87 unit.
// "Double" is IEEE binary64 and runs on SSE.
#pragma once

#include <cfloat>
#include <cstdint>

namespace tsubasami {

static_assert(LDBL_MANT_DIG == 64, "the calculation needs the x87 80-bit extended format");
static_assert(sizeof(long double) >= 10);

inline constexpr int kExtendedExponentBias = 16383;
inline constexpr int kExtendedSignificandBits = 64;

// Rounding an extended value to double overflows from 2^1024 - 2^970 on: that is
// DBL_MAX plus half a unit in its last place, and the tie rounds up to 2^1024.
inline constexpr long double kDoubleOverflowThreshold = 0x1p1024L - 0x1p970L;

// The quiet NaNs the math functions return, as double bit patterns.
inline constexpr std::uint64_t kTrigRangeNaNBits = 0x7FF8042000000000ULL;   // sin, tan
inline constexpr std::uint64_t kSqrtDomainNaNBits = 0x7FF8002000000000ULL;  // sqrt

// sin and tan accept magnitudes below 2^53; the x87 instructions would take up to 2^63.
inline constexpr double kTrigArgumentLimit = 0x1p53;

// 1/180 rounded to extended: biased exponent 3FF7, significand B60B60B60B60B60B.
inline constexpr long double kOneOver180 = 0xB60B60B60B60B60Bp-71L;

// pi rounded to double (bit pattern 400921FB54442D18), held in extended: its extended
// significand ends in ...C000, not in ...C235 as the extended pi would.
inline constexpr long double kPiAsDouble = 0x1.921FB54442D18p+1L;

// The fields of an extended value, read from its memory image.
struct ExtendedFields {
  bool negative;
  int biased_exponent;       // 0 .. 0x7FFF
  std::uint64_t significand; // with the explicit integer bit in bit 63
};

ExtendedFields DecomposeExtended(long double value);

}  // namespace tsubasami
