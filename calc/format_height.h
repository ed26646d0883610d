// A double to the answer text with one decimal, the fixed-notation "%.1f" layout.
//
// Below 10^18 the text is the exact binary value rounded to one decimal, ties to even;
// from there at most 19 or 20 significant digits are produced and the rest are zeros;
// from 10^40 on the layout is d.ddd...e+NN with 40 significant places. The decimal
// point is always ".", whatever the locale. The digits are the same whatever control
// word the caller runs under (see ComputationScope in calc/fpu.h).
//   0.25 -> "0.2"     9.95 -> "9.9"     99.95 -> "100.0"     -0.01 -> "-0.0"
//   1e40 -> "1.000000000000000030400000000000000000000e+40"
//   +inf -> "+INF"    NaN  -> "+NAN" (or "-NAN" with the sign bit set)
#pragma once

#include <cstddef>
#include <string>

#include "calc/fpu.h"

namespace tsubasami {

// The longest text FormatHeight can produce ("-" + 41 digits and "." + "e+NNNN").
inline constexpr std::size_t kMaxHeightTextLength = 64;

std::string FormatHeight(double height);
std::string FormatHeight(const ComputationScope& scope, double height);

// Writes the same text into `out` (no terminating NUL) and returns its length.
std::size_t FormatHeightTo(double height, char (&out)[kMaxHeightTextLength]);
std::size_t FormatHeightTo(const ComputationScope& scope, double height, char (&out)[kMaxHeightTextLength]);

}  // namespace tsubasami
