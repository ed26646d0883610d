// The single point where an extended value is narrowed to double.
#pragma once

#include <cmath>

#include "calc/extended.h"
#include "calc/fpu.h"

namespace tsubasami {

// Rounds to nearest, ties to even. Throws EOverflow, with the exception flags clear,
// when a finite value rounds to infinity, that is from a magnitude of 2^1024 - 2^970 on. Infinities and NaNs pass
// through unchanged.
//   1.5                    -> 1.5
//   2^1024 - 2^971         -> DBL_MAX (one extended ulp below the tie)
//   2^1024 - 2^970         -> throws EOverflow
// Runs under the computation word whatever the caller's (a caller's rounding mode would
// otherwise decide the narrowing), and gives the caller's word back, also when it throws
// (see ComputationScope in calc/fpu.h).
double RoundToDouble(Extended value);

// Clears the exception flags and throws EOverflow.
[[noreturn]] void ThrowDoubleOverflow();

// The same inside a ComputationScope; inline, as the calculation narrows at every step.
inline double RoundToDouble(const ComputationScope&, Extended value) {
  const double rounded = NarrowToDouble(value);  // one rounding
  if (std::isinf(rounded) && !IsInf(value)) [[unlikely]]
    ThrowDoubleOverflow();
  return rounded;
}

}  // namespace tsubasami
