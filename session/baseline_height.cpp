#include "session/baseline_height.h"

#include "calc/extended.h"
#include "calc/math_functions.h"
#include "calc/round_to_double.h"

// Every Extended expression rounds to the 64-bit significand, to nearest, one operation
// at a time (the scope's control word on the x87, the software format elsewhere); the
// numbers in the comments are the rounding points of the header.
namespace tsubasami::session {

double BaselineStationHeight(const ComputationScope& scope, double baseline, double elevation,
                             std::optional<double> eye_height) {
  const Extended tangent = MathTan(FencedValue(elevation));               // 2
  const Extended half = Extended(FencedValue(baseline)) * Extended(0.5);  // exact
  const Extended product = half * tangent;                                // 3
  if (!eye_height) return RoundToDouble(scope, product);                  // 5
  const Extended sum = product + Extended(*eye_height);                   // 4
  return RoundToDouble(scope, sum);                                       // 5
}

BaselineHeights BaselineHeightsOf(const ComputationScope& scope, const BaselineReadings& readings) {
  BaselineHeights heights;
  for (std::size_t i = 0; i < kStationCount; ++i)
    heights.station[i] =
        BaselineStationHeight(scope, readings.baseline, readings.elevation[i], readings.eye_height[i]);
  const Extended sum = Extended(heights.station[0]) + Extended(heights.station[1]);  // 6
  heights.mean = RoundToDouble(scope, sum * Extended(0.5));                          // 6
  return heights;
}

}  // namespace tsubasami::session
