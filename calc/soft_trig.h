// The sine and tangent of a double, correctly rounded to the extended format (barring
// cases too rare to find by search), for the software backend.
//
// The argument is reduced by a multiple of pi/2 with 320 bits of 2/pi, exactly enough
// for every double below 2^53 however close it comes to a multiple of pi/2; the
// reduced argument carries about 125 significant bits into 128-bit Taylor polynomials,
// and the result is rounded once.
//   SoftSin(0.5)        -> 0xF57743A2582F7F44 * 2^-65 (the sine rounded to 64 bits)
//   SoftSin(M_PI)       -> 0x8.d313198a2e03707p-56 (pi's double is not pi)
//   SoftTan(M_PI / 2)   -> about 1.633e16
#pragma once

#include "calc/soft_extended.h"

namespace tsubasami {

// For |x| < 2^53; +-0 gives +-0. Larger arguments are the caller's business.
SoftExtended SoftSin(double x);
SoftExtended SoftTan(double x);

}  // namespace tsubasami
