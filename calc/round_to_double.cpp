#include "calc/round_to_double.h"

#include "calc/exceptions.h"

namespace tsubasami {

void ThrowDoubleOverflow() {
  // The overflow flag goes with the exception; the word in force is the scope's to give
  // back. The software format raised nothing in the unit.
  if (!TSUBASAMI_SOFT_EXTENDED) ClearExceptionFlags();
  throw EOverflow();
}

double RoundToDouble(Extended value) {
  const ComputationScope scope;
  return RoundToDouble(scope, FencedValue(value));
}

}  // namespace tsubasami
