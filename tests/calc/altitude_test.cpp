#include "calc/altitude.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "calc/exceptions.h"
#include "tests/support/exact_values.h"
#include "tests/support/fpu_snapshot.h"
#include "tests/support/math_error_reports.h"

namespace tsubasami {
namespace {

using test_support::Bits;

double Rad(long double degrees) { return DegreesToRadians(Extended(degrees)); }

TAltitudeInput Input(double l1, double l2, long double t1, long double t2, long double p1, long double p2) {
  return {l1, l2, Rad(t1), Rad(t2), Rad(p1), Rad(p2)};
}

class CalcAltitudeTest : public ::testing::Test {
 protected:
  test_support::MathErrorReports math_errors_;
};

TEST(DegreesToRadians, MultipliesByOneEightiethThenByPi) {
  EXPECT_EQ(Bits(Rad(180)), Bits(0x1.921fb54442d18p+1));
  EXPECT_EQ(Bits(Rad(45)), Bits(0x1.921fb54442d18p-1));
  EXPECT_EQ(Bits(Rad(-0.0L)), Bits(-0.0));
  EXPECT_EQ(Rad(1e-400L), 0.0) << "rounds to zero in double";
  EXPECT_THROW(Rad(1.04e310L), EOverflow);
  EXPECT_NO_THROW(Rad(1.02e310L));
}

// Angles whose radians change in the last bit when the conversion is done any other way.
TEST(DegreesToRadians, OrderAndConstantsOfTheConversion) {
  const struct {
    const char* name;
    long double degrees;
    double radians;
  } cases[] = {
      // (d / 180) * pi, (d * pi) / 180, the extended pi or 1/180 as a double all differ here
      {"divided by 180 differs", 155.25L, 0x1.5ad4f2be133b1p+1},
      // d * (1/180 * pi), the constants grouped first, and (d * pi) * 1/180 differ here
      {"constants grouped differs", 218.25L, 0x1.e7933efc5dd14p+1},
      {"extended pi differs", 30.0L, 0x1.0c152382d7365p-1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bits(Rad(c.degrees)), Bits(c.radians)) << c.name << ": " << std::hexfloat << Rad(c.degrees);
}

TEST_F(CalcAltitudeTest, HeightsOfOrdinaryMeasurements) {
  // clang-format off
  const struct {
    const char* name;
    TAltitudeInput input;
    double height;
  } cases[] = {
      {"symmetric 45 degrees",       Input(100, 100, 45, 45, 45, 45),  0x1.1ad7bc01366b8p+6},  // 70.7106781186547...
      {"foot on the launch point",   Input(100, 100, 0, 0, 45, 45),    100.0},  // 99.99999999999999686 rounds up
      {"uneven stations",            Input(300, 400, 30, 20, 40, 35),  0x1.95f89a95ef47p+7},   // 202.98555...
      {"negative distances",         Input(-300, -400, 30, 20, 40, 35), 0x1.95f89a95ef47p+7},
      {"stations on the point",      Input(0, 0, 10, 20, 45, 45),      0.0},
      {"tiny positive S",            Input(100, 100, 135, 135, 60, 60), 0x1.20186f3e1e014p+34},  // about 1.9e10
      // L1^2 + L2^2 rounded to double before its root; the extended root gives 1 ulp less
      {"sum of squares rounded",     Input(8646.9, 4015.5, 45, 45, 45, 45), 0x1.29ee4e7e4669cp+12},
      // ... and here 1 ulp more
      {"sum of squares rounded up",  Input(3130.2, 398.9, 45, 45, 45, 45), 0x1.8a7078b7ed33cp+10},
      // s = sin(T1 + T2) * 2 stays extended; rounded to double it moves h by 1 and 2 ulps
      {"doubled sine kept extended", Input(100, 100, 42, 33, 63, 48),   0x1.94687fb07796ap+6},
      {"doubled sine, steep phi1",   Input(100, 100, 91, 101, 87.65L, 5.24L), 0x1.9f5bf54c8987fp+3},
      // c1 + c2 is summed before s / (r*t) is added; adding left to right moves h
      {"inner sum c1 + c2 first",    Input(100, 100, 220, 238, 87.55L, 1.69L), 0x1.0ab640944b8ap+2},
      {"inner sum, by 2 ulps",       Input(100, 100, 137, 202, 88.29L, 5.77L), 0x1.c9c7f397eacccp+3},
      // the tangent at the double nearest pi/2, correctly rounded
      {"vertical sight lines",       Input(100, 100, 45, 45, 90, 90),  0x1.006a61f9d6d79p+60},  // order 1e18
  };
  // clang-format on
  for (const auto& c : cases) {
    const TAltitudeResult result = CalcAltitude(c.input);
    EXPECT_EQ(result.outcome, coResult) << c.name;
    EXPECT_EQ(Bits(result.height), Bits(c.height)) << c.name << ": " << std::hexfloat << result.height;
  }
  EXPECT_TRUE(math_errors_.texts.empty());
}

TEST_F(CalcAltitudeTest, ZeroElevationComesFirst) {
  for (const TAltitudeInput& input :
       {Input(0, 0, 0, 0, 0, 0), Input(100, 100, 45, 45, 0, 45), Input(100, 100, 45, 45, 45, -0.0L),
        Input(1e300, 1e300, 1e300, 1e300, 1e-400L, 45)}) {
    EXPECT_EQ(CalcAltitude(input).outcome, coZeroElevation);
  }
}

TEST_F(CalcAltitudeTest, NegativeRoundedSumReportsThenHasNoSolution) {
  for (long double elevation : {45.0L, 30.0L}) {
    EXPECT_EQ(CalcAltitude(Input(100, 100, 135, 135, elevation, elevation)).outcome, coNoSolution) << elevation;
  }
  EXPECT_EQ(math_errors_.texts, std::vector<std::string>(2, "sqrt: DOMAIN error"));
}

// With theta1 + theta2 = 270 degrees and phi1 = phi2 the sum S is zero in exact arithmetic;
// at these elevations its rounding leaves exactly zero, so u = 0: no solution, and no
// report, since the square root of zero is no domain error.
TEST_F(CalcAltitudeTest, SumRoundedToExactlyZeroHasNoSolutionWithoutReport) {
  for (long double elevation : {0.533L, 2.821L}) {
    EXPECT_EQ(CalcAltitude(Input(100, 100, 135, 135, elevation, elevation)).outcome, coNoSolution) << elevation;
    EXPECT_EQ(CalcAltitude(Input(100, 100, 0, 270, elevation, elevation)).outcome, coNoSolution) << elevation;
  }
  EXPECT_TRUE(math_errors_.texts.empty());
}

TEST_F(CalcAltitudeTest, OversizedAnglesHaveNoSolutionWithoutReport) {
  EXPECT_EQ(CalcAltitude(Input(100, 100, 45, 45, 1e18L, 45)).outcome, coNoSolution);
  EXPECT_EQ(CalcAltitude(Input(100, 100, 3e17L, 3e17L, 45, 45)).outcome, coNoSolution) << "theta sum >= 2^53";
  EXPECT_TRUE(math_errors_.texts.empty());
}

TEST_F(CalcAltitudeTest, OverflowAtEachStepRaisesEOverflow) {
  // clang-format off
  const struct {
    const char* name;
    TAltitudeInput input;
  } cases[] = {
      {"sum of squares",             Input(1e155, 0, 10, 10, 45, 45)},
      {"cotangent",                  Input(100, 100, 10, 10, 1e-308L, 45)},
      {"cotangent squared",          Input(100, 100, 10, 10, 1e-160L, 45)},
      {"angle sum",                  {100, 100, DBL_MAX, DBL_MAX, Rad(45), Rad(45)}},
      {"negative angle sum",         {100, 100, -DBL_MAX, -DBL_MAX, Rad(45), Rad(45)}},
      // each square about 9.1e307, their sum 1.82e308 and s / (r*t) tiny: S leaves the double range
      {"height factor S",            Input(100, 100, 45, 45, 6e-153L, 6e-153L)},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_THROW(CalcAltitude(c.input), EOverflow) << c.name;
    EXPECT_EQ(test_support::TakeFpuSnapshot().exception_flags, 0) << c.name;
  }
  EXPECT_TRUE(math_errors_.texts.empty()) << "nothing of an overflowed value reaches the square root";
}

}  // namespace
}  // namespace tsubasami
