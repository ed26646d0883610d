#include "calc/altitude.h"

#include <cmath>

#include "calc/extended_format.h"
#include "calc/round_to_double.h"
#include "calc/x87_math.h"

// Every long double expression here runs on the x87 unit at 64-bit precision, round
// to nearest; RoundToDouble marks each point where a value is narrowed to double.
namespace tsubasami {
namespace {

// The distance between the two observation points.
double StationDistance(double l1, double l2) {
  const long double sum_of_squares = static_cast<long double>(l1) * l1 + static_cast<long double>(l2) * l2;
  return RoundToDouble(MathSqrt(RoundToDouble(sum_of_squares)));
}

double Cotangent(double elevation) {
  return RoundToDouble(1.0L / MathTan(elevation));
}

double Square(double value) {
  return RoundToDouble(static_cast<long double>(value) * value);
}

// The factor S with h^2 * S = L1^2 + L2^2.
double HeightFactor(const TAltitudeInput& in) {
  const double cot1 = Cotangent(in.P1);
  const double cot2 = Cotangent(in.P2);
  const double c1 = Square(cot1);
  const double c2 = Square(cot2);
  const double angle_sum = RoundToDouble(static_cast<long double>(in.T1) + in.T2);
  const long double s = MathSin(angle_sum) * 2.0L;
  const long double r = MathTan(in.P1);
  const long double t = MathTan(in.P2);
  const long double c_sum = static_cast<long double>(c1) + c2;
  return RoundToDouble(s / (r * t) + c_sum);
}

}  // namespace

double DegreesToRadians(long double degrees) {
  const long double scaled = degrees * kOneOver180;
  return RoundToDouble(scaled * kPiAsDouble);
}

TAltitudeResult CalcAltitude(const TAltitudeInput& input) {
  if (input.P1 == 0.0 || input.P2 == 0.0) return {coZeroElevation, 0.0};
  const double distance = StationDistance(input.L1, input.L2);
  const double root = RoundToDouble(MathSqrt(HeightFactor(input)));
  if (root == 0.0 || std::isnan(root)) return {coNoSolution, 0.0};
  return {coResult, RoundToDouble(static_cast<long double>(distance) / root)};
}

}  // namespace tsubasami
