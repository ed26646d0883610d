/*
 * Gives a double's bit pattern, which tells 0.0 from -0.0, and a long double's hexadecimal text.
 */
#include "tests/support/exact_values.h"

#include <bit>
#include <cstdio>

namespace tsubasami::test_support {

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

std::string HexText(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

}  // namespace tsubasami::test_support
