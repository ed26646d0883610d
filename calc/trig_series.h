// The Taylor series of sin(r)/r and cos(r) in z = r^2, in the 128-bit fixed point of
// calc/wide_arithmetic.h, for the sine and tangent paths.
//
// The coefficients 1/(2n+1)! and 1/(2n)! are built at compile time by exact integer
// division and truncated products: each is within 4 * 2^-127 of its true value.
//   SineSeries<2>(z)   -> 1 - z/6 + z^2/120          (sin(r)/r to the z^2 term)
//   CosineSeries<2>(z) -> 1 - z/2 + z^2/24
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "calc/uint128.h"
#include "calc/wide_arithmetic.h"

namespace tsubasami::trig {

inline constexpr std::size_t kMostTerms = 17;

// 1 / d in fixed point, truncated.
constexpr UInt128 FixedReciprocal(std::uint64_t d) {
  std::uint64_t remainder = 0;
  const std::uint64_t high = DividePortable(UInt128{0, std::uint64_t{1} << 63}, d, remainder);
  const std::uint64_t low = DividePortable(UInt128{remainder, 0}, d, remainder);
  return {high, low};
}

using Coefficients = std::array<UInt128, kMostTerms + 1>;

// 1 / (2n + first)! for n = 0 .. kMostTerms: first = 1 for the sine's, 0 for the cosine's.
constexpr Coefficients MakeCoefficients(std::uint64_t first) {
  Coefficients c{};
  c[0] = wide::kFixedOne;
  for (std::uint64_t n = 1; n <= kMostTerms; ++n) {
    c[static_cast<std::size_t>(n)] = wide::MultiplyFixed(c[static_cast<std::size_t>(n - 1)],
                                                         FixedReciprocal((2 * n + first - 1) * (2 * n + first)));
  }
  return c;
}

inline constexpr Coefficients kSineCoefficients = MakeCoefficients(1);
inline constexpr Coefficients kCosineCoefficients = MakeCoefficients(0);

// c0 - c1 z + c2 z^2 - ... - + cN z^N by Horner's rule, for z <= (pi/4)^2. Each partial
// sum c_n - z * p stays positive (z < 0.62 and p is near c_(n+1) <= c_n / 2), so unsigned
// fixed point serves. Each step truncates once: for z <= 2^-14 the sum is within
// 7 * 2^-127 of the polynomial's value.
template <std::size_t N>
constexpr UInt128 AlternatingSeries(UInt128 z, const Coefficients& c) {
  static_assert(N <= kMostTerms);
  UInt128 p = c[N];
  for (std::size_t n = N; n-- > 0;) p = c[n] - wide::MultiplyFixed(z, p);
  return p;
}

template <std::size_t N>
constexpr UInt128 SineSeries(UInt128 z) {
  return AlternatingSeries<N>(z, kSineCoefficients);
}

template <std::size_t N>
constexpr UInt128 CosineSeries(UInt128 z) {
  return AlternatingSeries<N>(z, kCosineCoefficients);
}

}  // namespace tsubasami::trig
