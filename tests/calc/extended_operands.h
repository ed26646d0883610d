// Random extended operands that dwell on the hard places of the format: ties at the
// 64th and the 53rd bit, subnormals and the normal boundary, the double overflow
// threshold, huge and tiny exponents, near-equal pairs that cancel, and the special
// encodings (zeros, infinities, quiet and signalling NaNs, unsupported patterns).
#pragma once

#include <cstdint>
#include <random>
#include <utility>

#include "calc/soft/soft_extended.h"

namespace tsubasami::test_support {

class ExtendedOperands {
 public:
  explicit ExtendedOperands(std::uint64_t seed) : random_(seed) {}

  SoftExtended Next();
  // A pair whose second member is often close to the first in exponent and bits.
  std::pair<SoftExtended, SoftExtended> NextPair();
  // A value around the places where rounding to double is delicate.
  SoftExtended NextForDouble();

 private:
  std::uint64_t Bits() { return random_(); }
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  std::uint64_t Significand();
  int BiasedExponent();
  SoftExtended Special();

  std::mt19937_64 random_;
};

}  // namespace tsubasami::test_support
