/*
 * Pins down the text FormatHeight gives for a double: one decimal for ordinary sizes, then 40 bare
 * digits, then an exponent layout, with special words for infinities and NaNs. Fixed tables cover
 * rounding and the changes of layout. Random sweeps compare values below 10^18 with printf and
 * check the shape of the rest. The last test guards the floating-point state that callers share.
 */
#include "calc/format_height.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "calc/fpu.h"
#include "tests/support/fpu_snapshot.h"

namespace tsubasami {
namespace {

struct FormatCase {
  const char* name;
  double height;
  const char* text;
};

void ExpectAll(std::initializer_list<FormatCase> cases) {
  for (const FormatCase& c : cases) {
    // The label and the exact hexadecimal value identify the failing row, and EXPECT lets the
    // remaining rows run.
    EXPECT_EQ(FormatHeight(c.height), c.text) << c.name << " (" << std::hexfloat << c.height << ")";
  }
}

std::string PrintfOneDecimal(double value) {
  // The largest double has 309 integer digits, so sign, point, decimal and terminator bring the
  // longest text to 313 characters.
  char text[400];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The digits' integer: to nearest, ties to even, over the whole unsigned range (the x87
// stores it through the signed one).
TEST(FormatHeight, DigitIntegerRoundsToNearestEven) {
  const ComputationScope scope;
  // MakeExtended takes a significand and a power of two. 0xFFFFFFFFFFFFFFFF with -1 is 2^63 - 0.5,
  // halfway between an odd and an even integer, so it goes up to 2^63, which no longer fits a
  // signed 64-bit integer.
  struct Case {
    Extended value;
    std::uint64_t nearest;
  };
  // clang-format off
  const Case cases[] = {
      {Extended(0.5), 0},
      {Extended(0.75), 1},
      {Extended(2.5), 2},
      {Extended(3.5), 4},
      {MakeExtended(0x8000000000000001ULL, -1), 0x4000000000000000ULL},  // 2^62 + 0.5
      {MakeExtended(0xFFFFFFFFFFFFFFFFULL, -1), 0x8000000000000000ULL},  // 2^63 - 0.5
      {MakeExtended(0x8000000000000000ULL, 0), 0x8000000000000000ULL},   // 2^63
      {MakeExtended(0x8000000000000001ULL, 0), 0x8000000000000001ULL},
      {MakeExtended(0xFFFFFFFFFFFFFFFFULL, 0), 0xFFFFFFFFFFFFFFFFULL},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(NearestUInt64(c.value), c.nearest) << c.nearest;
}

TEST(FormatHeight, TiesGoToEven) {
  // clang-format off
  ExpectAll({
      {"quarter down",           0.25,  "0.2"},
      {"three quarters up",      0.75,  "0.8"},
      {"one and a quarter",      1.25,  "1.2"},
      {"negative quarter",       -1.25, "-1.2"},
  });
  // clang-format on
}

// None of the values that end in 5 here is a tie once stored. The double for 0.15 is about
// 0.14999999999999999 and goes down, while the one for 0.45 is about 0.45000000000000001 and goes
// up.
TEST(FormatHeight, LookAlikeTiesRoundByWhereTheDoubleLies) {
  // clang-format off
  ExpectAll({
      {"0.15 lies below",        0.15,  "0.1"},
      {"0.35 lies below",        0.35,  "0.3"},
      {"9.95 lies below",        9.95,  "9.9"},
      {"0.05 lies above",        0.05,  "0.1"},
      {"0.45 lies above",        0.45,  "0.5"},
      {"99.95 carries",          99.95, "100.0"},
      {"9.96 carries",           9.96,  "10.0"},
      {"ordinary rounding",      123.456, "123.5"},
  });
  // clang-format on
}

// The sign comes from the input and not from the rounded digits, so -0.01 keeps its minus as
// "-0.0".
TEST(FormatHeight, ZerosAndValuesThatRoundToZero) {
  // clang-format off
  ExpectAll({
      {"zero",                   0.0,                      "0.0"},
      {"negative zero",          -0.0,                     "-0.0"},
      {"below a twentieth",      0.04,                     "0.0"},
      {"smallest subnormal",     std::numeric_limits<double>::denorm_min(), "0.0"},
      {"smallest normal",        DBL_MIN,                  "0.0"},
      {"small negative",         -0.01,                    "-0.0"},
  });
  // clang-format on
}

// Digits past the nineteenth or twentieth are filled with zeros: 1e38 is stored as
// 99999999999999997748590..., which is rounded to 9999999999999999775 and followed by 19 zeros.
TEST(FormatHeight, LargeValuesKeepNineteenOrTwentyDigits) {
  // clang-format off
  ExpectAll({
      {"20 integer digits",      12345678901234567168.0,   "12345678901234567170.0"},
      {"10^20",                  1e20,                     "100000000000000000000.0"},
      {"10^38",                  1e38,                     "99999999999999997750000000000000000000.0"},
      {"40 digits, no point",    1.5e39,                   "1499999999999999985000000000000000000000"},
      {"exponent layout",        1e40,                     "1.000000000000000030400000000000000000000e+40"},
      {"largest double",         DBL_MAX,                  "1.797693134862315708000000000000000000000e+308"},
      // Divided by 10^197 = 10^5 * 10^64 * 10^128 and by 10^209 = 10^1 * 10^16 * 10^64 *
      // 10^128, each product rounded, the smallest factor first: the nearest power of ten,
      // the factors largest first, or the input tables' powers change the last digit.
      {"10^197 from its factors",  0x1.d15fd3a0eaf66p+715,  "3.133353195246995826000000000000000000000e+215"},
      {"10^209 from its factors",  0x1.9b7913e0f648ap+756,  "6.092254774417008779000000000000000000000e+227"},
      // D a multiple of 65536: ceil(D / 65536) falls one short, the correction adds a
      // twentieth digit (floor + 1 would not)
      {"estimate exactly D / 65536", 0x1.bp+481,            "1.053590135731647378100000000000000000000e+145"},
      {"negative, exponent",     -DBL_MAX,                 "-1.797693134862315708000000000000000000000e+308"},
  });
  // clang-format on
}

// Specials carry an explicit plus, unlike finite positive values. For a NaN only the sign bit
// shows; payload and signalling state leave the text unchanged.
TEST(FormatHeight, Specials) {
  // clang-format off
  ExpectAll({
      {"plus infinity",          INFINITY,                 "+INF"},
      {"minus infinity",         -INFINITY,                "-INF"},
      {"quiet NaN",              std::bit_cast<double>(0x7FF8000000000000ULL), "+NAN"},
      {"NaN with sign",          std::bit_cast<double>(0xFFF8000000000000ULL), "-NAN"},
      {"signalling NaN",         std::bit_cast<double>(0x7FF0000000000001ULL), "+NAN"},
      {"the sine's NaN",         std::bit_cast<double>(0x7FF8042000000000ULL), "+NAN"},
  });
  // clang-format on
}

// Below 10^18 the text is the exact binary value rounded to one decimal, as glibc prints.
void ExpectAgreesWithPrintf(double value) {
  ASSERT_EQ(FormatHeight(value), PrintfOneDecimal(value)) << std::hexfloat << value;
}

TEST(FormatHeight, AgreesWithPrintfBelow10To18) {
#ifdef TSUBASAMI_LONG_SWEEPS
  constexpr int kValues = 50'000'000;
#else
  constexpr int kValues = 300'000;
#endif
  std::mt19937_64 random(1215);
  // Drawing the logarithm evenly gives every decade equal weight. The lowest exponents underflow
  // to zero, so subnormals and both signed zeros are reached as well.
  std::uniform_real_distribution<double> log_magnitude(-330.0, 18.0);
  for (int i = 0; i < kValues; ++i) {
    const double magnitude = std::pow(10.0, log_magnitude(random));
    // Rounding in pow can land on 1e18 itself, where agreement with printf is no longer promised.
    if (!(magnitude < 1e18)) continue;
    ExpectAgreesWithPrintf(random() % 2 ? magnitude : -magnitude);
  }
}

TEST(FormatHeight, AgreesWithPrintfOnDecimalTiesAndTheirNeighbours) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 100'000; ++i) {
    // One draw in five is an exact tie: 12 gives 1.25. The others only look like ties, as 13 gives
    // 1.35, which binary cannot hold.
    const double tie = (static_cast<double>(random() % 10'000'000'000'000ULL) + 0.5) / 10.0;
    // One step toward zero or toward 1e18 gives the adjacent double, the closest value that must
    // round by its side of the tie.
    const double near_tie = std::nextafter(tie, random() % 2 ? 0.0 : 1e18);
    ExpectAgreesWithPrintf(tie);
    ExpectAgreesWithPrintf(near_tie);
  }
  for (double power = 1e-17; power < 1e18; power *= 10) {
    for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e18), power * 0.95,
                         power * 9.95, power * 0.05}) {
      ExpectAgreesWithPrintf(value);
    }
  }
}

