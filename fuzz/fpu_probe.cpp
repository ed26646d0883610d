/*
 * Formats a control word and flags as zero-padded hex, such as "control word 037F, flags 00".
 */
#include "fuzz/fpu_probe.h"

#include <cstdio>

namespace tsubasami::fuzz {

std::string DescribeFpuState(const FpuState& state) {
  char text[64];
  std::snprintf(text, sizeof text, "control word %04X, flags %02X", state.control_word, state.flags);
  return text;
}

}  // namespace tsubasami::fuzz
