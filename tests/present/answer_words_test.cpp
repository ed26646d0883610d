/*
 * Holds the written forms of a height answer to exact text: the rounded power of ten, the figure
 * with its unit and size, and the labelled line. The first test feeds hand-written strings, so the
 * rounding is judged on decimal digits and not on a double. The second sends powers of ten through
 * FormatHeight, and the last checks each language's wording around the same figures.
 */
#include "present/answer_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/format_height.h"

namespace tsubasami::present {
namespace {

struct SizeCase {
  const char* name;
  std::string_view answer;
  // Empty when the answer gets no size: below a million, zero, or text in neither layout, such as
  // "1000000" without its point.
  std::optional<std::string_view> size;
};

// The size of an answer from a million metres on: three significant digits of the
// answer's own text, ties to even, in both of the calculation's layouts.
TEST(AnswerWords, SizeAsAPowerOfTen) {
  // In 1225000.0 the digits after 122 are exactly half, and 122 is even, so it stays 1.22; one
  // more tenth passes the half and gives 1.23. In 999500000.0 the tie lifts the odd 999 to 1000,
  // so the exponent goes from 8 to 9.
  const std::optional<std::string_view> none;
  // clang-format off
  const SizeCase cases[] = {
      {"an ordinary height",                "203.0",                   none},
      {"just below a million metres",       "999999.9",                none},
      {"a million metres",                  "1000000.0",               "1.00 × 10^6 m"},
      {"elevations of 90°",                 "1154793009182505216.0",   "1.15 × 10^18 m"},
      {"the fptan answer of the issue",     "1154831148767842560.0",   "1.15 × 10^18 m"},
      {"rounds up past a half",             "1155000000000000001.0",   "1.16 × 10^18 m"},
      {"a tie goes to even, down",          "1125000000.0",            "1.12 × 10^9 m"},
      {"a tie goes to even, up",            "1135000000.0",            "1.14 × 10^9 m"},
      {"a carry out of the first digit",    "999500000.0",             "1.00 × 10^9 m"},
      {"no carry below the tie",            "999499999.9",             "9.99 × 10^8 m"},
      {"a tie in the digits before the point", "1225000.0",           "1.22 × 10^6 m"},
      {"the decimal breaks the tie",        "1225000.1",               "1.23 × 10^6 m"},
      {"negative",                          "-2500000.0",              "-2.50 × 10^6 m"},
      {"the exponent layout",               "1.000000000000000030400000000000000000000e+40", "1.00 × 10^40 m"},
      {"the exponent layout, rounding",     "6.789000000000000000000000000000000000000e+123", "6.79 × 10^123 m"},
      {"zero",                              "0.0",                     none},
      {"negative zero",                     "-0.0",                    none},
      {"not an answer",                     "abc",                     none},
      {"no point",                          "1000000",                 none},
      {"a broken exponent",                 "1.0e40",                  none},
  };
  // clang-format on
  for (const SizeCase& c : cases) {
    const std::optional<std::string> size = AnswerSize(c.answer);
    // Presence must agree first, because *c.size is read below after testing size alone.
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.name;
    if (size) {
      EXPECT_EQ(*size, *c.size) << c.name;
    }
  }
}

// The calculation's own texts of powers of ten: the size names the power whatever the
// layout (fixed below 10^40, d.ddd…e+NN above).
TEST(AnswerWords, SizeOfTheCalculationsOwnTexts) {
  // The steps run 6, 13, ... 34, 41, ... 300, so 34 is the last power in the fixed layout and 41
  // the first in the other.
  for (int power = 6; power <= 300; power += 7) {
    // From 2e27 on no double equals the value exactly; rounding to three digits hides the
    // difference.
    const std::string text = FormatHeight(std::stod("2e" + std::to_string(power)));
    EXPECT_EQ(AnswerSize(text), "2.00 × 10^" + std::to_string(power) + " m") << text;
  }
}

TEST(AnswerWords, FigureAndLineInBothLanguages) {
  EXPECT_EQ(AnswerFigure("203.0", Language::kJapanese), "203.0 m");
  EXPECT_EQ(AnswerFigure("203.0", Language::kEnglish), "203.0 m");
  // The size follows the exact figure: full-width brackets without a space in Japanese, ASCII ones
  // after a space in English.
  EXPECT_EQ(AnswerFigure("1154793009182505216.0", Language::kJapanese),
            "1154793009182505216.0 m（約 1.15 × 10^18 m）");
  EXPECT_EQ(AnswerFigure("1154793009182505216.0", Language::kEnglish),
            "1154793009182505216.0 m (about 1.15 × 10^18 m)");
  EXPECT_EQ(AnswerFigure("+INF", Language::kJapanese), "+INF");  // a text that is no number has no unit
  EXPECT_EQ(AnswerLine("70.7", Language::kJapanese), "高さh（答え） 70.7 m");
  EXPECT_EQ(AnswerLine("70.7", Language::kEnglish), "height h (the answer) 70.7 m");
}

}  // namespace
}  // namespace tsubasami::present
