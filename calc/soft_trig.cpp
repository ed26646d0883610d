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

// 1 / ((j + 1)(j + 2)) for j = 0 .. 2 * kTerms: the ratio of consecutive Taylor terms.
constexpr std::array<UInt128, 2 * kTerms + 1> MakeTermRatios() {
  std::array<UInt128, 2 * kTerms + 1> ratios{};
  for (std::uint64_t j = 0; j < ratios.size(); ++j) ratios[j] = FixedReciprocal((j + 1) * (j + 2));
  return ratios;
}

constexpr auto kTermRatios = MakeTermRatios();

// 1 - z/((f+1)(f+2)) (1 - z/((f+3)(f+4)) (1 - ...)), nested from the innermost term:
// first = 1 gives sin(r)/r, first = 0 gives cos(r), for z = r^2 <= (pi/4)^2.
// Every partial value lies in (1/2, 1], so the fixed-point steps cannot overflow.
UInt128 TaylorSeries(UInt128 z, int first) {
  UInt128 p = kFixedOne;
  for (int n = kTerms; n >= 1; --n) {
    const UInt128 ratio = kTermRatios[static_cast<std::size_t>(first + 2 * n - 2)];
    p = kFixedOne - wide::MultiplyFixed(wide::MultiplyFixed(z, ratio), p);
  }
  return p;
}

struct SineCosine {
  WideValue sine;
  WideValue cosine;
};

SineCosine OfReduced(const WideValue& r, bool need_sine, bool need_cosine) {
  const UInt128 z = wide::ToFixed(wide::Multiply(r, r));
  SineCosine result;
  if (need_sine) result.sine = wide::Multiply(r, wide::FromFixed(TaylorSeries(z, 1), false));
  if (need_cosine) result.cosine = wide::FromFixed(TaylorSeries(z, 0), false);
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
