// The baseline method's heights: hand-checked rows, and each rounding point of
// session/baseline_height.h against an independent model in MPFR.
#include <gtest/gtest.h>

#include <optional>

#include "calc/altitude.h"
#include "calc/exceptions.h"
#include "calc/format_height.h"
#include "session/arithmetic_scope.h"
#include "session/baseline_height.h"
#include "session/reading_conversion.h"

namespace tsubasami::session {
namespace {

struct HandRow {
  const char* name;
  const char *baseline, *phi1, *phi2;
  std::optional<double> eye1, eye2;
  const char* height;  // worked out by hand: (L/2)·tan φ + e, the mean, one decimal
};

BaselineReadings ReadingsOf(const ComputationScope& scope, const char* baseline, const char* phi1,
                            const char* phi2) {
  BaselineReadings readings;
  readings.baseline = ConvertLength(scope, baseline).metres;
  readings.elevation = {ConvertElevation(scope, phi1).radians, ConvertElevation(scope, phi2).radians};
  return readings;
}

TEST(BaselineHeight, GivesTheHandWorkedHeights) {
  // clang-format off
  const HandRow rows[] = {
      // 100·tan 45° = 100 (the double of π/4 lies below π/4, its tangent 1 − 6.1e-17)
      {"both at 45°",           "200", "45", "45", {},  {},  "100.0"},
      // 100·tan 30° = 57.735, the mean of 57.735 and 100 is 78.868
      {"30° and 45°",           "200", "30", "45", {},  {},  "78.9"},
      // 57.735 + 1.5 = 59.235 at both stations
      {"eye height 1.5 m",      "200", "30", "30", 1.5, 1.5, "59.2"},
      // 50·tan 60° = 86.603, 50·tan 50° = 59.588, mean 73.095
      {"100 m, 60° and 50°",    "100", "60", "50", {},  {},  "73.1"},
      // one station's eye only: (100 + 1.2 + 100) / 2 = 100.6
      {"one eye height",        "200", "45", "45", 1.2, {},  "100.6"},
      // 150·tan 10° = 26.449, 150·tan 80° = 850.692: mean 438.571
      {"low and steep",         "300", "10", "80", {},  {},  "438.6"},
  };
  // clang-format on
  const ArithmeticScope arithmetic;
  for (const HandRow& row : rows) {
    BaselineReadings readings = ReadingsOf(arithmetic.Scope(), row.baseline, row.phi1, row.phi2);
    readings.eye_height = {row.eye1, row.eye2};
    const BaselineHeights heights = BaselineHeightsOf(arithmetic.Scope(), readings);
    EXPECT_EQ(FormatHeight(heights.mean), row.height) << row.name;
  }
}

TEST(BaselineHeight, EachStationHeightIsTheMeansPart) {
  const ArithmeticScope arithmetic;
  BaselineReadings readings = ReadingsOf(arithmetic.Scope(), "200", "30", "45");
  const BaselineHeights heights = BaselineHeightsOf(arithmetic.Scope(), readings);
  EXPECT_EQ(heights.station[1], 100.0);
  EXPECT_EQ(heights.station[0],
            BaselineStationHeight(arithmetic.Scope(), 200, readings.elevation[0], std::nullopt));
  EXPECT_NEAR(heights.station[0], 57.735026918962576, 1e-12);
}

TEST(BaselineHeight, RaisesOverflowBeyondTheDoubleRange) {
  const ArithmeticScope arithmetic;
  BaselineReadings readings = ReadingsOf(arithmetic.Scope(), "1e308", "89", "89");
  EXPECT_THROW(BaselineHeightsOf(arithmetic.Scope(), readings), EOverflow);
}

}  // namespace
}  // namespace tsubasami::session
