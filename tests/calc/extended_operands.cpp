#include "extended_operands.h"

namespace tsubasami::test_support {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

}  // namespace

// Full random bits, a few leading bits only (products and sums that end on ties),
// runs of ones (carries), and a lone integer bit.
std::uint64_t ExtendedOperands::Significand() {
  switch (Below(6)) {
    case 0:
    case 1: return Bits() | kIntegerBit;
    case 2: {
      const int width = 1 + static_cast<int>(Below(63));
      return (Bits() | kIntegerBit) & ~((std::uint64_t{1} << (64 - width)) - 1);
    }
    case 3: return ~std::uint64_t{0} << Below(64);
    case 4: return kIntegerBit | (Bits() & 0x7FF) | ((Bits() & 1U) << 11);  // the double's tie bits
    default: return kIntegerBit;
  }
}

// Around one (most arithmetic), the double range's edges, the subnormal boundary and
// the top of the format.
int ExtendedOperands::BiasedExponent() {
  const int bias = 16383;
  switch (Below(8)) {
    case 0: return 1 + static_cast<int>(Below(70));
    case 1: return 0x7FFE - static_cast<int>(Below(70));
    case 2: return bias + 1024 - static_cast<int>(Below(4));
    case 3: return bias - 1022 - static_cast<int>(Below(60));
    case 4: return 1 + static_cast<int>(Below(0x7FFE));
    default: return bias - 40 + static_cast<int>(Below(80));
  }
}

SoftExtended ExtendedOperands::Special() {
  const bool negative = (Bits() & 1U) != 0;
  switch (Below(7)) {
    case 0: return SoftExtended::FromFields(negative, 0, 0);
    case 1: return SoftExtended::FromFields(negative, 0x7FFF, kIntegerBit);
    case 2:
      return SoftExtended::FromFields(negative, 0x7FFF,
                                      kIntegerBit | (std::uint64_t{1} << 62) | (Bits() >> (2 + Below(62))));
    case 3:
      return SoftExtended::FromFields(negative, 0x7FFF,
                                      kIntegerBit | (Bits() >> (2 + Below(62))) | 1U);  // signalling
    case 4: return SoftExtended::FromFields(negative, 0, Bits() >> (1 + Below(63)));    // subnormal
    case 5: return SoftExtended::FromFields(negative, 0, Bits() | kIntegerBit);         // pseudo-denormal
    default:
      return SoftExtended::FromFields(negative, 1 + static_cast<int>(Below(0x7FFF)), Bits() >> 1);  // unsupported
  }
}

SoftExtended ExtendedOperands::Next() {
  if (Below(16) == 0) return Special();
  return SoftExtended::FromFields((Bits() & 1U) != 0, BiasedExponent(), Significand());
}

std::pair<SoftExtended, SoftExtended> ExtendedOperands::NextPair() {
  const SoftExtended a = Next();
  if (Below(4) == 0) {  // a second operand just below a's last bit: ties decided by far bits
    const int exponent = a.BiasedExponent() - 62 - static_cast<int>(Below(8));
    const std::uint64_t sparse = kIntegerBit | (std::uint64_t{1} << Below(63)) | (Below(2) == 0 ? 1U : 0U);
    if (exponent >= 1) return {a, SoftExtended::FromFields((Bits() & 1U) != 0, exponent, sparse)};
  }
  if (Below(3) == 0) return {a, Next()};
  const int distance = static_cast<int>(Below(4) == 0 ? Below(70) : Below(3));
  const int exponent = a.BiasedExponent() + ((Bits() & 1U) != 0 ? distance : -distance);
  if (exponent < 1 || exponent > 0x7FFE) return {a, Next()};
  const std::uint64_t shift = 1 + Below(64);  // keeps 63 down to 0 random bits
  std::uint64_t significand = a.Significand() ^ (shift < 64 ? Bits() >> shift : 0);
  significand |= a.Significand() & kIntegerBit;
  return {a, SoftExtended::FromFields((Bits() & 1U) != 0, exponent, significand)};
}

SoftExtended ExtendedOperands::NextForDouble() {
  const bool negative = (Bits() & 1U) != 0;
  const int bias = 16383;
  switch (Below(5)) {
    case 0:
      return SoftExtended::FromFields(negative, bias + 1023, ~std::uint64_t{0} << Below(12));  // the threshold
    case 1: return SoftExtended::FromFields(negative, bias - 1022 - static_cast<int>(Below(56)), Significand());
    case 2: return SoftExtended::FromFields(negative, bias - 1075 + static_cast<int>(Below(4)), Significand());
    default: return Next();
  }
}

}  // namespace tsubasami::test_support
