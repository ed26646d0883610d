// An integer times a small power of ten, rounded once to extended, in integer arithmetic.
//
// For a < 2^64 and |x| <= 27 the power 10^|x| is exact in extended, so the x87 product
// a * 10^x, or quotient a / 10^-x, is the exact value rounded once to nearest, ties to
// even. This computes that same value from a 192-bit product without the floating-point
// unit, so it raises no flag and needs no clearing afterwards.
//   (15, -4)  -> 0.0015 rounded to extended, as 15 / 10^4 on the x87
//   (3, 27)   -> 3e27 (exact)
//   (0, -5)   -> +0
#pragma once

#include <cstdint>
#include <optional>

#include "calc/extended.h"

namespace tsubasami {

inline constexpr int kMaxExactScale = 27;

// Empty when |x| > 27, or in the rare case (about one in 2^62) where a quotient lies too
// close to a rounding boundary to decide here; the caller then divides on the x87.
std::optional<Extended> ScaleIntegerExactly(std::uint64_t a, int x);

}  // namespace tsubasami
