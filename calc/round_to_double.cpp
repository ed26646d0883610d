#include "calc/round_to_double.h"

#include "calc/exceptions.h"

namespace tsubasami {

void ThrowDoubleOverflow() {
  InitFloatingPointUnit();
  throw EOverflow();
}

double RoundToDouble(Extended value) {
  const ComputationScope scope;
  return RoundToDouble(scope, FencedValue(value));
}

}  // namespace tsubasami
