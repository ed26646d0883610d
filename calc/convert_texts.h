// The six box texts to the values the calculation computes with, in box order, and which
// box failed and why. The calculation, the measurement check, the tool's notes and the
// page all convert through here, so they see the same values and the same failure.
//   "300" " 4e2 " "30" "20" "40" "35" -> converted: {300, 400, 0.5235…, 0.3490…, 0.6981…, 0.6108…}
//   "100" "100" "45度" "x" ...        -> box 2 (θ1), not a number (the first failure stops the rest)
//   "  " in L1                         -> box 0, empty
//   "1e400" in any box                 -> that box, out of range (beyond the double range)
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "calc/altitude.h"
#include "calc/fpu.h"

namespace tsubasami {

// The texts of the six boxes, in the order they are read and converted.
struct TCalcTexts {
  std::string_view L1;
  std::string_view L2;
  std::string_view T1;  // theta1, degrees
  std::string_view T2;  // theta2, degrees
  std::string_view P1;  // phi1, degrees
  std::string_view P2;  // phi2, degrees
};

inline constexpr std::size_t kBoxCount = 6;

// L1, L2, θ1, θ2, φ1, φ2.
inline std::array<std::string_view, kBoxCount> InBoxOrder(const TCalcTexts& t) {
  return {t.L1, t.L2, t.T1, t.T2, t.P1, t.P2};
}

enum class TextProblem {
  kNone,
  kEmpty,       // nothing but spaces
  kNotANumber,  // outside the number grammar, or beyond the extended range
  kOutOfRange,  // a number whose value in double (a length, or an angle in radians) overflows
};

struct TextConversion {
  TAltitudeInput values{};      // lengths in metres, angles in radians; whole when converted
  std::size_t box = kBoxCount;  // the first box that failed, in box order; kBoxCount if none
  TextProblem problem = TextProblem::kNone;

  bool Converted() const { return problem == TextProblem::kNone; }
};

// Inside the caller's ComputationScope.
TextConversion ConvertTexts(const ComputationScope& scope, const TCalcTexts& texts);

// Under the computation word whatever the caller's, which it gives back (flags clear).
TextConversion ConvertTexts(const TCalcTexts& texts);

}  // namespace tsubasami
