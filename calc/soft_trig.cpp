#include "calc/soft_trig.h"

#include <array>
#include <cstdint>

#include "calc/soft_trig_reduction.h"
#include "calc/wide_arithmetic.h"

namespace tsubasami {
namespace {

using soft::WideValue;
using wide::kFixedOne;

// Taylor terms kept: with |r| <= pi/4 the first one left out is below 2^-134.
constexpr int kTerms = 17;

// 1 / d in fixed point.
constexpr UInt128 FixedReciprocal(std::uint64_t d) {
  std::uint64_t remainder = 0;
  const std::uint64_t high = DividePortable(UInt128{0, std::uint64_t{1} << 63}, d, remainder);
  const std::uint64_t low = DividePortable(UInt128{remainder, 0}, d, remainder);
  return {high, low};
}

using Coefficients = std::array<UInt128, kTerms + 1>;

// 1 / (2n + first)! for n = 0 .. kTerms: first = 1 for the sine's, 0 for the cosine's.
constexpr Coefficients MakeCoefficients(std::uint64_t first) {
  Coefficients c{};
  c[0] = kFixedOne;
  for (std::uint64_t n = 1; n <= kTerms; ++n) {
    c[static_cast<std::size_t>(n)] = wide::MultiplyFixed(c[static_cast<std::size_t>(n - 1)],
                                                         FixedReciprocal((2 * n + first - 1) * (2 * n + first)));
  }
  return c;
}

constexpr Coefficients kSineCoefficients = MakeCoefficients(1);
constexpr Coefficients kCosineCoefficients = MakeCoefficients(0);

// c0 - c1 z + c2 z^2 - ... by Horner's rule, for z = r^2 <= (pi/4)^2: sin(r)/r with the
// sine's coefficients, cos(r) with the cosine's. Each partial sum a_n - z * p stays
// positive (z < 0.62 and p is near a_(n+1) <= a_n / 2), so unsigned fixed point serves.
UInt128 TaylorSeries(UInt128 z, const Coefficients& c) {
  UInt128 p = c[kTerms];
  for (int n = kTerms - 1; n >= 0; --n) p = c[static_cast<std::size_t>(n)] - wide::MultiplyFixed(z, p);
  return p;
}

struct SineCosine {
  WideValue sine;
  WideValue cosine;
};

SineCosine OfReduced(const WideValue& r, bool need_sine, bool need_cosine) {
  const UInt128 z = wide::ToFixed(wide::Multiply(r, r));
  SineCosine result;
  if (need_sine) result.sine = wide::Multiply(r, wide::FromFixed(TaylorSeries(z, kSineCoefficients), false));
  if (need_cosine) result.cosine = wide::FromFixed(TaylorSeries(z, kCosineCoefficients), false);
  return result;
}

WideValue Negated(WideValue v, bool negate) {
  v.negative = v.negative != negate;
  return v;
}

}  // namespace

SoftExtended SoftSin(double x) {
  if (x == 0.0) return SoftExtended(x);
  const bool negative = x < 0.0;
  const soft::ReducedArgument reduced = soft::ReduceByHalfPi(negative ? -x : x);
  const bool odd = (reduced.quadrant & 1U) != 0;
  const SineCosine sc = OfReduced(reduced.r, !odd, odd);
  const WideValue value = odd ? sc.cosine : sc.sine;
  return soft::RoundPackExtended(Negated(value, negative != (reduced.quadrant >= 2)));
}

SoftExtended SoftTan(double x) {
  if (x == 0.0) return SoftExtended(x);
  const bool negative = x < 0.0;
  const soft::ReducedArgument reduced = soft::ReduceByHalfPi(negative ? -x : x);
  const SineCosine sc = OfReduced(reduced.r, true, true);
  const bool odd = (reduced.quadrant & 1U) != 0;
  const WideValue value = odd ? Negated(wide::Divide(sc.cosine, sc.sine), true) : wide::Divide(sc.sine, sc.cosine);
  return soft::RoundPackExtended(Negated(value, negative));
}

}  // namespace tsubasami
