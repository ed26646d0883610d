// What a call leaves behind in the x87 unit: its control word and exception flags.
#pragma once

#include <cstdint>
#include <string>

namespace tsubasami::test_support {

// The control word and the six exception flags of the status word at one moment.
struct FpuSnapshot {
  std::uint16_t control_word;
  std::uint16_t exception_flags;
};

FpuSnapshot TakeFpuSnapshot();

// "control word 037F, flags 00", for failure messages.
std::string DescribeFpuSnapshot(const FpuSnapshot& snapshot);

}  // namespace tsubasami::test_support
