// The height of the rocket from the six measured quantities.
#pragma once

#include "calc/extended.h"
#include "calc/extended_format.h"
#include "calc/fpu.h"
#include "calc/round_to_double.h"

namespace tsubasami {

// Both functions run under the computation word whatever the caller's word and pending
// flags, and give the caller's word back, also when they throw, with no flag pending that
// it unmasks; the forms with a ComputationScope leave that to the scope (calc/fpu.h).

// The six converted quantities: lengths in metres, angles in radians.
struct TAltitudeInput {
  double L1 = 0.0;
  double L2 = 0.0;
  double T1 = 0.0;  // theta1
  double T2 = 0.0;  // theta2
  double P1 = 0.0;  // phi1, elevation
  double P2 = 0.0;  // phi2, elevation
};

enum TCalcOutcome {
  coResult,         // a height was computed
  coBadInput,       // a box's text failed to convert (only RunCalculation says this)
  coZeroElevation,  // phi1 or phi2 is zero
  coNoSolution,     // the denominator of the height formula is zero or not a number
};

struct TAltitudeResult {
  TCalcOutcome outcome = coNoSolution;
  double height = 0.0;  // metres, valid with coResult only
};

// Degrees (extended, as ParseFloatText returns them) to radians:
// (degrees * 1/180) * pi, each product rounded to extended, then rounded to double.
// Throws EOverflow from about 1.03e310 degrees on.
//   45  -> 0x1.921fb54442d18p-1 (pi/4)
//   180 -> 0x1.921fb54442d18p+1 (pi as a double)
// Inline inside a ComputationScope, so that the degrees stay in a register on the x87.
double DegreesToRadians(Extended degrees);
inline double DegreesToRadians(const ComputationScope& scope, Extended degrees) {
  const Extended scaled = degrees * kOneOver180;
  return RoundToDouble(scope, scaled * kPiAsDouble);
}

// Solves L1^2 + L2^2 = h^2 (cot^2 P1 + cot^2 P2 + 2 sin(T1+T2) / (tan P1 tan P2)) for
// h >= 0, in the extended format with roundings to double at fixed points. Throws
// EOverflow where a value leaves the double range. May call the sqrt domain error
// report once (then the outcome is coNoSolution).
//   L=100,100 T=P=pi/4         -> coResult, 70.71067811865476
//   P1 = 0 or -0               -> coZeroElevation
//   L=100,100 T=3pi/4 P=pi/4   -> domain report, coNoSolution
TAltitudeResult CalcAltitude(const TAltitudeInput& input);
TAltitudeResult CalcAltitude(const ComputationScope& scope, const TAltitudeInput& input);

}  // namespace tsubasami
