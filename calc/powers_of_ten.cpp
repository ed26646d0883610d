/*
 * Holds the power-of-ten tables that decimal scaling multiplies or divides by, and builds single
 * powers for output from a few of their entries. Input scaling splits an exponent into a remainder
 * below 32, a multiple of 32 below 512 and a multiple of 512, one table for each part. The output
 * side instead walks the binary digits of the exponent and multiplies the matching factors
 * together. Each product rounds, so the choice and order of factors are part of the result.
 */
#include "calc/powers_of_ten.h"

#include <cstdlib>

namespace tsubasami {

// Significand with its integer bit, times a power of two: the exact extended value.
// clang-format off
const std::array<Extended, 32> kSmallPowersOfTen = {
    MakeExtended(0x8000000000000000ULL, -63),   // 10^0
    MakeExtended(0xA000000000000000ULL, -60),   // 10^1
    MakeExtended(0xC800000000000000ULL, -57),   // 10^2
    MakeExtended(0xFA00000000000000ULL, -54),   // 10^3
    MakeExtended(0x9C40000000000000ULL, -50),   // 10^4
    MakeExtended(0xC350000000000000ULL, -47),   // 10^5
    MakeExtended(0xF424000000000000ULL, -44),   // 10^6
    MakeExtended(0x9896800000000000ULL, -40),   // 10^7
    MakeExtended(0xBEBC200000000000ULL, -37),   // 10^8
    MakeExtended(0xEE6B280000000000ULL, -34),   // 10^9
    MakeExtended(0x9502F90000000000ULL, -30),   // 10^10
    MakeExtended(0xBA43B74000000000ULL, -27),   // 10^11
    MakeExtended(0xE8D4A51000000000ULL, -24),   // 10^12
    MakeExtended(0x9184E72A00000000ULL, -20),   // 10^13
    MakeExtended(0xB5E620F480000000ULL, -17),   // 10^14
    MakeExtended(0xE35FA931A0000000ULL, -14),   // 10^15
    MakeExtended(0x8E1BC9BF04000000ULL, -10),   // 10^16
    MakeExtended(0xB1A2BC2EC5000000ULL, -7),    // 10^17
    MakeExtended(0xDE0B6B3A76400000ULL, -4),    // 10^18
    MakeExtended(0x8AC7230489E80000ULL, 0),     // 10^19
    MakeExtended(0xAD78EBC5AC620000ULL, 3),     // 10^20
    MakeExtended(0xD8D726B7177A8000ULL, 6),     // 10^21
    MakeExtended(0x878678326EAC9000ULL, 10),    // 10^22
    MakeExtended(0xA968163F0A57B400ULL, 13),    // 10^23
    MakeExtended(0xD3C21BCECCEDA100ULL, 16),    // 10^24
    MakeExtended(0x84595161401484A0ULL, 20),    // 10^25
    MakeExtended(0xA56FA5B99019A5C8ULL, 23),    // 10^26
    MakeExtended(0xCECB8F27F4200F3AULL, 26),    // 10^27
    MakeExtended(0x813F3978F8940984ULL, 30),    // 10^28
    MakeExtended(0xA18F07D736B90BE5ULL, 33),    // 10^29
    MakeExtended(0xC9F2C9CD04674EDFULL, 36),    // 10^30
    MakeExtended(0xFC6F7C4045812296ULL, 39),    // 10^31
};

// There is no entry for 10^0, so index k - 1 holds 10^(32k) and a caller skips this table when k
// is 0. For 10^1000, k is (1000 / 32) % 16 = 15, which picks entry 14, 10^480; 10^8 and 10^512
// supply the rest.
const std::array<Extended, 15> kMiddlePowersOfTen = {
    MakeExtended(0x9DC5ADA82B70B59EULL, 43),    // 10^32
    MakeExtended(0xC2781F49FFCFA6D5ULL, 149),   // 10^64
    MakeExtended(0xEFB3AB16C59B14A3ULL, 255),   // 10^96
    MakeExtended(0x93BA47C980E98CE0ULL, 362),   // 10^128
    MakeExtended(0xB616A12B7FE617AAULL, 468),   // 10^160
    MakeExtended(0xE070F78D3927556BULL, 574),   // 10^192
    MakeExtended(0x8A5296FFE33CC930ULL, 681),   // 10^224
    MakeExtended(0xAA7EEBFB9DF9DE8EULL, 787),   // 10^256
    MakeExtended(0xD226FC195C6A2F8CULL, 893),   // 10^288
    MakeExtended(0x81842F29F2CCE376ULL, 1000),  // 10^320
    MakeExtended(0x9FA42700DB900AD2ULL, 1106),  // 10^352
    MakeExtended(0xC4C5E310AEF8AA17ULL, 1212),  // 10^384
    MakeExtended(0xF28A9C07E9B09C59ULL, 1318),  // 10^416
    MakeExtended(0x957A4AE1EBF7F3D4ULL, 1425),  // 10^448
    MakeExtended(0xB83ED8DC0795A262ULL, 1531),  // 10^480
};

// Nine entries reach exponent 5119 (5119 / 512 = 9, entry 8). Input scaling returns zero from 5120
// on, before it would index past the end.
const std::array<Extended, 9> kLargePowersOfTen = {
    MakeExtended(0xE319A0AEA60E91C7ULL, 1637),  // 10^512
    MakeExtended(0xC976758681750C17ULL, 3338),  // 10^1024
    MakeExtended(0xB2B8353B3993A7E4ULL, 5039),  // 10^1536
    MakeExtended(0x9E8B3B5DC53D5DE5ULL, 6740),  // 10^2048
    MakeExtended(0x8CA554C020A1F0A6ULL, 8441),  // 10^2560
    MakeExtended(0xF9895D25D88B5A8BULL, 10141), // 10^3072
    MakeExtended(0xDD5DC8A2BF27F3F8ULL, 11842), // 10^3584
    MakeExtended(0xC46052028A20979BULL, 13543), // 10^4096
    MakeExtended(0xAE3511626ED559F0ULL, 15244), // 10^4608
};
// clang-format on

namespace {

// The factors 10^(8 * 2^b), b = 0 .. 9; each one is an entry of the input tables.
const std::array<Extended, 10>& OutputFactors() {
  // Index b must hold 10^(8 * 2^b), because the caller uses the bit number as the index. For b = 4
  // that is 10^128, found at middle index 3 since 128 = 32 * 4.
  static const std::array<Extended, 10> factors = {
      kSmallPowersOfTen[8],   // 10^8
      kSmallPowersOfTen[16],  // 10^16
      kMiddlePowersOfTen[0],  // 10^32
      kMiddlePowersOfTen[1],  // 10^64
      kMiddlePowersOfTen[3],  // 10^128
      kMiddlePowersOfTen[7],  // 10^256
      kLargePowersOfTen[0],   // 10^512
      kLargePowersOfTen[1],   // 10^1024
      kLargePowersOfTen[3],   // 10^2048
      kLargePowersOfTen[7],   // 10^4096
  };
  return factors;
}

// For m = 300 the start is 10^4 and octets is 37, binary 100101, so bits 0, 2 and 5 multiply in
// 10^8, 10^32 and 10^256: 4 + 8 + 32 + 256 = 300.
Extended PositivePowerOfTen(unsigned m) {
  Extended power = kSmallPowersOfTen[m % 8];
  unsigned octets = m / 8;
  // The bit limit keeps the index inside the ten factors. For m up to 4932 octets is at most 616,
  // which fits in ten bits, so no set bit is dropped.
  for (unsigned bit = 0; octets != 0 && bit < 10; ++bit, octets >>= 1) {
    if (octets & 1U) power *= OutputFactors()[bit];
  }
  return power;
}

}  // namespace

Extended OutputPowerOfTen(int m) {
  const auto magnitude = static_cast<unsigned>(std::abs(m));
  const Extended power = PositivePowerOfTen(magnitude);
  // The reciprocal is taken once, of the finished power, so it carries that power's rounding as
  // well as its own.
  return m < 0 ? Extended(1.0) / power : power;
}

}  // namespace tsubasami
