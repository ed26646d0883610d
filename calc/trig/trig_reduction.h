// x = k * pi/2 + r with |r| <= pi/4, for the sine and tangent of calc/trig/trig.h.
//
// x times 2/pi to 320 bits, exactly enough for every double below 2^53 however close it
// comes to a multiple of pi/2; r is then within 2^-125 of its true value, relative.
//   ReduceByHalfPi(0.5)   -> {0, 0.5}              (below pi/4: r is x itself)
//   ReduceByHalfPi(2.0)   -> {1, 2 - pi/2}
//   ReduceByHalfPi(M_PI)  -> {2, 1.2246467991473532e-16}  (the double pi is not pi)
#pragma once

#include "calc/soft/soft_extended_rounding.h"

namespace tsubasami::trig {

struct ReducedArgument {
  unsigned quadrant;  // k mod 4
  soft::WideValue r;  // about 125 significant bits, however small r is
};

// For 0 < x < 2^53.
ReducedArgument ReduceByHalfPi(double x);

}  // namespace tsubasami::trig
