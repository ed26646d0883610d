// Powers of ten in the extended format, each the extended value nearest to its power
// (ties to even). 10^0 to 10^27 are exact; the test suite proves every entry nearest.
#pragma once

#include <array>

#include "calc/extended.h"

namespace tsubasami {

// Input scaling: small[i] = 10^i, middle[k-1] = 10^(32k), large[k-1] = 10^(512k).
extern const std::array<Extended, 32> kSmallPowersOfTen;
extern const std::array<Extended, 15> kMiddlePowersOfTen;
extern const std::array<Extended, 9> kLargePowersOfTen;

// 10^m for |m| <= 4932, built for the output side: 10^(m mod 8), multiplied for each set
// bit b of m div 8 (b = 0 upwards) by 10^(8 * 2^b), rounding after each product; for
// negative m, 1 divided by 10^|m|, rounded.
//   OutputPowerOfTen(3)  -> 1000 (exact)
//   OutputPowerOfTen(-1) -> 0.1 rounded to extended
Extended OutputPowerOfTen(int m);

}  // namespace tsubasami
