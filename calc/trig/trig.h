// The sine, cosine and tangent of a double, correctly rounded to the extended format (to
// nearest, ties to even), on every backend and every processor: the calculation never
// uses a processor's own sine or tangent instruction, whose last bits vary.
//
// Integer arithmetic (and IEEE doubles for one estimate that the integers correct), so
// every machine computes the same bits. The argument is
// reduced by a multiple of pi/2 (calc/trig/trig_reduction.h); a quick path
// (calc/trig/trig_quick.h) gives the result to within 2^-76 for |r| >= 2^-8, a fast path
// (calc/trig/trig_fast.h) to within 2^-115 where the quick one cannot decide the rounding
// (about once in 250 arguments) or does not reach, and when that cannot decide it
// either, about once in 2^44 arguments, an accurate path (calc/trig/trig_accurate.h) gives
// it to about 2^-124.
//   CorrectlyRoundedSin(0.5)              -> 0xF57743A2582F7F44 * 2^-65
//   CorrectlyRoundedSin(M_PI)             -> 0x8.d313198a2e03707p-56 (pi's double is not pi)
//   CorrectlyRoundedTan(0x1.921fb54442d18p+0) -> 0xE814B3E18E6DA706 * 2^-10, about 1.633e16
#pragma once

#include "calc/soft/soft_extended.h"

namespace tsubasami {

// For |x| < 2^53; +-0 gives +-0. Larger arguments are the caller's business.
SoftExtended CorrectlyRoundedSin(double x);
SoftExtended CorrectlyRoundedTan(double x);
// The same for the cosine (the measurement check's geometry); +-0 gives 1.
SoftExtended CorrectlyRoundedCos(double x);

namespace trig {

// Which paths run: all three, as above; the fast and the accurate one; or one of these
// alone, for the tests and benchmarks (the fast path alone rounds whatever it gives,
// decided or not).
enum class Paths { kAll, kFastThenAccurate, kFastOnly, kAccurateOnly };

SoftExtended Sin(double x, Paths paths);
SoftExtended Cos(double x, Paths paths);
SoftExtended Tan(double x, Paths paths);

}  // namespace trig

}  // namespace tsubasami
