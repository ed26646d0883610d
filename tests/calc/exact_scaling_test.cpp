/*
 * Compares ScaleIntegerExactly, which scales a 64-bit integer by a power of ten, with a single x87
 * operation on the same inputs. Edge values, dense runs near the ends of the top binade and random
 * integers all pass through one helper that demands identical bits. The last tests cover zero,
 * exponents out of range and the exception flags.
 */
#include "calc/exact_scaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "calc/extended_format.h"
#include "calc/fpu.h"
#include "calc/powers_of_ten.h"
#include "tests/support/exact_values.h"
#include "tests/support/fpu_snapshot.h"

namespace tsubasami {
namespace {

// What the x87 gives: one multiplication or division by the exact power.
long double X87Scale(std::uint64_t a, int x) {
  // Needs x within -27 to 27. 10^27 is 5^27 * 2^27 and 5^27 fits in 63 bits, so the power is exact
  // and the result is rounded only once; 5^28 would need 65 bits.
  const long double power = kSmallPowersOfTen[static_cast<std::size_t>(x < 0 ? -x : x)];
  const long double value = a;  // exact
  return x < 0 ? value / power : value * power;
}

void ExpectSameAsX87(std::uint64_t a, int x) {
  const std::optional<long double> scaled = ScaleIntegerExactly(a, x);
  // A failed assertion leaves only this helper, before the empty optional is read; the caller's
  // loop goes on.
  ASSERT_TRUE(scaled.has_value()) << a << "e" << x;
  const long double reference = X87Scale(a, x);
  const ExtendedFields got = DecomposeExtended(Extended(*scaled));
  const ExtendedFields want = DecomposeExtended(Extended(reference));
  ASSERT_TRUE(got.significand == want.significand && got.biased_exponent == want.biased_exponent && !got.negative)
      << a << "e" << x << ": " << test_support::HexText(*scaled) << " vs " << test_support::HexText(reference);
}

TEST(ScaleIntegerExactly, EdgesOfTheIntegerRange) {
  for (int x = -27; x <= 27; ++x) {
    for (std::uint64_t a : {std::uint64_t{1}, std::uint64_t{5}, std::uint64_t{15}, std::uint64_t{1} << 63,
                            UINT64_MAX, UINT64_MAX - 1, std::uint64_t{7450580596923828125},  // 5^27
                            std::uint64_t{9999999999999999999u}}) {
      ExpectSameAsX87(a, x);
    }
  }
}

// Products that need 65 bits and land exactly halfway between two extended values.
TEST(ScaleIntegerExactly, ExactTiesGoToEven) {
  for (int x = 1; x <= 27; ++x) {
    for (std::uint64_t a = (std::uint64_t{1} << 63) + 1; a < (std::uint64_t{1} << 63) + 64; a += 2)
      ExpectSameAsX87(a, x);
    for (std::uint64_t a = UINT64_MAX; a > UINT64_MAX - 64; a -= 2) ExpectSameAsX87(a, x);
  }
}

TEST(ScaleIntegerExactly, AgreesWithTheX87OnRandomIntegers) {
#ifdef TSUBASAMI_LONG_SWEEPS
  constexpr int kCases = 100'000'000;
#else
  constexpr int kCases = 1'000'000;
#endif
  std::mt19937_64 random(27);
  for (int i = 0; i < kCases; ++i) {
    // The random shift of 0 to 63 spreads the cases over all bit lengths; unshifted, nearly every
    // integer would have 60 bits or more.
    const std::uint64_t a = random() >> (random() % 64);
    // The remainder is 0 to 54, so x covers -27 to 27.
    const int x = static_cast<int>(random() % 55) - 27;
    ExpectSameAsX87(a, x);
  }
}

TEST(ScaleIntegerExactly, ZeroAndOutOfRange) {
  EXPECT_EQ(ScaleIntegerExactly(0, -5), 0.0L);
  EXPECT_FALSE(ScaleIntegerExactly(1, 28).has_value());
  EXPECT_FALSE(ScaleIntegerExactly(1, -28).has_value());
}

TEST(ScaleIntegerExactly, RaisesNoFlag) {
  // Exception flags are sticky, so older ones must go first. Both calls have inexact results,
  // which plain x87 arithmetic would record in the precision flag.
  ClearExceptionFlags();
  ScaleIntegerExactly(123456789, -7);
  ScaleIntegerExactly(UINT64_MAX, 27);
  EXPECT_EQ(test_support::TakeFpuSnapshot().exception_flags, 0);
}

}  // namespace
}  // namespace tsubasami
