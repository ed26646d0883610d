// The sine, cosine and tangent of a reduced argument to within 2^-76, relative: the
// quick path, which calc/trig/trig.h tries first and rounds only when that bound decides the
// rounding (all but about one argument in 250); the fast path (calc/trig/trig_fast.h) takes
// the rest.
//
// Like the fast path it starts from the table anchor nearest |r|, |r| = i/128 + d with
// |d| <= 1/256, and joins the anchor's values to those of d by the angle-sum rules. Only
// the leading terms are kept in 128 bits; the series' tails, below 2^-17 of the result,
// are summed in 64 bits, which is what makes the path quick.
//   QuickSineCosine(r = 0.5)    -> {0.4794255386..., 0.8775825618...} (anchor 64/128, d = 0)
//   QuickSineCosine(r = 2^-9)   -> nothing: below the first anchor's reach
#pragma once

#include <optional>

#include "calc/trig/trig_quadrant.h"

namespace tsubasami::trig {

// The bound, as a power of two, that the result's relative error stays below. The
// derivation is in calc/trig/trig_quick.cpp.
inline constexpr int kQuickPathErrorBits = 76;

// For 2^-8 <= |r| <= pi/4 (a little more is harmless); nothing for a smaller |r|.
std::optional<SineCosine> QuickSineCosine(const soft::WideValue& r, Wanted wanted);

// tan r, or cot r with `cotangent`, carrying the sign of r, for the same r.
std::optional<soft::WideValue> QuickTangent(const soft::WideValue& r, bool cotangent);

}  // namespace tsubasami::trig
