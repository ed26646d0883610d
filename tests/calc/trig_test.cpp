// The sine and tangent against MPFR, which rounds the true value correctly: every
// result must be the extended value nearest to the sine or tangent of the double, by
// both paths together and by the accurate path alone; the fast path must stay within
// the error bound its rounding test relies on; and the table and series constants must
// be what their comments say.
#include "calc/trig/trig.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/altitude.h"
#include "calc/parse_float_text.h"
#include "calc/trig/trig_functions.h"
#include "calc/trig/trig_reduction.h"
#include "calc/trig/trig_series.h"
#include "calc/trig/trig_table.h"

namespace tsubasami {
namespace {

using trig::Paths;

#ifdef TSUBASAMI_LONG_SWEEPS
constexpr int kArguments = 2'000'000;
#else
constexpr int kArguments = 100'000;
#endif

// MPFR numbers, freed on leaving scope.
class Mpfr {
 public:
  explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Mpfr() { mpfr_clear(value_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// The value MPFR rounds to 64 bits, to nearest, within the extended exponent range.
SoftExtended RoundedByMpfr(MpfrFunction function, double x) {
  Mpfr argument(53), result(64);
  mpfr_set_d(argument.get(), x, MPFR_RNDN);
  function(result.get(), argument.get(), MPFR_RNDN);
  if (mpfr_zero_p(result.get())) return SoftExtended(x);
  mpz_t significand;
  mpz_init(significand);
  const mpfr_exp_t exponent = mpfr_get_z_2exp(significand, result.get());  // significand * 2^exponent
  const bool negative = mpz_sgn(significand) < 0;
  mpz_abs(significand, significand);
  const std::uint64_t bits = mpz_get_ui(significand);
  mpz_clear(significand);
  const SoftExtended magnitude = SoftExtended::FromParts(bits, static_cast<int>(exponent));
  return negative ? -magnitude : magnitude;
}

// target = the 128-bit integer, exactly (target has at least 128 bits).
void SetInteger(mpfr_ptr target, UInt128 integer) {
  mpfr_set_ui(target, static_cast<unsigned long>(integer.hi >> 32), MPFR_RNDN);
  for (std::uint64_t word : {integer.hi & 0xFFFFFFFFU, integer.lo >> 32, integer.lo & 0xFFFFFFFFU}) {
    mpfr_mul_2ui(target, target, 32, MPFR_RNDN);
    mpfr_add_ui(target, target, static_cast<unsigned long>(word), MPFR_RNDN);
  }
}

// log2 of |approximation / true value - 1|, the true value from MPFR with 400 bits.
double RelativeErrorBits(MpfrFunction function, double x, const soft::WideValue& approximation) {
  Mpfr argument(53), exact(400), ratio(400);
  mpfr_set_d(argument.get(), x, MPFR_RNDN);
  function(exact.get(), argument.get(), MPFR_RNDN);
  SetInteger(ratio.get(), approximation.m);
  mpfr_mul_2si(ratio.get(), ratio.get(), approximation.exponent - 127, MPFR_RNDN);
  if (approximation.negative) mpfr_neg(ratio.get(), ratio.get(), MPFR_RNDN);
  mpfr_div(ratio.get(), ratio.get(), exact.get(), MPFR_RNDN);
  mpfr_sub_ui(ratio.get(), ratio.get(), 1, MPFR_RNDN);
  if (mpfr_zero_p(ratio.get())) return -1000.0;
  mpfr_abs(ratio.get(), ratio.get(), MPFR_RNDN);
  mpfr_log2(ratio.get(), ratio.get(), MPFR_RNDN);
  return mpfr_get_d(ratio.get(), MPFR_RNDN);
}

std::string Fields(SoftExtended v) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X %016" PRIX64, v.SignAndExponent(), v.Significand());
  return text;
}

// The radians of a typed degree value, as the calculation converts it.
double RadiansOf(const char* degrees) { return DegreesToRadians(*ParseFloatText(degrees)); }

// Doubles of every size below 2^53, doubles next to multiples of pi/2, where the
// reduction cancels the most, and the radians of angles typed in hundredths of a degree.
double NextArgument(std::mt19937_64& random) {
  const std::uint64_t kind = random() % 5;
  if (kind == 0) {
    const double k = static_cast<double>(random() >> (11 + random() % 53));
    const double nearest = k * (std::numbers::pi / 2);
    const auto bits = std::bit_cast<std::uint64_t>(nearest) + (random() % 9) - 4;
    const double x = std::bit_cast<double>(bits);
    return (random() & 1U) != 0 ? -x : x;
  }
  if (kind == 1) {
    const std::string degrees = std::to_string(random() % 72000) + "e-2";
    return RadiansOf(degrees.c_str());
  }
  const int exponent = kind == 2 ? static_cast<int>(random() % 60) - 30 : static_cast<int>(random() % 1127) - 1074;
  const double x = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent);
  return (random() & 1U) != 0 ? -x : x;
}

// A path's unrounded value of the function at x, from x's reduced argument; the quick
// path gives nothing below its reach.
using Path = soft::WideValue (*)(const trig::ReducedArgument& reduced, bool negative);
using QuickPath = std::optional<soft::WideValue> (*)(const trig::ReducedArgument& reduced, bool negative);

struct Function {
  const char* name;
  SoftExtended (*ours)(double, Paths);
  MpfrFunction reference;
  QuickPath quick;
  Path fast;
  Path accurate;
};

const Function kSine{"sin", trig::Sin, mpfr_sin, trig::Sine::Quick, trig::Sine::Fast, trig::Sine::Accurate};
const Function kCosine{
    "cos", trig::Cos, mpfr_cos, trig::Cosine::Quick, trig::Cosine::Fast, trig::Cosine::Accurate};
const Function kTangent{
    "tan", trig::Tan, mpfr_tan, trig::Tangent::Quick, trig::Tangent::Fast, trig::Tangent::Accurate};

void ExpectCorrectlyRounded(const Function& f, Paths paths, double x, int& mismatches) {
  const SoftExtended got = f.ours(x, paths);
  const SoftExtended want = RoundedByMpfr(f.reference, x);
  if (Fields(got) == Fields(want)) return;
  if (++mismatches <= 5)
    ADD_FAILURE() << f.name << "(" << std::hexfloat << x << ") gave " << Fields(got) << ", want " << Fields(want);
}

void Sweep(const Function& f, Paths paths, int count) {
  std::mt19937_64 random(53);
  int mismatches = 0;
  for (int i = 0; i < count; ++i) {
    const double x = NextArgument(random);
    if (std::fabs(x) < 0x1p53) ExpectCorrectlyRounded(f, paths, x, mismatches);
  }
  EXPECT_EQ(mismatches, 0) << f.name;
}

TEST(CorrectlyRoundedTrig, SineMatchesMpfr) { Sweep(kSine, Paths::kAll, kArguments); }
TEST(CorrectlyRoundedTrig, TangentMatchesMpfr) { Sweep(kTangent, Paths::kAll, kArguments); }
TEST(CorrectlyRoundedTrig, CosineMatchesMpfr) { Sweep(kCosine, Paths::kAll, kArguments / 5); }
// The quick path decides most arguments; without it the fast path's own rounding test
// must hold as well.
TEST(CorrectlyRoundedTrig, FastAndAccuratePathsAloneMatchMpfr) {
  Sweep(kSine, Paths::kFastThenAccurate, kArguments / 5);
  Sweep(kCosine, Paths::kFastThenAccurate, kArguments / 10);
  Sweep(kTangent, Paths::kFastThenAccurate, kArguments / 5);
}
TEST(CorrectlyRoundedTrig, AccuratePathAloneMatchesMpfr) {
  Sweep(kSine, Paths::kAccurateOnly, kArguments / 5);
  Sweep(kCosine, Paths::kAccurateOnly, kArguments / 10);
  Sweep(kTangent, Paths::kAccurateOnly, kArguments / 5);
}

TEST(CorrectlyRoundedTrig, PublicFunctionsTakeEveryPath) {
  for (double x : {0.5, -2.0, 1e-9, 1e15}) {
    EXPECT_EQ(Fields(CorrectlyRoundedSin(x)), Fields(trig::Sin(x, Paths::kAll)));
    EXPECT_EQ(Fields(CorrectlyRoundedTan(x)), Fields(trig::Tan(x, Paths::kAll)));
    EXPECT_EQ(Fields(CorrectlyRoundedCos(x)), Fields(trig::Cos(x, Paths::kAll)));
  }
}

// The largest relative error a path shows on the sweep's arguments, in bits.
double WorstErrorBits(const Function& f, Path Function::*path, int count) {
  std::mt19937_64 random(77);
  double worst = -1000.0;
  for (int i = 0; i < count; ++i) {
    const double x = NextArgument(random);
    if (!(std::fabs(x) < 0x1p53) || x == 0.0) continue;
    const trig::ReducedArgument reduced = trig::ReduceByHalfPi(std::fabs(x));
    const soft::WideValue value = (f.*path)(reduced, x < 0.0);
    worst = std::max(worst, RelativeErrorBits(f.reference, x, value));
  }
  return worst;
}

// The quick path's worst relative error on the sweep's arguments within its reach, and
// how many of them it reached.
struct QuickPathErrors {
  double worst_bits = -1000.0;
  int reached = 0;
};

QuickPathErrors MeasureQuickPath(const Function& f, int count) {
  std::mt19937_64 random(91);
  QuickPathErrors errors;
  for (int i = 0; i < count; ++i) {
    const double x = NextArgument(random);
    if (!(std::fabs(x) < 0x1p53) || x == 0.0) continue;
    const std::optional<soft::WideValue> value = f.quick(trig::ReduceByHalfPi(std::fabs(x)), x < 0.0);
    if (!value) continue;
    ++errors.reached;
    errors.worst_bits = std::max(errors.worst_bits, RelativeErrorBits(f.reference, x, *value));
  }
  return errors;
}

// The quick path's rounding test assumes its bound. Its derivation's worst cases (the
// sine next to 2^-8) lie at the edge of its reach, which the sweep's small arguments and
// the reductions next to multiples of pi/2 visit.
TEST(TrigQuickPath, StaysWithinItsErrorBound) {
  for (const Function* f : {&kSine, &kCosine, &kTangent}) {
    const QuickPathErrors errors = MeasureQuickPath(*f, kArguments / 2);
    EXPECT_GT(errors.reached, kArguments / 10) << f->name;
    EXPECT_LT(errors.worst_bits, -trig::kQuickPathErrorBits) << f->name;
    std::printf("quick %s: worst relative error 2^%.1f on %d arguments\n", f->name, errors.worst_bits,
                errors.reached);
  }
}

// Next to the edge of the quick path's reach, |r| = 2^-8, on both sides, where the
// sine's error bound is tightest and the paths hand over.
TEST(TrigQuickPath, EdgeOfItsReachRoundsCorrectly) {
  int mismatches = 0;
  const double base = std::numbers::pi / 2;
  for (int step = -2000; step <= 2000; ++step) {
    const double r = std::ldexp(1.0 + step * 0x1p-12, -8);
    for (double x : {r, -r, base + r, base - r, 3 * base + r}) {
      ExpectCorrectlyRounded(kSine, Paths::kAll, x, mismatches);
      ExpectCorrectlyRounded(kCosine, Paths::kAll, x, mismatches);
      ExpectCorrectlyRounded(kTangent, Paths::kAll, x, mismatches);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The fast path's rounding test assumes its bound; the margin between the bound and
// what the arguments show is the room the derivation left.
TEST(TrigFastPath, StaysWithinItsErrorBound) {
  for (const Function* f : {&kSine, &kCosine, &kTangent}) {
    const double worst = WorstErrorBits(*f, &Function::fast, kArguments / 5);
    EXPECT_LT(worst, -trig::kFastPathErrorBits) << f->name;
    std::printf("fast %s: worst relative error 2^%.1f\n", f->name, worst);
  }
}

// The accurate path's quotient keeps the e^2 term of its reciprocal: without it the
// tangent's error grows to 2^-122.6.
TEST(TrigAccuratePath, StaysWithinTwoToTheMinus123Point5) {
  for (const Function* f : {&kSine, &kTangent}) {
    const double worst = WorstErrorBits(*f, &Function::accurate, kArguments / 10);
    EXPECT_LT(worst, -123.5) << f->name;
    std::printf("accurate %s: worst relative error 2^%.1f\n", f->name, worst);
  }
}

// Arguments where the reduction is hardest or the result special. The first ones are
// the doubles below 2^53 closest to a multiple of pi/2 (found by continued fractions of
// 2^e * 2/pi): 0x1.5cba89af1f855p+51 lies only 2^-54.6 from one. Then the calculation's
// own ill-conditioned readings: an elevation at or next to 90 degrees, a sum of the
// horizontal angles at or next to 270 degrees, the double nearest pi/2.
TEST(CorrectlyRoundedTrig, HardArguments) {
  const std::vector<double> arguments = {
      0x1.5cba89af1f855p+51,
      0x1.5cba89af1f855p+52,
      0x1.508ecb38f52f9p+52,
      0x1.44630cc2cad9dp+50,
      0x1.7512069b7430dp+47,
      0x1.13b412ea2182dp+49,
      0x1.64ac3e719da9ap+47,
      0x1.8577cec54ab80p+47,
      std::numbers::pi,
      std::numbers::pi / 2,
      3 * std::numbers::pi / 2,
      0x1p53 - 1,
      1e10,
      0x1.921fb54442d18p-1,
      0x1.921fb54442d19p-1,
      0x1p-1074,
      -0x1p-1074,
      5e-300,
      1e15,
      6381956970095103.0,
      0x1.6ac5b262ca1ffp+49,
      RadiansOf("90"),
      RadiansOf("89.99"),
      RadiansOf("90.01"),
      RadiansOf("270"),
      RadiansOf("269.99"),
      RadiansOf("270.01"),
      RadiansOf("1e-300"),
      RadiansOf("5e17"),
      RadiansOf("-90"),
      RadiansOf("135") * 2,
      RadiansOf("45") + RadiansOf("225"),
  };
  int mismatches = 0;
  for (double x : arguments) {
    for (Paths paths : {Paths::kAll, Paths::kFastThenAccurate, Paths::kAccurateOnly}) {
      ExpectCorrectlyRounded(kSine, paths, x, mismatches);
      ExpectCorrectlyRounded(kCosine, paths, x, mismatches);
      ExpectCorrectlyRounded(kTangent, paths, x, mismatches);
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(CorrectlyRoundedSin(-0.0).ToDouble()), 0x8000000000000000ULL);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(CorrectlyRoundedTan(-0.0).ToDouble()), 0x8000000000000000ULL);
  EXPECT_EQ(CorrectlyRoundedCos(-0.0).ToDouble(), 1.0);
}

// The doubles next to pi/2, pi, ... 5 pi/2, which the small arguments' reduction takes
// apart in fixed point: there r is tiny and only pi/2's low words keep it right.
TEST(CorrectlyRoundedTrig, NextToSmallMultiplesOfHalfPi) {
  int mismatches = 0;
  for (int k = 1; k <= 5; ++k) {
    const auto nearest = std::bit_cast<std::int64_t>(k * (std::numbers::pi / 2));
    for (std::int64_t step = -1500; step <= 1500; ++step) {
      const double x = std::bit_cast<double>(nearest + step);
      for (Paths paths : {Paths::kAll, Paths::kFastThenAccurate}) {
        ExpectCorrectlyRounded(kSine, paths, x, mismatches);
        ExpectCorrectlyRounded(kCosine, paths, x, mismatches);
        ExpectCorrectlyRounded(kTangent, paths, x, mismatches);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Every angle a reading in hundredths of a degree gives, up to a full turn for the
// sine (the sum of the horizontal angles) and up to a right angle for the tangent (an
// elevation), and thousandths next to the right angle.
TEST(CorrectlyRoundedTrig, EveryHundredthOfADegree) {
  int mismatches = 0;
  for (int hundredths = 1; hundredths <= 36000; ++hundredths) {
    const std::string text = std::to_string(hundredths) + "e-2";
    const double x = RadiansOf(text.c_str());
    ExpectCorrectlyRounded(kSine, Paths::kAll, x, mismatches);
    if (hundredths <= 9000) ExpectCorrectlyRounded(kTangent, Paths::kAll, x, mismatches);
  }
  for (int thousandths = 89000; thousandths <= 91000; ++thousandths) {
    const std::string text = std::to_string(thousandths) + "e-3";
    ExpectCorrectlyRounded(kTangent, Paths::kAll, RadiansOf(text.c_str()), mismatches);
  }
  EXPECT_EQ(mismatches, 0);
}

// target = |target - fixed|, in units of 2^-127, for a value already scaled by 2^127.
void SubtractFixed(mpfr_ptr target, UInt128 fixed) {
  Mpfr entry(400);
  SetInteger(entry.get(), fixed);
  mpfr_sub(target, target, entry.get(), MPFR_RNDN);
  mpfr_abs(target, target, MPFR_RNDN);
}

// The anchors are sin, cos and tan of i/128 rounded to the nearest multiple of 2^-127.
TEST(TrigTable, EveryEntryIsTheNearestFixedPointValue) {
  Mpfr angle(400), value(400);
  const MpfrFunction functions[] = {mpfr_sin, mpfr_cos, mpfr_tan};
  for (std::size_t i = 0; i < trig::kTableEntries; ++i) {
    const trig::Anchor& anchor = trig::kAnchors[i];
    const UInt128 entries[] = {anchor.sine, anchor.cosine, anchor.tangent};
    mpfr_set_ui(angle.get(), static_cast<unsigned long>(i), MPFR_RNDN);
    mpfr_div_2ui(angle.get(), angle.get(), trig::kTableStepBits, MPFR_RNDN);
    for (int which = 0; which < 3; ++which) {
      functions[which](value.get(), angle.get(), MPFR_RNDN);
      mpfr_mul_2ui(value.get(), value.get(), 127, MPFR_RNDN);
      SubtractFixed(value.get(), entries[which]);
      EXPECT_LE(mpfr_cmp_d(value.get(), 0.5), 0) << "function " << which << " of " << i << "/128";
    }
  }
}

// The error analysis takes each sine and cosine coefficient within 4 units of 2^-127,
// each tangent coefficient within one.
TEST(TrigSeries, CoefficientsWithinTheirBounds) {
  Mpfr exact(400);
  for (std::size_t n = 0; n <= trig::kMostTerms; ++n) {
    for (int which = 0; which < 2; ++which) {
      mpfr_fac_ui(exact.get(), static_cast<unsigned long>(2 * n + (which == 0 ? 1 : 0)), MPFR_RNDN);
      mpfr_ui_div(exact.get(), 1, exact.get(), MPFR_RNDN);
      mpfr_mul_2ui(exact.get(), exact.get(), 127, MPFR_RNDN);
      SubtractFixed(exact.get(), which == 0 ? trig::kSineCoefficients[n] : trig::kCosineCoefficients[n]);
      EXPECT_LE(mpfr_cmp_ui(exact.get(), 4), 0) << (which == 0 ? "sine" : "cosine") << " coefficient " << n;
    }
  }
  // tan(r)/r = 1 + r^2/3 + 2 r^4/15 + ...: MPFR's own series, from tan's derivatives at 0
  // through the Bernoulli numbers, B_(2n+2) = (-1)^n (2n+2)! zeta(2n+2) / (2^(2n+1) pi^(2n+2)).
  Mpfr term(400), pi(400);
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  for (std::size_t n = 0; n < trig::kTangentTerms; ++n) {
    const unsigned long k = 2 * n + 2;
    // T_n = 2^k (2^k - 1) |B_k| / k! = 2 (2^k - 1) zeta(k) / pi^k
    mpfr_zeta_ui(term.get(), k, MPFR_RNDN);
    mpfr_mul_ui(term.get(), term.get(), 2, MPFR_RNDN);
    mpfr_set_ui(exact.get(), 1, MPFR_RNDN);
    mpfr_mul_2ui(exact.get(), exact.get(), k, MPFR_RNDN);
    mpfr_sub_ui(exact.get(), exact.get(), 1, MPFR_RNDN);
    mpfr_mul(term.get(), term.get(), exact.get(), MPFR_RNDN);
    mpfr_pow_ui(exact.get(), pi.get(), k, MPFR_RNDN);
    mpfr_div(term.get(), term.get(), exact.get(), MPFR_RNDN);
    mpfr_mul_2ui(term.get(), term.get(), 127, MPFR_RNDN);
    SubtractFixed(term.get(), trig::kTangentCoefficients[n]);
    EXPECT_LE(mpfr_cmp_ui(term.get(), 1), 0) << "tangent coefficient " << n;
  }
}

}  // namespace
}  // namespace tsubasami
