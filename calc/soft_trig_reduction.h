// x = k * pi/2 + r with |r| <= pi/4, for the software sine and tangent.
#pragma once

#include "calc/soft_extended_rounding.h"

namespace tsubasami::soft {

struct ReducedArgument {
  unsigned quadrant;  // k mod 4
  WideValue r;        // about 125 significant bits, however small r is
};

// For 0 < x < 2^53.
ReducedArgument ReduceByHalfPi(double x);

}  // namespace tsubasami::soft
