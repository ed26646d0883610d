// The single point where an extended value is narrowed to double.
#pragma once

#include "calc/extended.h"

namespace tsubasami {

// Rounds to nearest, ties to even. Throws EOverflow, with the floating-point unit
// re-initialised, when a finite value rounds to infinity, that is from a magnitude of
// 2^1024 - 2^970 on. Infinities and NaNs pass through unchanged.
//   1.5                    -> 1.5
//   2^1024 - 2^971         -> DBL_MAX (one extended ulp below the tie)
//   2^1024 - 2^970         -> throws EOverflow
double RoundToDouble(Extended value);

}  // namespace tsubasami
