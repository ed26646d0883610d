// The single-baseline method: two elevation-only stations at the ends of one straight
// baseline of length L, the launch pad in its middle. Each station sees the rocket at
// elevation φᵢ above a point it takes to be L/2 away, so its height is
//   hᵢ = (L/2)·tan φᵢ + eᵢ          (eᵢ the station's eye height, where the session sets one)
// and the flight's height is the mean h = (h1 + h2) / 2.
//
// Fixed to the last bit on every backend, like the calculator's formula
// (calc/altitude.cpp): the same extended format, the same correctly rounded tangent,
// and roundings at these points and no others (every Extended operation rounds to the
// 64-bit significand, to nearest, ties to even; RoundToDouble narrows and raises
// EOverflow beyond the double range):
//   1. L, eᵢ: the typed text in the extended format, rounded to double once (a length,
//      as the calculator rounds L1 and L2); φᵢ: to radians by DegreesToRadians.
//   2. tᵢ = MathTan(φᵢ): the tangent of the double, correctly rounded to extended.
//   3. pᵢ = (L × 0.5) × tᵢ in extended: L × 0.5 is exact, the product rounds once.
//   4. with an eye height, sᵢ = pᵢ + eᵢ in extended (one rounding); without, sᵢ = pᵢ.
//   5. hᵢ = RoundToDouble(sᵢ): each station's height is a double.
//   6. h = RoundToDouble((h1 + h2) × 0.5): the sum of the two doubles in extended (one
//      rounding), halved exactly, narrowed once.
//   7. The height's text is FormatHeight(h), one decimal as the calculator's answer.
// Examples (L, φ1, φ2, eye heights → h1, h2, h):
//   200, 45°, 45°, none      -> 100.0, 100.0, "100.0" (tan of π/4's double is 1 − 6.1e-17)
//   200, 30°, 45°, none      -> 57.735…, 100.0, "78.9"
//   200, 30°, 30°, 1.5, 1.5  -> 59.235…, 59.235…, "59.2"
//   100, 60°, 50°, none      -> 86.602…, 59.587…, "73.1"
#pragma once

#include <array>
#include <optional>

#include "calc/fpu.h"
#include "session/session.h"

namespace tsubasami::session {

struct BaselineReadings {
  double baseline = 0.0;                                          // L, metres
  std::array<double, kStationCount> elevation{};                  // φ, radians
  std::array<std::optional<double>, kStationCount> eye_height{};  // metres, or none
};

struct BaselineHeights {
  std::array<double, kStationCount> station{};  // hᵢ, metres
  double mean = 0.0;                            // h, metres
};

// One station's height (points 2 to 5). Throws EOverflow beyond the double range.
double BaselineStationHeight(const ComputationScope& scope, double baseline, double elevation,
                             std::optional<double> eye_height);

// Both stations and their mean (points 2 to 6). Throws EOverflow beyond the double range.
BaselineHeights BaselineHeightsOf(const ComputationScope& scope, const BaselineReadings& readings);

}  // namespace tsubasami::session