// Every double has one of the documented shapes; checked on random bit patterns.
bool HasDocumentedShape(const std::string& text) {
  const std::string body = text[0] == '-' ? text.substr(1) : text;
  if (text == "+INF" || text == "-INF" || text == "+NAN" || text == "-NAN") return true;
  const auto point = body.find('.');
  const auto exponent = body.find("e+");
  // One digit, the point and 39 decimals put the exponent mark at index 41.
  if (exponent != std::string::npos) return point == 1 && exponent == 41;
  // Without a point the number fills exactly 40 digits, as 1.5e39 does.
  if (point == std::string::npos) return body.size() == 40;
  // Exactly one decimal follows the point, and at most 39 integer digits come before it, which
  // makes 41 characters.
  return point + 2 == body.size() && body.size() <= 41;
}

TEST(FormatHeight, EveryBitPatternGivesADocumentedShape) {
  std::mt19937_64 random(42);
  for (int i = 0; i < 200'000; ++i) {
    const double value = std::bit_cast<double>(random());
    const std::string text = FormatHeight(value);
    ASSERT_TRUE(HasDocumentedShape(text)) << std::hexfloat << value << " -> " << text;
    // The comparison is false for a NaN, so NaNs get the shape check alone, as do infinities and
    // large values.
    if (std::fabs(value) < 1e18) {
      ASSERT_EQ(text, PrintfOneDecimal(value)) << std::hexfloat << value;
    }
  }
}

TEST(FormatHeight, LeavesNoFlagsAndKeepsTheModes) {
  ClearExceptionFlags();
  const test_support::FpuSnapshot before = test_support::TakeFpuSnapshot();
  for (double value : {0.05, 1e300, DBL_MAX, 4.9e-324, -0.0}) FormatHeight(value);
  FormatHeight(std::bit_cast<double>(0x7FF0000000000001ULL));  // signalling NaN
  const test_support::FpuSnapshot after = test_support::TakeFpuSnapshot();
  EXPECT_EQ(after.control_word, before.control_word);
  // The mask 0x0D is 1 + 4 + 8: invalid, zero divide and overflow. Denormal, underflow and
  // precision flags are left out of the check.
  EXPECT_EQ(after.exception_flags & 0x0D, 0) << "invalid, zero divide or overflow raised";
}

}  // namespace
}  // namespace tsubasami
