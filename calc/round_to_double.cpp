#include "calc/round_to_double.h"

#include <cmath>

#include "calc/exceptions.h"
#include "calc/fpu.h"

namespace tsubasami {

double RoundToDouble(long double value) {
  const double rounded = static_cast<double>(value);  // x87 store: one rounding
  if (std::isinf(rounded) && !std::isinf(value)) {
    InitFloatingPointUnit();
    throw EOverflow();
  }
  return rounded;
}

}  // namespace tsubasami
