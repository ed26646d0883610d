#include "present/figure_text.h"

#include <gtest/gtest.h>

namespace tsubasami::present {
namespace {

struct FigureCase {
  const char* name;
  double value;
  const char* text;
};

// One decimal of the exact value, ties to even as the answer has it, on every face: the
// window and the page once read 6.25 as "6.3" and the tool as "6.2".
TEST(OneDecimal, RoundsTheExactValueTiesToEven) {
  // clang-format off
  const FigureCase cases[] = {
      {"ordinary",                     189.43, "189.4"},
      {"tie down to even",             6.25,   "6.2"},
      {"tie up to even",               6.75,   "6.8"},
      {"0.05 lies above the tie",      0.05,   "0.1"},
      {"0.35 lies below the tie",      0.35,   "0.3"},
      {"a small negative keeps its sign", -0.04, "-0.0"},
      {"whole number",                 214.0,  "214.0"},
  };
  // clang-format on
  for (const FigureCase& c : cases) EXPECT_EQ(OneDecimal(c.value), c.text) << c.name;
}

TEST(DegreesText, SixSignificantDigitsAndTheSign) {
  // clang-format off
  const FigureCase cases[] = {
      {"half a degree",  0.5,         "0.5°"},
      {"whole degree",   1.0,         "1°"},
      {"six digits",     0.123456789, "0.123457°"},
  };
  // clang-format on
  for (const FigureCase& c : cases) EXPECT_EQ(DegreesText(c.value), c.text) << c.name;
}

}  // namespace
}  // namespace tsubasami::present
