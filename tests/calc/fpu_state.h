// Helpers for checking what a call leaves behind in the x87 unit.
#pragma once

#include <cstdint>
#include <string>

namespace tsubasami::test_support {

// The control word and the exception flags at one moment.
struct FpuSnapshot {
  std::uint16_t control_word;
  std::uint16_t exception_flags;
};

FpuSnapshot TakeFpuSnapshot();

// The bit pattern of a double, for exact comparisons that also tell -0 from +0.
std::uint64_t Bits(double value);

// 0x1.8p+0-style text of an extended value, for failure messages.
std::string HexText(long double value);

}  // namespace tsubasami::test_support
