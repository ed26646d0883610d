/*
 * Reads the x87 control word, masks the status word down to its exception flags, and formats the
 * pair in a buffer that even four-digit flags cannot fill.
 */
#include "tests/support/fpu_snapshot.h"

#include <cstdio>

#include "calc/fpu.h"

namespace tsubasami::test_support {

FpuSnapshot TakeFpuSnapshot() {
  return {ReadControlWord(), static_cast<std::uint16_t>(ReadStatusWord() & kAllExceptionFlags)};
}

std::string DescribeFpuSnapshot(const FpuSnapshot& snapshot) {
  char text[64];
  std::snprintf(text, sizeof text, "control word %04X, flags %02X", snapshot.control_word,
                snapshot.exception_flags);
  return text;
}

}  // namespace tsubasami::test_support
