// The sine and cosine of a reduced argument to about 125 bits: the accurate path of the
// sine and tangent (calc/trig/trig.h), taken when the fast path (calc/trig/trig_fast.h) cannot
// tell which way the result rounds.
//
// 17 terms of each Taylor series in 128-bit fixed point: with |r| <= pi/4 the first term
// left out is below 2^-134, and the truncations keep each result within about 2^-124 of
// its true value, relative.
//   AccurateSineCosine(r = 0.5)  -> {sin 0.5, cos 0.5} = {0.4794255386..., 0.8775825618...}
//   AccurateSineCosine(r = -0.5) -> {-0.4794255386..., 0.8775825618...}
#pragma once

#include "calc/trig/trig_quadrant.h"

namespace tsubasami::trig {

// For |r| <= pi/4 (a little more is harmless).
SineCosine AccurateSineCosine(const soft::WideValue& r);

}  // namespace tsubasami::trig
