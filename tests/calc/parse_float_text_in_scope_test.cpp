// ParseFloatText inside a ComputationScope (the batch's way) gives what ParseFloatText on
// its own gives, bit for bit: the scope form lets the unit round a short integer times an
// exact power of ten, where the form on its own does it in integers to raise no flag.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "calc/decimal_separator.h"
#include "calc/extended_format.h"
#include "calc/fpu.h"
#include "calc/parse_float_text.h"

namespace tsubasami {
namespace {

std::string Described(const std::optional<Extended>& value) {
  if (!value) return "failure";
  const ExtendedFields fields = DecomposeExtended(*value);
  return (fields.negative ? "-" : "+") + std::to_string(fields.biased_exponent) + ":" +
         std::to_string(fields.significand);
}

// Up to 19 digits with a point anywhere and an exponent that brings the scale to -27..27:
// one rounded operation with an exact power of ten, the case the two forms do differently.
std::string RandomShortDecimal(std::mt19937_64& random) {
  const int digit_count = std::uniform_int_distribution<int>(1, 19)(random);
  std::string digits;
  for (int i = 0; i < digit_count; ++i) digits += static_cast<char>('0' + random() % 10);
  const int fraction_digits = std::uniform_int_distribution<int>(0, digit_count)(random);
  const int scale = std::uniform_int_distribution<int>(-27, 27)(random);
  const auto point = static_cast<std::size_t>(digit_count - fraction_digits);
  std::string text = random() % 3 == 0 ? "-" : "";
  text += digits.substr(0, point) + "." + digits.substr(point);
  return random() % 2 ? text + "e" + std::to_string(scale + fraction_digits) : text;
}

class ParseFloatTextInScopeTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
  void TearDown() override { InitFloatingPointUnit(); }
};

TEST_F(ParseFloatTextInScopeTest, ShortDecimalsAsOnTheirOwnAndAsStrtold) {
  std::mt19937_64 random(20261216);
  const ComputationScope scope;
  for (int i = 0; i < 200'000; ++i) {
    const std::string text = RandomShortDecimal(random);
    const std::optional<Extended> in_scope = ParseFloatText(scope, text);
    ASSERT_EQ(Described(in_scope), Described(ParseFloatText(text))) << text;
    ASSERT_EQ(Described(in_scope), Described(Extended(std::strtold(text.c_str(), nullptr)))) << text;
  }
}

TEST_F(ParseFloatTextInScopeTest, EveryOtherPathAsOnItsOwn) {
  const char* const texts[] = {
      "0",
      "-0",
      "-.",
      ".5",
      "12",
      "1e27",
      "1e-27",
      "1e28",
      "1e-28",
      "1e-30",
      "7e45",
      "1e500",
      "1e4932",
      "1e4933",
      "1e-4999",
      "1e-5000",
      "x",
      "",
      " 1.5 ",
      "1,5",
      "18446744073709551615",  // the largest integer held exactly while digits are read
      "18446744073709551616",  // one more: the digits are rounded as they are read
      "123456789012345678901234567890e-30",
  };
  const ComputationScope scope;
  for (const char* text : texts)
    EXPECT_EQ(Described(ParseFloatText(scope, text)), Described(ParseFloatText(text))) << text;
}

// The plain shape (a minus, up to 19 digits, one separator) is read in one pass inside a
// scope; every text at or beyond its edges must read as the full grammar reads it.
TEST_F(ParseFloatTextInScopeTest, PlainShapeEdgesAsOnItsOwn) {
  const std::string texts[] = {
      "-",
      ".",
      "5.",
      "-0.0",
      "1.2.3",
      "--5",
      "-+5",
      "1234567890123456789",        // 19 digits: the most the one pass takes
      "12345678901234567890",       // 20: more than 2^64 after 19 digits
      "99999999999999999999",       // 20 nines: wraps a 64-bit integer
      "0000000000000000000000001",  // leading zeros beyond 19
      ".1234567890123456789",
      "123456789.0123456789",
      std::string("4\0"
                  "5",
                  3),  // a NUL ends the text
      "1,5",
      "1,5.0",
      "5 ",
  };
  const ComputationScope scope;
  for (const char separator : {'.', ','}) {
    SetDecimalSeparator(separator);
    for (const std::string& text : texts)
      EXPECT_EQ(Described(ParseFloatText(scope, text)), Described(ParseFloatText(text)))
          << "'" << text << "' with the separator " << separator;
  }
}

}  // namespace
}  // namespace tsubasami
