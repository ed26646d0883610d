#include "calc/trig/trig_quick.h"

#include <cstdint>

#include "calc/trig/trig_anchor.h"
#include "calc/trig/trig_table.h"
#include "calc/wide_arithmetic.h"

// The error bound. u = 2^-127 is the unit of the 128-bit fixed point; t = |r| >= 2^-8,
// so i >= 1 and every result below is at least sin(2^-8) > 2^-8.1.
//
// Tails. z = d^2 <= 2^-16 is kept in units of 2^-79, within 1 unit. Each tail is z times
// a Horner sum in units of 2^-64: its leading coefficient (1/2, 1/6 or 1/3) rounded to
// nearest (1/2 unit), each step truncated (1 unit, only the last one counts: the others
// are shrunk by z), the terms left out (z^5/10!, z^5/11!, 1382/155925 z^5) below 2^-86
// of d. The tail itself, z times the sum, is truncated to units of 2^-81. So
//   1 - cos d        is within 1.5 * 2^-80 + 2^-79 / 2 + 2^-81 < 2^-78.4,
//   1 - sin(d)/d     is within 1.5 * 2^-80 + 2^-79 / 6 + 2^-81 < 2^-78.7,
//   tan(d)/d - 1     is within 1.5 * 2^-80 + 2^-79 / 2.9 + 2^-81 < 2^-78.5.
// Each fixed-point product truncates by at most 3 u, each table entry is within u/2:
// together under 2^-122 of any result, which is left out below.
//
// Sine: sin(a +- |d|) = S (1 - cos-tail) +- C|d| (1 - sin-tail) is within
// 2^-78.4 (S + C|d|). That sum is at most 3 times the result (for i = 1, t next to
// 2^-8, where S is 2^-7 and the result 2^-8); for larger i it comes nearer the result.
// Relative: 3 * 2^-78.4 < 2^-76.8.
// Cosine: C (1 - cos-tail) -+ S|d| (1 - sin-tail), within 2^-78.4 (C + S|d|) with a
// result above 0.7: relative 2^-77.8.
// Tangent: tau = |d| (1 + tan-tail) is within 2^-78.5 |d|; the numerator T +- tau is
// at least |d| (T - tau >= tan(1/128) - tan(1/256) > 1/256), so within 2^-78.5, relative; the
// denominator 1 -+ T tau moves by T times tau's error, relative 2^-86; the quotient
// (calc/wide_arithmetic.h) adds 2^-93. Relative: under 2^-78.4 for tan and cot alike.
//
// r's own error (2^-125, relative) moves every result by less than 2^-124. In all: below
// 2^-76. tests/calc/trig/trig_test.cpp measures the error against MPFR.
namespace tsubasami::trig {
namespace {

using soft::WideValue;

constexpr int kZUnitBits = 79;     // z = d^2 <= 2^-16 in units of 2^-79: below 2^63
constexpr int kTailUnitBits = 81;  // each tail is below 2^-17: below 2^64 in units of 2^-81

// 2^64 / n rounded to nearest: a series coefficient in units of 2^-64.
constexpr std::uint64_t Reciprocal64(std::uint64_t n) {
  std::uint64_t remainder = 0;
  const std::uint64_t quotient = Divide(UInt128{1, 0}, n, remainder);
  return quotient + (2 * remainder >= n ? 1U : 0U);
}

// m/n of 2^64, from the rounded 1/n (the inner coefficients' errors are shrunk by z).
constexpr std::uint64_t Fraction64(std::uint64_t m, std::uint64_t n) { return m * Reciprocal64(n); }

std::uint64_t ZInUnits(UInt128 magnitude) {
  return ShiftRight(wide::MultiplyFixed(magnitude, magnitude), 127 - kZUnitBits).lo;
}

// z * a, for a Horner sum a in units of 2^-64, in the same units (truncated).
std::uint64_t TimesZ(std::uint64_t z, std::uint64_t a) { return Multiply(z, a).hi >> (kZUnitBits - 64); }

// z * a in units of 2^-81 (truncated).
std::uint64_t Tail(std::uint64_t z, std::uint64_t a) {
  return ShiftRight(Multiply(z, a), kZUnitBits + 64 - kTailUnitBits).lo;
}

// A tail z (c0 -+ z (c1 -+ z (c2 -+ z c3))), the signs alternating or all plus.
enum class Signs { kAlternating, kPlus };

template <Signs signs>
std::uint64_t SeriesTail(std::uint64_t z, const std::uint64_t (&c)[4]) {
  std::uint64_t sum = c[3];
  for (int k = 2; k >= 0; --k) sum = signs == Signs::kPlus ? c[k] + TimesZ(z, sum) : c[k] - TimesZ(z, sum);
  return Tail(z, sum);
}

// 1 - cos d = z (1/2 - z (1/24 - z (1/720 - z/40320)))
constexpr std::uint64_t kCosineTail[4] = {Reciprocal64(2), Reciprocal64(24), Reciprocal64(720),
                                          Reciprocal64(40320)};
// 1 - sin(d)/d = z (1/6 - z (1/120 - z (1/5040 - z/362880)))
constexpr std::uint64_t kSineTail[4] = {Reciprocal64(6), Reciprocal64(120), Reciprocal64(5040),
                                        Reciprocal64(362880)};
// tan(d)/d - 1 = z (1/3 + z (2/15 + z (17/315 + z 62/2835)))
constexpr std::uint64_t kTangentTail[4] = {Reciprocal64(3), Fraction64(2, 15), Fraction64(17, 315),
                                           Fraction64(62, 2835)};

// x * tail for a fixed-point x below 2 and a tail in units of 2^-81 (within 2 u).
UInt128 TimesTail(UInt128 x, std::uint64_t tail) {
  constexpr int kShift = kTailUnitBits - 64;
  return ShiftRight(Multiply(x.hi, tail), kShift) + UInt128{0, Multiply(x.lo, tail).hi >> kShift};
}

// x (1 - tail)
UInt128 LessTail(UInt128 x, std::uint64_t tail) { return x - TimesTail(x, tail); }

// sin(a + d) = sin a cos d + cos a sin d; cos(a + d) = cos a cos d - sin a sin d.
SineCosine AnchoredSineCosine(const AnchorSplit& a, Wanted wanted) {
  const std::uint64_t z = ZInUnits(a.magnitude);
  const std::uint64_t cosine_tail = SeriesTail<Signs::kAlternating>(z, kCosineTail);
  const std::uint64_t sine_tail = SeriesTail<Signs::kAlternating>(z, kSineTail);
  const Anchor& anchor = kAnchors[a.index];
  SineCosine sc;
  if (WantsSine(wanted)) {
    const UInt128 sine_cos = LessTail(anchor.sine, cosine_tail);
    const UInt128 cosine_sin = LessTail(wide::MultiplyFixedQuick(anchor.cosine, a.magnitude), sine_tail);
    sc.sine = wide::FromFixed(a.below ? sine_cos - cosine_sin : sine_cos + cosine_sin, false);
  }
  if (WantsCosine(wanted)) {
    const UInt128 cosine_cos = LessTail(anchor.cosine, cosine_tail);
    const UInt128 sine_sin = LessTail(wide::MultiplyFixedQuick(anchor.sine, a.magnitude), sine_tail);
    sc.cosine = wide::FromFixed(a.below ? cosine_cos + sine_sin : cosine_cos - sine_sin, false);
  }
  return sc;
}

// The quotient's divisor (the denominator, or the numerator for the cotangent) in
// doubles, from the anchor's tangent and d's leading bits, within 2^-49: T and |d|
// rounded to 53 bits, tan d to its d^5 term (17 d^7/315 < 2^-60 left out), four roundings; the
// numerator T - tan|d| is at least 1/256 and half of T. Its reciprocal does not wait
// for the 128-bit values, so the division runs beside them.
double DivisorEstimate(const Anchor& anchor, const AnchorSplit& a, bool cotangent) {
  const double t = static_cast<double>(static_cast<std::int64_t>(anchor.tangent.hi >> 1)) * 0x1p-62;
  const double d = static_cast<double>(static_cast<std::int64_t>(a.magnitude.hi)) * 0x1p-63;
  const double z = d * d;
  const double tau = d + d * z * (1.0 / 3 + z * (2.0 / 15));
  if (cotangent) return a.below ? t - tau : t + tau;
  return a.below ? 1.0 + t * tau : 1.0 - t * tau;
}

// tan(a + d) = (tan a + tan d) / (1 - tan a tan d), and its reciprocal for the cotangent.
WideValue AnchoredTangent(const AnchorSplit& a, bool cotangent) {
  const Anchor& anchor = kAnchors[a.index];
  const double reciprocal = 1.0 / DivisorEstimate(anchor, a, cotangent);
  const std::uint64_t tangent_tail = SeriesTail<Signs::kPlus>(ZInUnits(a.magnitude), kTangentTail);
  const UInt128 tau = a.magnitude + TimesTail(a.magnitude, tangent_tail);  // |tan d|
  const UInt128 product = wide::MultiplyFixedQuick(anchor.tangent, tau);
  const WideValue numerator = wide::FromFixed(a.below ? anchor.tangent - tau : anchor.tangent + tau, false);
  const WideValue denominator =
      wide::FromFixed(a.below ? wide::kFixedOne + product : wide::kFixedOne - product, false);
  if (cotangent) return wide::DivideQuick(denominator, numerator, wide::QuickReciprocal(reciprocal, numerator));
  return wide::DivideQuick(numerator, denominator, wide::QuickReciprocal(reciprocal, denominator));
}

bool WithinReach(const WideValue& r) { return r.exponent >= -(kTableStepBits + 1); }

UInt128 MagnitudeInFixedPoint(WideValue r) {
  r.negative = false;
  return wide::ToFixed(r);
}

}  // namespace

std::optional<SineCosine> QuickSineCosine(const WideValue& r, Wanted wanted) {
  if (!WithinReach(r)) return std::nullopt;
  SineCosine sc = AnchoredSineCosine(SplitAtAnchor(MagnitudeInFixedPoint(r)), wanted);
  sc.sine.negative = r.negative;
  return sc;
}

std::optional<WideValue> QuickTangent(const WideValue& r, bool cotangent) {
  if (!WithinReach(r)) return std::nullopt;
  WideValue value = AnchoredTangent(SplitAtAnchor(MagnitudeInFixedPoint(r)), cotangent);
  value.negative = r.negative;
  return value;
}

}  // namespace tsubasami::trig
