/*
 * Captures the x87 control word with the masked exception flags, and renders values as raw bits or
 * hexadecimal text, where no digit is lost.
 */
#include "fpu_state.h"

#include <bit>
#include <cstdio>

#include "calc/fpu.h"

namespace tsubasami::test_support {

FpuSnapshot TakeFpuSnapshot() {
  return {ReadControlWord(), static_cast<std::uint16_t>(ReadStatusWord() & kAllExceptionFlags)};
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

std::string HexText(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

}  // namespace tsubasami::test_support
