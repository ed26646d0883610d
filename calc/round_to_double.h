// The single point where an extended value is narrowed to double.
#pragma once

namespace tsubasami {

// Rounds to nearest, ties to even. Throws EOverflow, with the floating-point unit
// re-initialised, when a finite value rounds to infinity, that is from a magnitude of
// 2^1024 - 2^970 on. Infinities and NaNs pass through unchanged.
//   1.5L                   -> 1.5
//   0x1p1024L - 0x1p971L   -> DBL_MAX (one extended ulp below the tie)
//   0x1p1024L - 0x1p970L   -> throws EOverflow
double RoundToDouble(long double value);

}  // namespace tsubasami
