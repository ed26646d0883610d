#include "calc/round_to_double.h"

#include <cmath>

#include "calc/exceptions.h"
#include "calc/fpu.h"

namespace tsubasami {

double RoundToDouble(Extended value) {
  const double rounded = NarrowToDouble(value);  // one rounding
  if (std::isinf(rounded) && !IsInf(value)) {
    InitFloatingPointUnit();
    throw EOverflow();
  }
  return rounded;
}

}  // namespace tsubasami
