/*
 * Feeds texts to ParseFloatText and checks the optional extended value it returns. Table rows run
 * through ExpectAll into ExpectParses, which demands either a failure or a value equal in sign,
 * exponent and significand; other tests compare with strtold or allow a small tolerance. The
 * decimal separator is state shared with the parser, so the fixture sets it to a point around each
 * test. The last two tests load their own x87 control word and re-initialise the unit before they
 * check the outcome.
 */
#include "calc/parse_float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "calc/decimal_separator.h"
#include "calc/extended_format.h"
#include "calc/fpu.h"
#include "tests/support/exact_values.h"
#include "tests/support/fpu_snapshot.h"

namespace tsubasami {
namespace {

using test_support::HexText;

// Matched by value in ExpectParses, so no row can want this number as a result: it would be read
// as a demand to fail.
constexpr long double kFail = -12345.678L;  // marks a row whose text is no number

struct ParseCase {
  const char* name;
  std::string text;
  long double expected;  // kFail: the text must not convert
};

// Compares field by field because == holds between 0 and -0, while the tables tell "-." (minus
// zero) from "." (zero).
bool SameExtended(long double a, long double b) {
  const ExtendedFields x = DecomposeExtended(Extended(a));
  const ExtendedFields y = DecomposeExtended(Extended(b));
  return x.negative == y.negative && x.biased_exponent == y.biased_exponent && x.significand == y.significand;
}

void ExpectParses(const ParseCase& c) {
  const std::optional<long double> value = ParseFloatText(c.text);
  if (c.expected == kFail) {
    // The streamed message is evaluated only when the check fails, that is when a number came
    // back, so *value is not read from an empty optional.
    EXPECT_FALSE(value.has_value()) << c.name << ": \"" << c.text << "\" gave " << HexText(*value);
    return;
  }
  // A failed ASSERT leaves just this function: the later rows of the table are still checked, and
  // *value below is reached only with a value present.
  ASSERT_TRUE(value.has_value()) << c.name << ": \"" << c.text << "\" failed";
  EXPECT_TRUE(SameExtended(*value, c.expected))
      << c.name << ": \"" << c.text << "\" gave " << HexText(*value) << ", want " << HexText(c.expected);
}

void ExpectAll(std::initializer_list<ParseCase> cases) {
  for (const ParseCase& c : cases) ExpectParses(c);
}

// Within one unit in the last place of the correctly rounded value.
void ExpectNearStrtold(const std::string& text) {
  const std::optional<long double> value = ParseFloatText(text);
  ASSERT_TRUE(value.has_value()) << text;
  const long double reference = std::strtold(text.c_str(), nullptr);
  // An extended number in [2^e, 2^(e+1)) has a last place worth 2^(e-63), so |reference| * 2^-63
  // is at least one unit and less than two.
  EXPECT_LE(std::fabs(*value - reference), std::fabs(reference) * 0x1p-63L) << text << " gave " << HexText(*value);
}

class ParseFloatTextTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
  // FollowsTheDecimalSeparator leaves a comma behind, under which "1.5" no longer converts.
  void TearDown() override { SetDecimalSeparator('.'); }
};

// Where the result needs rounding, a row can spell out the arithmetic: "1.5e-3" has the digits 15
// and the scale -3 - 1 = -4, hence the single division 15 / 10000. The text with a NUL passes its
// length, 7, because a string built from the bare literal would end at the NUL.
TEST_F(ParseFloatTextTest, AcceptsTheNumberGrammar) {
  // clang-format off
  ExpectAll({
      {"plain integer",             "12",                  12.0L},
      {"spaces around",             " 12 ",                12.0L},
      {"leading zeros",             "007",                 7.0L},
      {"plus, bare fraction",       "+.5",                 0.5L},
      {"minus, bare fraction",      "-.5",                 -0.5L},
      {"trailing separator",        "1.",                  1.0L},
      {"separator alone is zero",   ".",                   0.0L},
      {"minus separator is -0",     "-.",                  -0.0L},
      {"minus zero",                "-0",                  -0.0L},
      {"separator and exponent",    ".e5",                 0.0L},
      {"exponent without digits",   "1e",                  1.0L},
      {"exponent with sign only",   "1e+",                 1.0L},
      {"upper E with minus only",   "1E-",                 1.0L},
      {"upper E with plus",         "1.5E+3",              1500.0L},
      {"one rounded division",      "1.5e-3",              15.0L / 10000.0L},
      {"exponent leading zeros",    "1e0000000000005",     100000.0L},
      {"19 digits exact",           "9999999999999999999", 9999999999999999999.0L},
      {"spaces after exponent",     "2e3  ",               2000.0L},
      {"NUL ends the text",         std::string("12\0junk", 7), 12.0L},
      {"exact 10^27 scaling",       "3e27",                3e27L},
      {"huge fraction is zero",     "1e-4999",             0.0L},
  });
  // clang-format on
}

// Some literals are split to end an escape: "\0" joined to "12" would read as the octal escape
// \012, and \x80 would swallow the digits after it. The rows also fix where spaces may stand:
// around the whole number, but not after the sign or next to the exponent letter.
TEST_F(ParseFloatTextTest, RejectsTextsThatAreNoNumber) {
  // clang-format off
  ExpectAll({
      {"empty",                     "",                    kFail},
      {"spaces only",               "   ",                 kFail},
      {"sign alone",                "+",                   kFail},
      {"minus alone",               "-",                   kFail},
      {"exponent alone",            "e5",                  kFail},
      {"two signs",                 "--5",                 kFail},
      {"mixed signs",               "+-1",                 kFail},
      {"space after sign",          "- 5",                 kFail},
      {"comma with point separator","1,5",                 kFail},
      {"thousands separator",       "1,000",               kFail},
      {"second separator",          "1.5.",                kFail},
      {"double separator",          "1..5",                kFail},
      {"space before exponent",     "1 e5",                kFail},
      {"space inside exponent",     "1e 5",                kFail},
      {"space before E",            "1.5 e3",              kFail},
      {"full-width digits",         "１２",                kFail},
      {"full-width period",         "1．5",                kFail},
      {"full-width space",          "\xE3\x80\x80" "12",   kFail},
      {"hexadecimal",               "0x10",                kFail},
      {"currency",                  "$10",                 kFail},
      {"inf",                       "inf",                 kFail},
      {"nan",                       "nan",                 kFail},
      {"tab before",                "\t12",                kFail},
      {"tab after",                 "12\t",                kFail},
      {"line break after",          "12\n",                kFail},
      {"NUL before any digit",      std::string("\0" "12", 3), kFail},
      {"invalid UTF-8",             "1\xFF",               kFail},
      {"lone continuation byte",    "\x80" "1",            kFail},
  });
  // clang-format on
}

// The exponent's size is limited apart from the value: 0e5000 fails although it is zero, and
// 1e-5000 fails although 1e-4999 converts to zero. Below that limit the largest extended value,
// about 1.19e4932, decides, so 1e4932 converts and 1.2e4932 does not. Leading zeros do not count
// towards the limit.
TEST_F(ParseFloatTextTest, ExponentRules) {
  // clang-format off
  ExpectAll({
      {"5000 leaves a digit over",  "1e5000",              kFail},
      {"zero with exponent 5000",   "0e5000",              kFail},
      {"negative 5000",             "1e-5000",             kFail},
      {"4999 overflows",            "1e4999",              kFail},
      {"just past the maximum",     "1e4933",              kFail},
      {"mantissa past the maximum", "1.2e4932",            kFail},
      {"many leading zeros",        "1e00000000000000000000000000000000000000000001", 10.0L},
  });
  // clang-format on
  for (const char* text : {"1e500", "1e4932", "1e-4000", "1e-400", "123e300", "7e-27", "1e511", "1e512"}) {
    // The scales touch the borders of the power tables, which hold 10^0 to 10^31, then steps of 32
    // up to 480, then steps of 512: 511 is 31 + 480, 512 is one large power, and 4932 is 4 + 320 +
    // 4608.
    ExpectNearStrtold(text);
  }
}

// Beyond 10^27 the scaling multiplies or divides by the small, then the middle, then the
// large power, each product rounded: any other order changes these results' last bits.
// From 10^-5120 on the value is zero, whatever the digits. Digits past 2^64 accumulate
// with each step rounded to extended.
TEST_F(ParseFloatTextTest, ScalingOrderAndTheScaleToZeroBoundary) {
  // Each fraction digit lowers the scale by one. With e-4920, 199 zeros give -5119, and 31 + 480 +
  // 4608 = 5119 is the most the three tables can make up. One more zero gives -5120 and the result
  // is zero, though 1e-4920 itself is representable.
  ExpectAll({
      {"three divisions in order", "965639957e-3380", 0xd.44c614ccaac9c5bp-11202L},
      {"three products in order", "807224066e4802", 0xb.3689ceb82539e87p+15978L},
      {"10^-5119 still scales", "1." + std::string(199, '0') + "e-4920", 0x8.a80c2f6de9daa7fp-16347L},
      {"10^-5120 gives zero", "1." + std::string(200, '0') + "e-4920", 0.0L},
      {"10^-5120 gives minus zero", "-1." + std::string(200, '0') + "e-4920", -0.0L},
      // past 2^64 each A * 10 and + digit is rounded to extended, not to double
      {"23 digits, rounded steps", "12345678901234567890123", 0xa.750ad939d9c5091p+70L},
  });
}

TEST_F(ParseFloatTextTest, OverflowingDigitsFailWhateverTheExponent) {
  // The digits alone pass the largest extended value before the exponent can apply, so e-4999 does
  // not rescue a number that would come to about 10.
  const std::string digits(5000, '9');
  // clang-format off
  ExpectAll({
      {"5000 nines",                digits,                kFail},
      {"5000 nines scaled down",    digits + "e-4999",     kFail},
  });
  // clang-format on
}

TEST_F(ParseFloatTextTest, ThousandsOfFractionDigits) {
  // Zeros before the first nonzero digit leave the accumulated value at 0 and only lower the
  // scale, to -6001 in the first row. After a 1 the same zeros multiply it towards 10^6000, which
  // overflows.
  const std::string zeros(6000, '0');
  // clang-format off
  ExpectAll({
      {"tiny after 6000 zeros",     "." + zeros + "1",     0.0L},
      {"negative tiny is -0",       "-." + zeros + "5",    -0.0L},
      {"digits still overflow",     "1." + zeros,          kFail},
      {"a megabyte of zeros",       std::string(1 << 20, '0'), 0.0L},
  });
  // clang-format on
  const std::optional<long double> one = ParseFloatText("1." + std::string(4000, '0'));
  ASSERT_TRUE(one.has_value());
  // Doubles next to 1 are at least 1.1e-16 apart, so this tolerance accepts only exactly 1.0 after
  // the cast. The cast itself absorbs the small drift that the extended value may carry.
  EXPECT_NEAR(static_cast<double>(*one), 1.0, 1e-17) << "thousands of roundings, then one scaling";
}

TEST_F(ParseFloatTextTest, LongDigitStringsBelowTheMaximumConvert) {
  const std::optional<long double> value = ParseFloatText("1" + std::string(4900, '0'));
  ASSERT_TRUE(value.has_value());
  // The division comes before the cast because 10^4900 is far outside the range of double. The
  // tolerance leaves room for the thousands of rounded steps past 10^27.
  EXPECT_NEAR(static_cast<double>(*value / 1e4900L), 1.0, 1e-12);
}

TEST_F(ParseFloatTextTest, FollowsTheDecimalSeparator) {
  // The comma takes the place of the point and is not accepted beside it, so "1.5" has to fail
  // here.
  SetDecimalSeparator(',');
  // clang-format off
  ExpectAll({
      {"comma converts",            "1,5",                 1.5L},
      {"point fails under comma",   "1.5",                 kFail},
      {"comma alone",               ",",                   0.0L},
  });
  // clang-format on
}

// Digits forming an integer below 2^64 and |exponent| <= 27: one exact accumulation and
// one rounded operation with an exact power, so the result is the correctly rounded one.
std::string RandomExactText(std::mt19937_64& random) {
  // Nineteen digits reach at most 9999999999999999999, below 2^64 = 18446744073709551616; twenty
  // could pass it and would be rounded while accumulating.
  const int digit_count = std::uniform_int_distribution<int>(1, 19)(random);
  std::string digits;
  for (int i = 0; i < digit_count; ++i) digits += static_cast<char>('0' + random() % 10);
  const int fraction_digits = std::uniform_int_distribution<int>(0, digit_count)(random);
  // 10^27 is the last power of ten that is exact in extended: 5^27, about 7.45e18, fits a 64-bit
  // significand and 5^28 does not.
  const int scale = std::uniform_int_distribution<int>(-27, 27)(random);  // X
  const auto point = static_cast<std::size_t>(digit_count - fraction_digits);
  std::string text = random() % 3 == 0 ? "-" : "";
  text += digits.substr(0, point) + "." + digits.substr(point);
  // Adding fraction_digits cancels the shift made by the point, so the net scale stays within 27.
  // Digits 12345 with two fraction digits and scale -3 give "123.45e-1", which is 12345 * 10^-3.
  return text + "e" + std::to_string(scale + fraction_digits);
}

TEST_F(ParseFloatTextTest, AgreesWithStrtoldWhereBothRoundOnce) {
#ifdef TSUBASAMI_LONG_SWEEPS
  constexpr int kTexts = 20'000'000;
#else
  constexpr int kTexts = 200'000;
#endif
  // The fixed seed repeats the same texts on every run with one standard library; another library
  // may map the distributions' draws differently.
  std::mt19937_64 random(20261215);
  for (int i = 0; i < kTexts; ++i) {
    const std::string text = RandomExactText(random);
    const std::optional<long double> value = ParseFloatText(text);
    ASSERT_TRUE(value.has_value()) << text;
    const long double reference = std::strtold(text.c_str(), nullptr);
    // ASSERT rather than EXPECT ends the sweep at the first mismatch instead of reporting up to
    // every text.
    ASSERT_TRUE(SameExtended(*value, reference))
        << text << ": " << HexText(*value) << " vs " << HexText(reference);
  }
}

TEST_F(ParseFloatTextTest, LeavesTheCallersModesAndClearFlags) {
  if (!TSUBASAMI_HAS_X87_UNIT) GTEST_SKIP() << "no x87 unit on this machine";
  const std::uint16_t caller_modes[] = {
      kComputationControlWord,
      0x0C7F,  // round toward zero
      0x027F,  // 53-bit precision
      0x0372,  // overflow, zero divide and invalid unmasked
  };
  for (const std::uint16_t modes : caller_modes) {
    // The texts cover different ways out of the parser: two overflows, an exact result, a scale
    // down to zero and a rejected text.
    for (const char* text : {"1e4999", "12", "1e-4999", "x",
                             "9"
                             "e4932"}) {
      LoadControlWord(modes);
      if (TSUBASAMI_SOFT_EXTENDED) ClearExceptionFlags();  // the software format leaves the unit alone
      ParseFloatText(text);
      // The snapshot has to come straight after the call, before the re-initialisation below wipes
      // the control word and flags under test.
      const test_support::FpuSnapshot after = test_support::TakeFpuSnapshot();
      // Restores normal modes before the checks, so that gtest does not run with reduced precision
      // or unmasked exceptions.
      InitFloatingPointUnit();
      EXPECT_EQ(after.control_word, modes) << text;
      EXPECT_EQ(after.exception_flags, 0) << text;
    }
  }
}

// 0.1 shows the rounding mode in its last digit: the significand is CCCC... repeating, which
// rounds to ...CD to nearest but to ...CC toward zero.
TEST_F(ParseFloatTextTest, ConvertsTheSameUnderAnyCallerRounding) {
  LoadControlWord(0x0F7F);  // round toward zero, 64 bits
  const std::optional<Extended> value = ParseFloatText("0.1");
  // Must precede the division in the check, which would otherwise round toward zero as well and
  // give the wrong reference.
  InitFloatingPointUnit();
  EXPECT_EQ(value, Extended(1.0) / Extended(10.0));
}

}  // namespace
}  // namespace tsubasami
