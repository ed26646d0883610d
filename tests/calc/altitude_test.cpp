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
#if TSUBASAMI_SOFT_EXTENDED  // the tangent at the double nearest pi/2, correctly rounded
      {"vertical sight lines",       Input(100, 100, 45, 45, 90, 90),  0x1.006a61f9d6d79p+60},  // order 1e18
#else  // fptan there is off in the 14th digit
      {"vertical sight lines",       Input(100, 100, 45, 45, 90, 90),  0x1.006c8cfaddd11p+60},  // order 1e18
#endif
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
  for (const TAltitudeInput& input : {Input(0, 0, 0, 0, 0, 0), Input(100, 100, 45, 45, 0, 45),
                                      Input(100, 100, 45, 45, 45, -0.0L), Input(1e300, 1e300, 1e300, 1e300, 1e-400L, 45)}) {
    EXPECT_EQ(CalcAltitude(input).outcome, coZeroElevation);
  }
}

TEST_F(CalcAltitudeTest, NegativeRoundedSumReportsThenHasNoSolution) {
  for (long double elevation : {45.0L, 30.0L}) {
    EXPECT_EQ(CalcAltitude(Input(100, 100, 135, 135, elevation, elevation)).outcome, coNoSolution) << elevation;
  }
  EXPECT_EQ(math_errors_.texts, std::vector<std::string>(2, "sqrt: DOMAIN error"));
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
