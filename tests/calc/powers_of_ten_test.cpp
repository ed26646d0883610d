#include "calc/powers_of_ten.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/exact_values.h"

namespace tsubasami {
namespace {

using test_support::HexText;

// glibc's strtold rounds correctly to the extended format, so it names the nearest value.
// (Where long double is IEEE quad, its value rounded to extended serves the same way.)
Extended NearestPowerOfTen(int exponent) {
  const std::string text = "1e" + std::to_string(exponent);
  return Extended(std::strtold(text.c_str(), nullptr));
}

void ExpectNearest(Extended entry, int exponent) {
  EXPECT_EQ(entry, NearestPowerOfTen(exponent)) << "10^" << exponent << ": " << HexText(entry);
}

TEST(PowersOfTen, EveryInputTableEntryIsTheNearestValue) {
  for (int i = 0; i < 32; ++i) ExpectNearest(kSmallPowersOfTen[static_cast<std::size_t>(i)], i);
  for (int k = 1; k <= 15; ++k) ExpectNearest(kMiddlePowersOfTen[static_cast<std::size_t>(k - 1)], 32 * k);
  for (int k = 1; k <= 9; ++k) ExpectNearest(kLargePowersOfTen[static_cast<std::size_t>(k - 1)], 512 * k);
}

TEST(PowersOfTen, PowersUpTo10To27AreExact) {
  long double exact = 1.0L;
  for (int i = 0; i <= 27; ++i, exact *= 10.0L) {
    EXPECT_EQ(kSmallPowersOfTen[static_cast<std::size_t>(i)], exact) << i;
    EXPECT_EQ(OutputPowerOfTen(i), exact) << i;
  }
}

TEST(PowersOfTen, OutputFactorsAreNearestAndTheirProductsClose) {
  for (int b = 0; b < 10; ++b) ExpectNearest(OutputPowerOfTen(8 << b), 8 << b);
  for (int m : {-4932, -400, -1, 29, 300, 4095, 4932}) {
    const Extended reference = NearestPowerOfTen(m);
    EXPECT_NEAR(static_cast<double>(OutputPowerOfTen(m) / reference), 1.0, 1e-17) << m;
  }
  EXPECT_EQ(OutputPowerOfTen(-1), Extended(1.0) / Extended(10.0));
}

}  // namespace
}  // namespace tsubasami
