/*
 * Pins the trigonometric and square root functions to exact results: extended values are compared
 * whole, or as bit patterns after rounding to double, so that signed zeros and NaN payloads count.
 * The square root tests also trigger its domain error report and check the text, the number of
 * reports and the x87 state around them.
 */
#include "calc/math_functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "calc/round_to_double.h"
#include "calc/scoped_math_error_reporter.h"
#include "tests/support/exact_values.h"
#include "tests/support/fpu_snapshot.h"
#include "tests/support/math_error_reports.h"

namespace tsubasami {
namespace {

using test_support::Bits;

// The two NaNs differ in their payload bits, so a bit comparison tells which one came back, where
// isnan could not.
constexpr std::uint64_t kTrigNaN = 0x7FF8042000000000ULL;
constexpr std::uint64_t kSqrtNaN = 0x7FF8002000000000ULL;

std::uint64_t DoubleBitsOf(Extended value) { return Bits(RoundToDouble(value)); }

// Correctly rounded on every backend (tests/calc/trig/trig_test.cpp checks that against MPFR):
// these are the values MPFR gives, where the x87's fsin and fptan miss.
TEST(MathSinTan, AreCorrectlyRoundedOnEveryBackend) {
  EXPECT_EQ(MathSin(std::numbers::pi), MakeExtended(0x8D313198A2E03707ULL, -116));     // fsin: 0x8.d3p-56
  EXPECT_EQ(MathTan(0x1.921fb54442d18p+0), MakeExtended(0xE814B3E18E6DA706ULL, -10));  // about 1.633e16
  EXPECT_EQ(Bits(static_cast<double>(MathSin(-0.0))), Bits(-0.0));
  EXPECT_EQ(Bits(static_cast<double>(MathTan(0.0))), Bits(0.0));
}

TEST(MathSinTan, GiveTheirNaNFrom2To53On) {
  for (double x : std::initializer_list<double>{0x1p53, -0x1p53, 0x1p63, 1e300, INFINITY, -INFINITY, NAN}) {
    EXPECT_EQ(DoubleBitsOf(MathSin(x)), kTrigNaN) << x;
    EXPECT_EQ(DoubleBitsOf(MathTan(x)), kTrigNaN) << x;
    EXPECT_EQ(DoubleBitsOf(MathCos(x)), kTrigNaN) << x;
  }
  EXPECT_EQ(MathCos(-0.0), Extended(1.0));
  // Doubles just below 2^53 are spaced 1 apart, so these two arguments are the direct neighbours
  // of the first rejected ones.
  EXPECT_FALSE(std::isnan(MathSin(0x1p53 - 1)));
  EXPECT_FALSE(std::isnan(MathTan(-(0x1p53 - 1))));
}

TEST(MathSqrt, FollowsItsDomainTable) {
  test_support::MathErrorReports collector;
  EXPECT_EQ(Bits(static_cast<double>(MathSqrt(-0.0))), Bits(-0.0));
  EXPECT_EQ(MathSqrt(2.0), Extended(std::sqrt(2.0L)));
  EXPECT_EQ(MathSqrt(INFINITY), INFINITY);
  const double positive_nan = std::bit_cast<double>(0x7FF8000000001234ULL);
  EXPECT_EQ(DoubleBitsOf(MathSqrt(positive_nan)), 0x7FF8000000001234ULL);
  EXPECT_TRUE(collector.texts.empty());
  // The inputs above leave the collector empty; these four, among them a NaN with its sign bit
  // set, add one report each.
  for (double x :
       std::initializer_list<double>{-1.0, -0x1p-1074, -INFINITY, std::bit_cast<double>(0xFFF8000000000000ULL)}) {
    EXPECT_EQ(DoubleBitsOf(MathSqrt(x)), kSqrtNaN) << x;
  }
  EXPECT_EQ(collector.texts, std::vector<std::string>(4, "sqrt: DOMAIN error"));
}

TEST(MathSqrt, ReportKeepsTheFloatingPointEnvironment) {
  const test_support::FpuSnapshot before = test_support::TakeFpuSnapshot();
  test_support::FpuSnapshot after{};
  {
    const ScopedMathErrorReporter spoiling([](const std::string&) {
      // volatile keeps the multiplication at run time; its result, 1e8000, lies beyond the
      // extended range of about 1.2e4932.
      volatile long double spoil = 1e4000L;
      spoil = spoil * spoil;  // sets the overflow flag inside the report
    });
    MathSqrt(-1.0);
    after = test_support::TakeFpuSnapshot();
  }
  EXPECT_EQ(after.control_word, before.control_word);
  EXPECT_EQ(after.exception_flags & 0x08, before.exception_flags & 0x08);
}

TEST(MathSqrt, DefaultReportGoesToStandardError) {
  ::testing::internal::CaptureStderr();
  MathSqrt(-4.0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "sqrt: DOMAIN error\n");
}

}  // namespace
}  // namespace tsubasami
