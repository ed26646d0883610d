#include "calc/altitude.h"

#include <cmath>

#include "calc/extended_format.h"
#include "calc/math_functions.h"
#include "calc/round_to_double.h"

// Every Extended expression here is rounded to the 64-bit significand, to nearest, one
// operation at a time; RoundToDouble marks each point where a value is narrowed to double.
namespace tsubasami {
namespace {

// The distance between the two observation points.
double StationDistance(const ComputationScope& scope, double l1, double l2) {
  const Extended sum_of_squares = Extended(l1) * Extended(l1) + Extended(l2) * Extended(l2);
  return RoundToDouble(scope, MathSqrt(RoundToDouble(scope, sum_of_squares)));
}

// 1 / tan, from the tangent already taken: the tangent of a double is the same value
// each time it is computed, so the second tangent the formula names is the first one.
double Cotangent(const ComputationScope& scope, Extended tangent) {
  return RoundToDouble(scope, Extended(1.0) / tangent);
}

double Square(const ComputationScope& scope, double value) {
  return RoundToDouble(scope, Extended(value) * Extended(value));
}

// The factor S with h^2 * S = L1^2 + L2^2.
double HeightFactor(const ComputationScope& scope, const TAltitudeInput& in) {
  const Extended r = MathTan(in.P1);
  const Extended t = MathTan(in.P2);
  const double cot1 = Cotangent(scope, r);
  const double cot2 = Cotangent(scope, t);
  const double c1 = Square(scope, cot1);
  const double c2 = Square(scope, cot2);
  const double angle_sum = RoundToDouble(scope, Extended(in.T1) + Extended(in.T2));
  const Extended s = MathSin(angle_sum) * Extended(2.0);
  const Extended c_sum = Extended(c1) + Extended(c2);
  return RoundToDouble(scope, s / (r * t) + c_sum);
}

}  // namespace

double DegreesToRadians(Extended degrees) {
  const ComputationScope scope;
  return DegreesToRadians(scope, FencedValue(degrees));
}

TAltitudeResult CalcAltitude(const ComputationScope& scope, const TAltitudeInput& input) {
  if (input.P1 == 0.0 || input.P2 == 0.0) return {coZeroElevation, 0.0};
  const double distance = StationDistance(scope, input.L1, input.L2);
  const double root = RoundToDouble(scope, MathSqrt(HeightFactor(scope, input)));
  if (root == 0.0 || std::isnan(root)) return {coNoSolution, 0.0};
  return {coResult, RoundToDouble(scope, Extended(distance) / Extended(root))};
}

TAltitudeResult CalcAltitude(const TAltitudeInput& input) {
  const ComputationScope scope;
  return CalcAltitude(scope, input);
}

}  // namespace tsubasami
