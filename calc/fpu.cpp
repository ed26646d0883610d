#include "calc/fpu.h"

namespace tsubasami {

void InitFloatingPointUnit() {
  ClearExceptionFlags();
  LoadControlWord(kComputationControlWord);
}

ScopedControlWord::ScopedControlWord(std::uint16_t word)
    : saved_(ReadControlWord()), switched_((saved_ & kModeBits) != (word & kModeBits)) {
  if (switched_) LoadControlWord(word);
}

ScopedControlWord::~ScopedControlWord() {
  // Before the caller's masks could turn a flag into a fault. Clearing is slow next to
  // reading, and most conversions raise no flag at all.
  if ((ReadStatusWord() & kAllExceptionFlags) != 0) ClearExceptionFlags();
  if (switched_) LoadControlWord(saved_);
}

}  // namespace tsubasami
