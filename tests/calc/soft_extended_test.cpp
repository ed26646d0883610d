// The software extended format against the x87 unit, bit for bit, on random and edge
// operands, and on fixed rows that hold on every machine.
#include "calc/soft/soft_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "extended_operands.h"

namespace tsubasami {
namespace {

// Checks a software version of the x87 80-bit format in two ways. Tables of fixed operands with
// known result fields run on every machine, while x86 builds also sweep pseudo-random operands and
// compare each result with the hardware's. Results are compared as raw sign, exponent and
// significand bits, or as a double's bits where the sign of a zero or a NaN matters, because
// floating-point equality hides both. The sweeps use fixed seeds, so a failure repeats on the next
// run. The 128-bit integer helpers are tested separately, portable version against the default
// one.
std::string FieldsText(SoftExtended x) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X %016" PRIX64, x.SignAndExponent(), x.Significand());
  return text;
}

// The expected result is held as raw fields: bit 15 of sign_exponent is the sign and the low 15
// bits are the biased exponent, so 0xFFFF is a negative value with the highest exponent. The
// significand includes the explicit integer bit, bit 63.
struct Row {
  const char* name;
  SoftExtended value;
  std::uint16_t sign_exponent;
  std::uint64_t significand;
};

// Compares the printed fields, not the values: with == a NaN would never match itself and -0 would
// match +0. The text also makes a failure readable.
void ExpectRows(std::initializer_list<Row> rows) {
  for (const Row& r : rows) {
    EXPECT_EQ(FieldsText(r.value), FieldsText(SoftExtended::FromFields((r.sign_exponent & 0x8000U) != 0,
                                                                       r.sign_exponent & 0x7FFF, r.significand)))
        << r.name;
  }
}

const SoftExtended kOne(1.0), kTwo(2.0), kThree(3.0);
// Exponent field 0 has the same scale as field 1, so this is 2^-16382 * 2^-63 = 2^-16445.
const SoftExtended kLeastSubnormal = SoftExtended::FromFields(false, 0, 1);
const SoftExtended kLeastNormal = SoftExtended::FromFields(false, 1, std::uint64_t{1} << 63);
const SoftExtended kMax = SoftExtended::FromFields(false, 0x7FFE, ~std::uint64_t{0});
const SoftExtended kInf = SoftExtended::FromFields(false, 0x7FFF, std::uint64_t{1} << 63);

// Next to 1 one ulp is 2^-63, so adding 2^-64 is exactly half an ulp and the even significand
// wins. The far-bit rows add or subtract 2^-64 + 2^-127: that last bit lies far below the 64 kept,
// yet it must still turn the tie. Without it 1 + x would stay 1 and 2 - x would go back to 2.
TEST(SoftExtended, RoundsEachOperationToNearestEven) {
  // clang-format off
  ExpectRows({
      {"1/3 rounds up",                    kOne / kThree,                                0x3FFD, 0xAAAAAAAAAAAAAAABULL},
      {"2/3 rounds up",                    kTwo / kThree,                                0x3FFE, 0xAAAAAAAAAAAAAAABULL},
      {"1 + 2^-64 is a tie to even",       kOne + SoftExtended::FromParts(1, -64),       0x3FFF, 0x8000000000000000ULL},
      {"1 + 3*2^-64 is a tie, goes up",    kOne + SoftExtended::FromParts(3, -64),       0x3FFF, 0x8000000000000002ULL},
      {"carry into a new binade",          SoftExtended(UINT64_MAX) + kOne,              0x403F, 0x8000000000000000ULL},
      {"sqrt 2",                           Sqrt(kTwo),                                   0x3FFF, 0xB504F333F9DE6484ULL},
      {"exact cancellation is +0",         kThree - kThree,                              0x0000, 0},
      {"-0 + -0 stays -0",                 -SoftExtended() + -SoftExtended(),            0x8000, 0},
      {"sqrt -0 is -0",                    Sqrt(-SoftExtended()),                        0x8000, 0},
      {"a lost far bit breaks a tie, up",  kOne + SoftExtended::FromParts(0x8000000000000001ULL, -127), 0x3FFF, 0x8000000000000001ULL},
      {"a lost far bit breaks a tie, down", kTwo - SoftExtended::FromParts(0x8000000000000001ULL, -127), 0x3FFF, 0xFFFFFFFFFFFFFFFFULL},
  });
  // clang-format on
}

// In the round-up row the product is (2^63 - 1)(1 + 2^-63) = 2^63 - 2^-63 units of the least
// subnormal. It rounds to 2^63, which sets the integer bit, so the exponent field has to become 1.
// In the last row the largest finite significand is odd, so the tie goes up, past the largest
// exponent.
TEST(SoftExtended, UnderflowsGraduallyAndOverflowsToInfinity) {
  // clang-format off
  ExpectRows({
      {"least normal halves to a subnormal", kLeastNormal / kTwo,                         0x0000, 0x4000000000000000ULL},
      {"half the least subnormal: tie to 0", kLeastSubnormal / kTwo,                      0x0000, 0},
      {"3/2 least subnormal: tie to 2",      kLeastSubnormal * SoftExtended(1.5),         0x0000, 2},
      {"subnormal rounds up to normal",      SoftExtended::FromFields(false, 0, 0x7FFFFFFFFFFFFFFFULL) * SoftExtended::FromParts(0x8000000000000001ULL, -63), 0x0001, 0x8000000000000000ULL},
      {"max * 2 overflows",                  kMax * kTwo,                                 0x7FFF, 0x8000000000000000ULL},
      {"max + half an ulp ties to infinity", kMax + SoftExtended::FromParts(1, 16383 - 64), 0x7FFF, 0x8000000000000000ULL},
  });
  // clang-format on
}

// Invalid operations give one fixed NaN, negative and with an empty payload. A NaN operand keeps
// its own sign and payload instead, and a signalling one only gains bit 62, so 0x8000000000005678
// becomes 0xC000000000005678. An exponent of 0x3FFF without the integer bit is no valid number and
// counts as an invalid operand.
TEST(SoftExtended, GivesTheX87NaNs) {
  const SoftExtended quiet = SoftExtended::FromFields(false, 0x7FFF, 0xC000000000001234ULL);
  const SoftExtended signalling = SoftExtended::FromFields(true, 0x7FFF, 0x8000000000005678ULL);
  // clang-format off
  ExpectRows({
      {"inf - inf is the indefinite NaN",  kInf - kInf,                                  0xFFFF, 0xC000000000000000ULL},
      {"0 * inf",                          SoftExtended() * kInf,                        0xFFFF, 0xC000000000000000ULL},
      {"0 / 0",                            SoftExtended() / SoftExtended(),              0xFFFF, 0xC000000000000000ULL},
      {"sqrt -1",                          Sqrt(-kOne),                                  0xFFFF, 0xC000000000000000ULL},
      {"a NaN passes through",             quiet + kOne,                                 0x7FFF, 0xC000000000001234ULL},
      {"a signalling NaN is quieted",      kOne * signalling,                            0xFFFF, 0xC000000000005678ULL},
      {"a quiet NaN beats a signalling",   signalling / quiet,                           0x7FFF, 0xC000000000001234ULL},
      {"equal NaNs: the positive one",     -quiet + quiet,                               0x7FFF, 0xC000000000001234ULL},
      {"equal NaNs, other order",          quiet * -quiet,                               0x7FFF, 0xC000000000001234ULL},
      {"unnormal operand",                 SoftExtended::FromFields(false, 0x3FFF, 1) + kOne, 0xFFFF, 0xC000000000000000ULL},
  });
  // clang-format on
}

TEST(SoftExtended, NarrowsToDoubleWithTheOverflowRule) {
  // This lies exactly halfway between DBL_MAX = 2^1024 - 2^971 and 2^1024. DBL_MAX has an odd
  // significand, so the tie goes up and overflows.
  const SoftExtended threshold = SoftExtended::FromParts(0xFFFFFFFFFFFFFC00ULL, 960);  // 2^1024 - 2^970
  const SoftExtended below = SoftExtended::FromParts(0xFFFFFFFFFFFFF800ULL, 960);      // one ulp below
  EXPECT_EQ(threshold.ToDouble(), INFINITY);
  EXPECT_EQ(below.ToDouble(), DBL_MAX);
  EXPECT_EQ((kOne + SoftExtended::FromParts(1, -53)).ToDouble(), 1.0) << "tie to even";
  // The double's ulp at 1 is 2^-52, so 3*2^-53 is one and a half ulps and goes to the even
  // neighbour, two ulps up.
  EXPECT_EQ((kOne + SoftExtended::FromParts(3, -53)).ToDouble(), 1.0 + 0x1p-51) << "tie to even, up";
  EXPECT_EQ(SoftExtended::FromParts(3, -1075).ToDouble(), 0x1p-1073) << "subnormal tie: 1.5 least subnormals";
  EXPECT_EQ(SoftExtended::FromParts(3, -1076).ToDouble(), 0x1p-1074) << "0.75 least subnormals";
  EXPECT_EQ(SoftExtended::FromParts(1, -1075).ToDouble(), 0.0) << "half the least subnormal ties to zero";
  EXPECT_EQ(std::bit_cast<std::uint64_t>(SoftExtended(std::bit_cast<double>(0x7FF0000000000001ULL)).ToDouble()),
            0x7FF8000000000001ULL)
      << "a signalling NaN comes back quiet";
  EXPECT_EQ(std::bit_cast<std::uint64_t>(SoftExtended(-0.0).ToDouble()), 0x8000000000000000ULL);
}

// A NaN is unordered, so each of these comparisons with it is false, even with itself. Zeros are
// equal whatever their signs.
TEST(SoftExtended, ComparesQuietly) {
  const SoftExtended nan = SoftExtended::FromFields(false, 0x7FFF, 0xC000000000000000ULL);
  EXPECT_TRUE(SoftExtended() == -SoftExtended());
  EXPECT_FALSE(SoftExtended() < -SoftExtended());
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(nan < kOne || kOne < nan || nan > kOne);
  EXPECT_TRUE(-kInf < -kMax && -kMax < -kOne && -kOne < SoftExtended() && kLeastSubnormal < kLeastNormal &&
              kMax < kInf);
}

TEST(SoftExtended, RoundsToTheNearestInteger) {
  EXPECT_EQ(SoftExtended(2.5).ToNearestUInt64(), 2U);
  EXPECT_EQ(SoftExtended(3.5).ToNearestUInt64(), 4U);
  EXPECT_EQ(SoftExtended(0.5).ToNearestUInt64(), 0U);
  EXPECT_EQ(SoftExtended(0.75).ToNearestUInt64(), 1U);
  // The largest result uses all 64 bits, so a route through a narrower or signed type would fail
  // here.
  EXPECT_EQ(SoftExtended::FromParts(UINT64_MAX, 0).ToNearestUInt64(), UINT64_MAX);
}

TEST(UInt128, PortableArithmeticMatchesTheCompilers) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 100000; ++i) {
    // The random shift spreads the operands over all bit lengths; unshifted values would nearly
    // all have their top bits in use.
    const std::uint64_t a = random() >> (random() % 64), b = random() >> (random() % 64);
    EXPECT_EQ(MultiplyPortable(a, b), Multiply(a, b));
    // Setting the low bit keeps the divisor from being zero.
    const std::uint64_t d = b | 1U;
    // The high word must be below the divisor or the quotient would not fit in 64 bits. The edge
    // rows below keep the same rule: {top - 1, top} / top gives the largest quotient, top, with
    // remainder top - 1.
    const UInt128 n{a % d, random()};
    std::uint64_t r1 = 0, r2 = 0;
    EXPECT_EQ(DividePortable(n, d, r1), Divide(n, d, r2));
    EXPECT_EQ(r1, r2);
  }
  // Where the quotient digits' first estimates are too large, and the ends of the range.
  const std::uint64_t top = ~std::uint64_t{0};
  const struct {
    UInt128 n;
    std::uint64_t d;
  } kEdges[] = {{{0, 0}, 1},
                {{0, top}, 1},
                {{top - 1, top}, top},
                {{(std::uint64_t{1} << 63) - 1, top}, std::uint64_t{1} << 63},
                {{0x7FFFFFFF'FFFFFFFFU, 0}, 0x80000000'00000001U},
                {{0x80000000'00000000U, 0x00000000'FFFFFFFFU}, 0x80000000'FFFFFFFFU},
                {{0xFFFFFFFE'00000000U, 0}, 0xFFFFFFFF'00000001U},
                {{0x00000000'FFFFFFFEU, top}, 0x00000000'FFFFFFFFU},
                {{0, 0xFFFFFFFF'FFFFFFFEU}, 0x00000001'00000000U},
                {{0x80000000'FFFFFFFEU, 0}, 0x80000001'FFFFFFFFU},  // the remainder reaches 2^32 exactly
                {{2, 3}, 3}};
  for (const auto& edge : kEdges) {
    std::uint64_t r1 = 0, r2 = 0;
    EXPECT_EQ(DividePortable(edge.n, edge.d, r1), Divide(edge.n, edge.d, r2)) << edge.n.hi << ":" << edge.n.lo;
    EXPECT_EQ(r1, r2) << edge.n.hi << ":" << edge.n.lo << " / " << edge.d;
  }
}

#if defined(__x86_64__) || defined(__i386__)

#ifdef TSUBASAMI_LONG_SWEEPS
// Each sweep runs this many times, so the long setting makes every one of them 50 times longer.
constexpr int kSweep = 10'000'000;
#else
constexpr int kSweep = 200'000;
#endif

// Only the first 10 bytes hold the value. The rest of a long double is padding with unspecified
// contents, and comparing it could report false mismatches.
bool SameBits(SoftExtended soft, long double x87) {
  unsigned char a[10], b[10];
  const long double converted = soft;
  std::memcpy(a, &converted, 10);
  std::memcpy(b, &x87, 10);
  return std::memcmp(a, b, 10) == 0;
}

using SoftOperation = std::function<SoftExtended(SoftExtended, SoftExtended)>;
using X87Operation = std::function<long double(long double, long double)>;

// Counts and shows the first few operand pairs where the two disagree.
void SweepBinary(const char* name, const SoftOperation& soft, const X87Operation& x87, std::uint64_t seed) {
  test_support::ExtendedOperands operands(seed);
  int mismatches = 0;
  for (int i = 0; i < kSweep; ++i) {
    const auto [a, b] = operands.NextPair();
    const SoftExtended got = soft(a, b);
    const long double want = x87(a, b);
    if (SameBits(got, want)) continue;
    // Only the first five mismatches are printed, but counting goes on, so the final check reports
    // the total.
    if (++mismatches <= 5) {
      ADD_FAILURE() << name << "(" << FieldsText(a) << ", " << FieldsText(b) << ") gave " << FieldsText(got)
                    << ", the x87 " << FieldsText(SoftExtended(want));
    }
  }
  EXPECT_EQ(mismatches, 0) << name;
}

TEST(SoftExtendedAgainstX87, Add) {
  SweepBinary(
      "add", std::plus<>(), [](long double a, long double b) { return a + b; }, 1);
}
TEST(SoftExtendedAgainstX87, Subtract) {
  SweepBinary(
      "subtract", std::minus<>(), [](long double a, long double b) { return a - b; }, 2);
}
TEST(SoftExtendedAgainstX87, Multiply) {
  SweepBinary(
      "multiply", std::multiplies<>(), [](long double a, long double b) { return a * b; }, 3);
}
TEST(SoftExtendedAgainstX87, Divide) {
  SweepBinary(
      "divide", std::divides<>(), [](long double a, long double b) { return a / b; }, 4);
}

TEST(SoftExtendedAgainstX87, SquareRoot) {
  // The square root takes one operand, so both sides ignore the second one of each pair.
  SweepBinary(
      "sqrt", [](SoftExtended a, SoftExtended) { return Sqrt(a); },
      [](long double a, long double) {
        long double root;
        // The constraints put the operand on top of the x87 stack, where fsqrt replaces it with
        // the root. Using the instruction itself keeps any library square root out of the
        // reference.
        asm("fsqrt" : "=t"(root) : "0"(a));
        return root;
      },
      5);
}

TEST(SoftExtendedAgainstX87, Comparisons) {
  SweepBinary(
      "compare",
      [](SoftExtended a, SoftExtended b) {
        // Packs four comparisons into one small integer, which converts exactly: less gives 1 + 8
        // = 9, equal 2 + 8 = 10, greater 4 and unordered 0. A <= written as "not greater" would
        // give 8 for a NaN and be caught.
        return SoftExtended((a < b) + 2 * (a == b) + 4 * (a > b) + 8 * (a <= b));
      },
      [](long double a, long double b) {
        return static_cast<long double>((a < b) + 2 * (a == b) + 4 * (a > b) + 8 * (a <= b));
      },
      6);
}

TEST(SoftExtendedAgainstX87, NarrowingToDouble) {
  test_support::ExtendedOperands operands(7);
  int mismatches = 0;
  for (int i = 0; i < kSweep; ++i) {
    const SoftExtended x = operands.NextForDouble();
    const double want = static_cast<double>(static_cast<long double>(x));
    const double got = x.ToDouble();
    // Comparing bits tells -0 from +0 and lets equal NaNs match.
    if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want)) continue;
    if (++mismatches <= 5) ADD_FAILURE() << FieldsText(x) << " gave " << got << ", the x87 " << want;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SoftExtendedAgainstX87, WideningFromDoubleAndIntegers) {
  std::mt19937_64 random(8);
  int mismatches = 0;
  for (int i = 0; i < kSweep; ++i) {
    // Half of the patterns keep all 64 bits and give doubles of any exponent. The others are
    // shifted by 0 to 63 places, and from 12 on the sign and exponent bits are clear, which leaves
    // subnormals or zero and short integers.
    const std::uint64_t bits = random() >> (random() % 2 == 0 ? 0 : random() % 64);
    const double d = std::bit_cast<double>(bits);
    // Keeps the low 32 bits, so negative integers are tested too.
    const auto n = static_cast<int>(bits);
    mismatches += !SameBits(SoftExtended(d), static_cast<long double>(d));
    mismatches += !SameBits(SoftExtended(bits), static_cast<long double>(bits));
    mismatches += !SameBits(SoftExtended(n), static_cast<long double>(n));
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SoftExtendedAgainstX87, NearestInteger) {
  test_support::ExtendedOperands operands(9);
  int mismatches = 0;
  for (int i = 0; i < kSweep; ++i) {
    const SoftExtended x = Abs(operands.Next());
    const long double value = x;
    // Written with a negation so that NaNs are skipped along with infinity and values too large
    // for the result. The largest extended value below 2^64 is the integer 2^64 - 1, so rounding
    // cannot push an accepted value out of range.
    if (!(value < 0x1p64L)) continue;
    // With the default rounding mode rint sends ties to even, and the cast then converts an
    // integer exactly. A bare cast would truncate.
    mismatches += x.ToNearestUInt64() != static_cast<std::uint64_t>(std::rint(value));
  }
  EXPECT_EQ(mismatches, 0);
}

#endif

}  // namespace
}  // namespace tsubasami
