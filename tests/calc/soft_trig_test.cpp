// The software sine and tangent against MPFR, which rounds the true value correctly:
// every result must be the extended value nearest to the sine or tangent of the double.
#include "calc/soft_trig.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>

namespace tsubasami {
namespace {

#ifdef TSUBASAMI_LONG_SWEEPS
constexpr int kArguments = 2'000'000;
#else
constexpr int kArguments = 100'000;
#endif

// The value MPFR rounds to 64 bits, to nearest, within the extended exponent range.
class CorrectlyRounded {
 public:
  CorrectlyRounded() {
    mpfr_init2(x_, 53);
    mpfr_init2(y_, 64);
  }
  ~CorrectlyRounded() {
    mpfr_clear(x_);
    mpfr_clear(y_);
  }
  CorrectlyRounded(const CorrectlyRounded&) = delete;
  CorrectlyRounded& operator=(const CorrectlyRounded&) = delete;

  SoftExtended Sin(double x) { return Apply(mpfr_sin, x); }
  SoftExtended Tan(double x) { return Apply(mpfr_tan, x); }

 private:
  SoftExtended Apply(int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    function(y_, x_, MPFR_RNDN);
    if (mpfr_zero_p(y_)) return SoftExtended(x);
    mpfr_exp_t exponent = 0;
    mpz_t significand;
    mpz_init(significand);
    exponent = mpfr_get_z_2exp(significand, y_);  // y = significand * 2^exponent
    const bool negative = mpz_sgn(significand) < 0;
    mpz_abs(significand, significand);
    const std::uint64_t bits = mpz_get_ui(significand);
    mpz_clear(significand);
    const SoftExtended magnitude = SoftExtended::FromParts(bits, static_cast<int>(exponent));
    return negative ? -magnitude : magnitude;
  }

  mpfr_t x_;
  mpfr_t y_;
};

std::string Fields(SoftExtended v) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X %016" PRIX64, v.SignAndExponent(), v.Significand());
  return text;
}

// Doubles of every size below 2^53, and doubles next to multiples of pi/2, where the
// reduction cancels the most.
double NextArgument(std::mt19937_64& random) {
  const std::uint64_t kind = random() % 4;
  if (kind == 0) {
    const double k = static_cast<double>(random() >> (11 + random() % 53));
    const double nearest = k * (std::numbers::pi / 2);
    const auto bits = std::bit_cast<std::uint64_t>(nearest) + (random() % 9) - 4;
    const double x = std::bit_cast<double>(bits);
    return (random() & 1U) != 0 ? -x : x;
  }
  const int exponent = kind == 1 ? static_cast<int>(random() % 60) - 30 : static_cast<int>(random() % 1127) - 1074;
  const double x = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent);
  return (random() & 1U) != 0 ? -x : x;
}

void Sweep(const char* name, SoftExtended (*ours)(double), SoftExtended (CorrectlyRounded::*reference)(double)) {
  CorrectlyRounded mpfr;
  std::mt19937_64 random(53);
  int mismatches = 0;
  for (int i = 0; i < kArguments; ++i) {
    const double x = NextArgument(random);
    if (!(std::fabs(x) < 0x1p53)) continue;
    const SoftExtended got = ours(x);
    const SoftExtended want = (mpfr.*reference)(x);
    if (Fields(got) == Fields(want)) continue;
    if (++mismatches <= 5)
      ADD_FAILURE() << name << "(" << std::hexfloat << x << ") gave " << Fields(got) << ", want " << Fields(want);
  }
  EXPECT_EQ(mismatches, 0) << name;
}

TEST(SoftTrig, SineIsCorrectlyRounded) { Sweep("sin", SoftSin, &CorrectlyRounded::Sin); }
TEST(SoftTrig, TangentIsCorrectlyRounded) { Sweep("tan", SoftTan, &CorrectlyRounded::Tan); }

// Arguments where the reduction is hardest or the result special. The first ones are
// the doubles below 2^53 closest to a multiple of pi/2 (found by continued fractions of
// 2^e * 2/pi): 0x1.5cba89af1f855p+51 lies only 2^-54.6 from one.
TEST(SoftTrig, HardArguments) {
  CorrectlyRounded mpfr;
  for (double x : {0x1.5cba89af1f855p+51,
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
                   0x1.6ac5b262ca1ffp+849 / 0x1p+800}) {
    EXPECT_EQ(Fields(SoftSin(x)), Fields(mpfr.Sin(x))) << std::hexfloat << x;
    EXPECT_EQ(Fields(SoftTan(x)), Fields(mpfr.Tan(x))) << std::hexfloat << x;
  }
  EXPECT_EQ(std::bit_cast<std::uint64_t>(SoftSin(-0.0).ToDouble()), 0x8000000000000000ULL);
}

}  // namespace
}  // namespace tsubasami
