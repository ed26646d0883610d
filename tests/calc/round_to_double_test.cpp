/*
 * Checks how RoundToDouble narrows an extended value: to nearest with ties to even, with EOverflow
 * once the rounded result would leave the range of double, and with infinities and NaN passed on.
 * The last test pins the message texts of the exception types.
 */
#include "calc/round_to_double.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "calc/exceptions.h"
#include "calc/extended_format.h"
#include "tests/support/exact_values.h"
#include "tests/support/fpu_snapshot.h"

namespace tsubasami {
namespace {

using test_support::Bits;

// Comparing bits keeps -0.0 apart from 0.0. 1 + 2^-53 lies midway between 1 and 1 + 2^-52 and goes
// to the even 1. DBL_MAX is 2^1024 - 2^971, so its upper tie is 2^1024 - 2^970, and one extended
// unit (2^960) less still rounds down to DBL_MAX.
TEST(RoundToDouble, RoundsToNearestEven) {
  // clang-format off
  const struct {
    const char* name;
    long double value;
    double expected;
  } cases[] = {
      {"exact",                      1.5L,                         1.5},
      {"tie below goes to even",     1.0L + 0x1p-53L,              1.0},
      {"tie above goes to even",     1.0L + 0x3p-53L,              1.0 + 0x1p-51},
      {"one ulp below the tie",      0x1p1024L - 0x1p971L,         DBL_MAX},
      {"just below the tie",         0x1p1024L - 0x1p970L - 0x1p960L, DBL_MAX},
      {"negative side",              -(0x1p1024L - 0x1p971L),      -DBL_MAX},
      {"underflow to subnormal",     0x1p-1074L,                   0x1p-1074},
      {"underflow to zero",          0x1p-1080L,                   0.0},
      {"negative zero",              -0.0L,                        -0.0},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Bits(RoundToDouble(Extended(c.value))), Bits(c.expected)) << c.name;
}

// The tie itself already overflows, because its even neighbour is 2^1024, which double cannot
// hold.
TEST(RoundToDouble, OverflowFromTheTieOnRaisesEOverflow) {
  for (long double value : {static_cast<long double>(kDoubleOverflowThreshold),
                            -static_cast<long double>(kDoubleOverflowThreshold), 0x1p1024L, 1e4000L, -1e4932L}) {
    EXPECT_THROW(RoundToDouble(Extended(value)), EOverflow) << test_support::HexText(value);
    EXPECT_EQ(test_support::TakeFpuSnapshot().exception_flags, 0) << "the unit is re-initialised";
  }
}

// An infinite input is no overflow and must not throw.
TEST(RoundToDouble, SpecialsPassThrough) {
  EXPECT_EQ(RoundToDouble(Extended(INFINITY)), INFINITY);
  EXPECT_EQ(RoundToDouble(Extended(-INFINITY)), -INFINITY);
  EXPECT_TRUE(std::isnan(RoundToDouble(Extended(NAN))));
}

TEST(OverflowMessage, IsTheFaultsText) {
  EXPECT_EQ(EOverflow().Message(), "浮動小数点数のオーバーフロー");
  EXPECT_EQ(EZeroDivide().Message(), "0 による浮動小数点数除算");
  EXPECT_EQ(EInvalidOp().Message(), "不正な浮動小数点数演算命令");
  EXPECT_EQ(EUnderflow().Message(), "浮動小数点数のアンダーフロー");
}

}  // namespace
}  // namespace tsubasami
