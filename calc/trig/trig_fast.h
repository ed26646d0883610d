// The sine and cosine of a reduced argument to within 2^-115, relative: the fast path of
// the sine and tangent (calc/trig/trig.h), which rounds its result only when that bound
// decides the rounding.
//
// |r| = i/128 + d with |d| <= 1/256; sin, cos and tan of i/128 come from a table
// (calc/trig/trig_table.h), those of d from six or seven terms of each Taylor series, and the
// two are joined by the angle-sum rules.
//   FastSineCosine(r = 0.5)  -> {0.4794255386..., 0.8775825618...}  (anchor 64/128, d = 0)
//   FastSineCosine(r = 1e-9) -> {1e-9 * (1 - 1e-18/6), 1 - 5e-19}    (no anchor: r alone)
#pragma once

#include "calc/trig/trig_quadrant.h"

namespace tsubasami::trig {

// The bound, as a power of two, that the result's relative error stays below, r's own
// error (at most 2^-125, relative) included. The derivation is in calc/trig/trig_fast.cpp.
inline constexpr int kFastPathErrorBits = 115;

// For |r| <= pi/4 (a little more is harmless).
SineCosine FastSineCosine(const soft::WideValue& r, Wanted wanted);

// tan r, or cot r with `cotangent`, carrying the sign of r; from tan(i/128) and seven
// terms of the series of tan d: one quotient, no sine or cosine.
soft::WideValue FastTangent(const soft::WideValue& r, bool cotangent);

}  // namespace tsubasami::trig
