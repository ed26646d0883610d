#include "calc/trig/trig_fast.h"

#include <cstdint>

#include "calc/trig/trig_anchor.h"
#include "calc/trig/trig_series.h"
#include "calc/trig/trig_table.h"
#include "calc/wide_arithmetic.h"

// The error bound, in units u = 2^-127 of the fixed point: every fixed-point product
// truncates by less than 1 u, a table entry is within u/2, a series coefficient within
// 4 u, and r within 2^-125 of the true reduced argument, relative.
//
// Series. |d| <= 2^-8, so z = d^2 <= 2^-16. Six terms leave out z^6/13! < 2^-128 and
// z^6/12! < 2^-124.8. Each of Horner's five steps adds at most 3 u of its product (three
// partial products: MultiplyFixedQuick) and 4 u of coefficient error and shrinks what
// came before by z: ps = sin(d)/d and pc = cos(d) are within 7.2 u, and sd = |d| * ps
// within 1.1 u of |sin d|.
//
// Anchored (t = |r| >= 2^-8, anchor i >= 1, S = sin(i/128), C = cos(i/128)):
//   sin t = S*pc +- C*sd within 7.2 S + 0.5 + 1 + 1.1 + 0.5 + 1 < 7.2 S + 4.1 u. For
//           S <= 2^-5 that is under 4.4 u with sin t >= 2^-8: relative 2^-116.9; for
//           larger S, sin t > 0.87 S, and (7.2 S + 4.1) / (0.87 S) u < 2^-119.7.
//   cos t = C*pc -+ S*sd within 7.2 + 0.5 + 1 + 1.1 + 0.5 + 1 = 11.3 u with cos t > 0.7:
//           relative 2^-123.
// Unanchored (t < 2^-8): z = t^2 within 2 u, sin t = t * ps within 2^-123.7 and
// cos t = pc within 2^-124.4, relative.
//
// Tangent. Seven terms of tan(d)/d leave out T_7 z^7 and the rest, below 2^-121.4 of
// it. Horner's six steps each add at most 3 u of their product and 1 u of coefficient
// error: pt = tan(d)/d is within 4.1 u, tau = |d| * pt within 1.1 u of |tan d|. With T = tan a
// (within u/2): N = T +- tau within 1.6 u, and N >= 2^-8: relative 2^-118.3;
// D = 1 -+ T * tau within 2.1 u of a value above 0.99: relative 2^-125.9; the quotient
// (calc/wide_arithmetic.h) adds under 2^-124. Unanchored: t * pt within 2^-124.
//
// r's own error moves sin t, cos t and their quotients by at most 1.6 * 2^-125, relative.
// In all, the sine and the cosine are within 2^-116.7 and the tangent and cotangent
// within 2^-117.9, relative: below 2^-115. tests/calc/trig/trig_test.cpp measures the error
// against MPFR.
namespace tsubasami::trig {
namespace {

using soft::WideValue;

constexpr std::size_t kTerms = 6;  // z^0 .. z^5

constexpr std::size_t kTangentTermsUsed = 7;  // z^0 .. z^6

// tan(a + d) = (tan a + tan d) / (1 - tan a tan d), and its reciprocal for the cotangent.
WideValue AnchoredTangent(const AnchorSplit& a, bool cotangent) {
  const UInt128 z = wide::MultiplyFixed(a.magnitude, a.magnitude);
  const UInt128 tau =
      wide::MultiplyFixed(a.magnitude, TangentSeries<kTangentTermsUsed - 1, Products::kQuick>(z));  // |tan d|
  const Anchor& anchor = kAnchors[a.index];
  const UInt128 product = wide::MultiplyFixed(anchor.tangent, tau);
  const WideValue numerator = wide::FromFixed(a.below ? anchor.tangent - tau : anchor.tangent + tau, false);
  const WideValue denominator =
      wide::FromFixed(a.below ? wide::kFixedOne + product : wide::kFixedOne - product, false);
  return cotangent ? wide::Divide(denominator, numerator) : wide::Divide(numerator, denominator);
}

WideValue UnanchoredTangent(const WideValue& t, bool cotangent) {
  const UInt128 z = wide::ToFixed(wide::Multiply(t, t));
  const WideValue tangent =
      wide::Multiply(t, wide::FromFixed(TangentSeries<kTangentTermsUsed - 1, Products::kQuick>(z), false));
  return cotangent ? wide::Divide(wide::FromFixed(wide::kFixedOne, false), tangent) : tangent;
}

SineCosine UnanchoredSineCosine(const WideValue& t, Wanted wanted) {
  const UInt128 z = wide::ToFixed(wide::Multiply(t, t));
  SineCosine sc;
  if (WantsSine(wanted))
    sc.sine = wide::Multiply(t, wide::FromFixed(SineSeries<kTerms - 1, Products::kQuick>(z), false));
  if (WantsCosine(wanted)) sc.cosine = wide::FromFixed(CosineSeries<kTerms - 1, Products::kQuick>(z), false);
  return sc;
}

// sin(a + d) = sin a cos d + cos a sin d; cos(a + d) = cos a cos d - sin a sin d.
SineCosine AnchoredSineCosine(const AnchorSplit& a, Wanted wanted) {
  const UInt128 z = wide::MultiplyFixed(a.magnitude, a.magnitude);
  const UInt128 pc = CosineSeries<kTerms - 1, Products::kQuick>(z);
  const UInt128 sd = wide::MultiplyFixed(a.magnitude, SineSeries<kTerms - 1, Products::kQuick>(z));
  const Anchor& anchor = kAnchors[a.index];
  SineCosine sc;
  if (WantsSine(wanted)) {
    const UInt128 sine_cos = wide::MultiplyFixed(anchor.sine, pc),
                  cosine_sin = wide::MultiplyFixed(anchor.cosine, sd);
    sc.sine = wide::FromFixed(a.below ? sine_cos - cosine_sin : sine_cos + cosine_sin, false);
  }
  if (WantsCosine(wanted)) {
    const UInt128 cosine_cos = wide::MultiplyFixed(anchor.cosine, pc),
                  sine_sin = wide::MultiplyFixed(anchor.sine, sd);
    sc.cosine = wide::FromFixed(a.below ? cosine_cos + sine_sin : cosine_cos - sine_sin, false);
  }
  return sc;
}

}  // namespace

SineCosine FastSineCosine(const WideValue& r, Wanted wanted) {
  WideValue t = r;
  t.negative = false;
  SineCosine sc = t.exponent < -(kTableStepBits + 1) ? UnanchoredSineCosine(t, wanted)
                                                     : AnchoredSineCosine(SplitAtAnchor(wide::ToFixed(t)), wanted);
  sc.sine.negative = r.negative;
  return sc;
}

WideValue FastTangent(const WideValue& r, bool cotangent) {
  WideValue t = r;
  t.negative = false;
  WideValue value = t.exponent < -(kTableStepBits + 1)
                        ? UnanchoredTangent(t, cotangent)
                        : AnchoredTangent(SplitAtAnchor(wide::ToFixed(t)), cotangent);
  value.negative = r.negative;
  return value;
}

}  // namespace tsubasami::trig
