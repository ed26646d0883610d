// From the sine and cosine of the reduced argument r, with x = k * pi/2 + r, to the sine
// and tangent of x, for the paths of calc/trig/trig.h.
//   quadrant k mod 4:   0         1          2          3
//   sin x           =   sin r     cos r      -sin r     -cos r
//   tan x           =   tan r     -cot r     tan r      -cot r
#pragma once

#include "calc/soft/soft_extended_rounding.h"
#include "calc/wide_arithmetic.h"

namespace tsubasami::trig {

// Which of the two a path must give: a sine needs one of them (which one depends on the
// quadrant), a tangent both.
enum class Wanted { kSine, kCosine, kBoth };

inline Wanted WantedForSine(unsigned quadrant) { return (quadrant & 1U) != 0 ? Wanted::kCosine : Wanted::kSine; }
inline bool WantsSine(Wanted wanted) { return wanted != Wanted::kCosine; }
inline bool WantsCosine(Wanted wanted) { return wanted != Wanted::kSine; }

// sin r carries the sign of r; cos r is positive. What was not wanted is left zero.
struct SineCosine {
  soft::WideValue sine;
  soft::WideValue cosine;
};

inline soft::WideValue Negated(soft::WideValue v, bool negate) {
  v.negative = v.negative != negate;
  return v;
}

// The sine of x, or of -x when `negative` (the reduction saw |x|).
inline soft::WideValue SineInQuadrant(const SineCosine& sc, unsigned quadrant, bool negative) {
  const soft::WideValue value = (quadrant & 1U) != 0 ? sc.cosine : sc.sine;
  return Negated(value, negative != (quadrant >= 2));
}

// The tangent of x from tan r (even quadrants) or cot r (odd ones), either carrying the
// sign of r.
inline soft::WideValue TangentFromTangentOrCotangent(soft::WideValue tan_or_cot, unsigned quadrant,
                                                     bool negative) {
  return Negated(tan_or_cot, negative != ((quadrant & 1U) != 0));
}

inline soft::WideValue TangentInQuadrant(const SineCosine& sc, unsigned quadrant, bool negative) {
  const bool odd = (quadrant & 1U) != 0;
  const soft::WideValue value =
      odd ? Negated(wide::Divide(sc.cosine, sc.sine), true) : wide::Divide(sc.sine, sc.cosine);
  return Negated(value, negative);
}

}  // namespace tsubasami::trig
