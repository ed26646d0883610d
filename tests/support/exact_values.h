// Exact views of values, for comparisons that tell every bit apart (-0 from +0 too)
// and for failure messages.
#pragma once

#include <cstdint>
#include <string>

namespace tsubasami::test_support {

// The bit pattern of a double: Bits(-0.0) == 0x8000000000000000.
std::uint64_t Bits(double value);

// The hexadecimal text of an extended value: HexText(1.5L) == "0xcp-3".
std::string HexText(long double value);

}  // namespace tsubasami::test_support
