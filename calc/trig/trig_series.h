// The Taylor series of sin(r)/r, cos(r) and tan(r)/r in z = r^2, in the 128-bit fixed
// point of calc/wide_arithmetic.h, for the sine and tangent paths.
//
// The coefficients 1/(2n+1)! and 1/(2n)! are built at compile time by exact integer
// division and truncated products: each is within 4 * 2^-127 of its true value. Those of
// the tangent, 1, 1/3, 2/15, 17/315, ..., by one exact division each: within 2^-127.
//   SineSeries<2>(z)    -> 1 - z/6 + z^2/120          (sin(r)/r to the z^2 term)
//   CosineSeries<2>(z)  -> 1 - z/2 + z^2/24
//   TangentSeries<2>(z) -> 1 + z/3 + 2 z^2/15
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

// How Horner's steps multiply: MultiplyFixed (below 1 unit of error) for the accurate
// path, MultiplyFixedQuick (below 3) for the fast one.
enum class Products { kFull, kQuick };

template <Products kind>
constexpr UInt128 SeriesProduct(UInt128 z, UInt128 p) {
  return kind == Products::kFull ? wide::MultiplyFixed(z, p) : wide::MultiplyFixedQuick(z, p);
}

// c0 - c1 z + c2 z^2 - ... - + cN z^N by Horner's rule, for z <= (pi/4)^2. Each partial
// sum c_n - z * p stays positive (z < 0.62 and p is near c_(n+1) <= c_n / 2), so unsigned
// fixed point serves. Each step truncates once: for z <= 2^-14 the sum is within
// (4 + e) * 1.01 units of 2^-127 of the polynomial's value, e the product's error.
template <std::size_t N, Products kind = Products::kFull>
constexpr UInt128 AlternatingSeries(UInt128 z, const Coefficients& c) {
  static_assert(N <= kMostTerms);
  UInt128 p = c[N];
  for (std::size_t n = N; n-- > 0;) p = c[n] - SeriesProduct<kind>(z, p);
  return p;
}

// numerator / denominator in fixed point, truncated, for a quotient below 2.
constexpr UInt128 FixedFraction(std::uint64_t numerator, std::uint64_t denominator) {
  std::uint64_t remainder = 0;
  const UInt128 scaled{numerator >> 1, numerator << 63};  // numerator * 2^63
  const std::uint64_t high = DividePortable(scaled, denominator, remainder);
  const std::uint64_t low = DividePortable(UInt128{remainder, 0}, denominator, remainder);
  return {high, low};
}

// tan(r)/r = sum of T_n z^n: the numerators and denominators of T_0 .. T_7 in lowest
// terms, (2^(2n+2) (2^(2n+2) - 1) |B_(2n+2)|) / (2n+2)! with the Bernoulli numbers B.
inline constexpr std::size_t kTangentTerms = 8;
inline constexpr std::array<std::uint64_t, kTangentTerms> kTangentNumerators = {1,  1,    2,     17,
                                                                                62, 1382, 21844, 929569};
inline constexpr std::array<std::uint64_t, kTangentTerms> kTangentDenominators = {
    1, 3, 15, 315, 2835, 155925, 6081075, 638512875};

constexpr std::array<UInt128, kTangentTerms> MakeTangentCoefficients() {
  std::array<UInt128, kTangentTerms> c{};
  for (std::size_t n = 0; n < kTangentTerms; ++n)
    c[n] = FixedFraction(kTangentNumerators[n], kTangentDenominators[n]);
  return c;
}

inline constexpr std::array<UInt128, kTangentTerms> kTangentCoefficients = MakeTangentCoefficients();

// T_0 + T_1 z + ... + T_N z^N by Horner's rule, every term positive; for z <= 2^-16
// within (1 + e) * 1.01 units of 2^-127 of the polynomial's value, e the product's error.
template <std::size_t N, Products kind = Products::kFull>
constexpr UInt128 TangentSeries(UInt128 z) {
  static_assert(N < kTangentTerms);
  UInt128 p = kTangentCoefficients[N];
  for (std::size_t n = N; n-- > 0;) p = kTangentCoefficients[n] + SeriesProduct<kind>(z, p);
  return p;
}

template <std::size_t N, Products kind = Products::kFull>
constexpr UInt128 SineSeries(UInt128 z) {
  return AlternatingSeries<N, kind>(z, kSineCoefficients);
}

template <std::size_t N, Products kind = Products::kFull>
constexpr UInt128 CosineSeries(UInt128 z) {
  return AlternatingSeries<N, kind>(z, kCosineCoefficients);
}

}  // namespace tsubasami::trig
