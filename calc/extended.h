// The extended value type the calculation computes in, chosen at build time.
//
// Where long double is the x87 80-bit format and GCC-style inline assembly exists
// (x86 with GCC, Clang or MinGW), Extended is long double and runs on the x87 unit.
// Everywhere else (aarch64, MSVC, WebAssembly), and when the build defines
// TSUBASAMI_FORCE_SOFT_EXTENDED, it is SoftExtended: the same format in software,
// giving the same bits. Code written against the helpers below compiles to the same
// instructions as plain long double code on the x87 backend.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "calc/soft/soft_extended.h"

#if !defined(TSUBASAMI_FORCE_SOFT_EXTENDED) && LDBL_MANT_DIG == 64 && \
    (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define TSUBASAMI_SOFT_EXTENDED 0
#else
#define TSUBASAMI_SOFT_EXTENDED 1
#endif

namespace tsubasami {

#if TSUBASAMI_SOFT_EXTENDED

using Extended = SoftExtended;

// significand * 2^exponent, exact in the format.
constexpr Extended MakeExtended(std::uint64_t significand, int exponent) {
  return SoftExtended::FromParts(significand, exponent);
}
inline bool IsInf(Extended x) { return x.IsInf(); }
inline bool IsNaN(Extended x) { return x.IsNaN(); }
inline Extended AbsExtended(Extended x) { return Abs(x); }
inline Extended SqrtExtended(Extended x) { return Sqrt(x); }
// Rounded to double, ties to even; infinite from 2^1024 - 2^970 on. No fault.
inline double NarrowToDouble(Extended x) { return x.ToDouble(); }
// The nearest integer, ties to even, for 0 <= x < 2^64.
inline std::uint64_t NearestUInt64(Extended x) { return x.ToNearestUInt64(); }

#else

using Extended = long double;

constexpr Extended MakeExtended(std::uint64_t significand, int exponent) {
  long double value = static_cast<long double>(significand);  // exact: 64 bits
  for (; exponent >= 64; exponent -= 64) value *= 0x1p64L;
  for (; exponent <= -64; exponent += 64) value /= 0x1p64L;
  for (; exponent > 0; --exponent) value *= 2;
  for (; exponent < 0; ++exponent) value /= 2;
  return value;
}
inline bool IsInf(Extended x) { return std::isinf(x); }
inline bool IsNaN(Extended x) { return std::isnan(x); }
inline Extended AbsExtended(Extended x) { return std::fabs(x); }
inline Extended SqrtExtended(Extended x) { return std::sqrt(x); }
inline double NarrowToDouble(Extended x) { return static_cast<double>(x); }  // x87 store
// fistp rounds by the unit's mode, to nearest inside every computation, and stores in one
// step; a C++ conversion would truncate, switching the control word twice. What would
// round to 2^63 or above is moved into the signed range first, exactly: 2^63 - 0.5 (which
// then rounds to 0) and the integers from 2^63 on.
inline std::uint64_t NearestUInt64(Extended x) {
  constexpr Extended kTwoTo63 = 0x1p63L;
  const bool high = x >= kTwoTo63 - 0.5L;
  std::int64_t stored = 0;
  __asm__("fistpll %0" : "=m"(stored) : "t"(high ? x - kTwoTo63 : x) : "st");
  return static_cast<std::uint64_t>(stored) ^ (high ? std::uint64_t{1} << 63 : 0);
}

#endif

}  // namespace tsubasami
