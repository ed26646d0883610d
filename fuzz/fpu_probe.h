// The x87 state around a call under test, and the callers' control words to try.
#pragma once

#include <array>
#include <cstdint>

#include "calc/fpu.h"
#include "tests/support/fpu_snapshot.h"

namespace tsubasami::fuzz {

using test_support::DescribeFpuSnapshot;
using test_support::FpuSnapshot;
using test_support::TakeFpuSnapshot;

// The flags that mean a fault the calculation must never let happen.
inline constexpr std::uint16_t kFaultFlags = kFlagInvalid | kFlagZeroDivide | kFlagOverflow;

// Control words a caller might have in force: the program's own, round toward zero,
// 53-bit precision, invalid/zero-divide/overflow unmasked, round down, round up,
// 24-bit precision.
inline constexpr std::array<std::uint16_t, 7> kCallerControlWords = {0x037F, 0x0F7F, 0x027F, 0x0372,
                                                                     0x077F, 0x0B7F, 0x007F};

// Installs `word` with no flag pending, so that an unmasked exception cannot fire on
// an old flag.
inline void EnterControlWord(std::uint16_t word) {
  ClearExceptionFlags();
  LoadControlWord(word);
}

// Back to the program's own word, flags cleared first (they may be unmasked now).
inline void LeaveToComputationWord() {
  ClearExceptionFlags();
  LoadControlWord(kComputationControlWord);
}

}  // namespace tsubasami::fuzz
