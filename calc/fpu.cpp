/*
 * Resets the x87 unit unconditionally, without saving the previous word.
 */
#include "calc/fpu.h"

namespace tsubasami {

void InitFloatingPointUnit() {
  // Must come first: fldcw faults on a pending unmasked exception.
  ClearExceptionFlags();
  LoadControlWord(kComputationControlWord);
}

}  // namespace tsubasami
