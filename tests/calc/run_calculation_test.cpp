/*
 * Drives RunCalculation with six texts and checks the outcome, text and caption of its reply.
 * Cases are mostly built by swapping one text of kOrdinary, so that a failing case differs from a
 * working one in a single box. Bad input and unsolvable readings come back as replies, while an
 * overflow inside the computation leaves as EOverflow. The decimal separator is shared state, so
 * the fixture sets it to a point before and after each test.
 */
#include "calc/run_calculation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "tests/support/fpu_snapshot.h"
#include "tests/support/math_error_reports.h"

namespace tsubasami {
namespace {

using Boxes = std::array<std::string, 6>;

// The array follows the order of the calculation's texts: two lengths, two directions, two
// elevations. The box indexes in the tests below rely on it.
TCalcReply Calculate(const Boxes& b) { return RunCalculation({b[0], b[1], b[2], b[3], b[4], b[5]}); }

const Boxes kOrdinary = {"100", "100", "45", "45", "45", "45"};

// Takes the array by value, so the change is made to a copy and kOrdinary stays as it is for the
// next case.
Boxes WithBox(Boxes boxes, std::size_t index, std::string text) {
  boxes[index] = std::move(text);
  return boxes;
}

class RunCalculationTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
  void TearDown() override { SetDecimalSeparator('.'); }
  // gtest builds a new fixture object for each test, so the list holds only the reports of the
  // running test.
  test_support::MathErrorReports math_errors_;
};

// The row with spaces and signs repeats the readings of the row above it in other spellings and
// must give the same 203.0. In the last row the answer lies between 2^55 and 2^56, where doubles
// are 8 apart, so an error of one unit changes the printed digits.
TEST_F(RunCalculationTest, AnswersWithOneDecimal) {
  // clang-format off
  const struct {
    const char* name;
    Boxes boxes;
    const char* answer;
  } cases[] = {
      {"symmetric",              kOrdinary,                                  "70.7"},
      {"foot on the launch point", {"100", "100", "0", "0", "45", "45"},      "100.0"},
      {"uneven stations",        {"300", "400", "30", "20", "40", "35"},     "203.0"},
      {"spaces and signs",       {" +300 ", "400.", "3e1", "20", "+40", "35"}, "203.0"},
      {"stations on the point",  {"0", "-0", "10", "10", "45", "45"},        "0.0"},
      // Heights above 2^53 show every unit in the last place. The angle's text converts
      // to an extended value, and that value (not its double) is turned into radians.
      {"angle from the extended text", {"1e17", "1e17", "30", "30", "26.37836343010", "45"}, "48341434155193152.0"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const TCalcReply reply = Calculate(c.boxes);
    EXPECT_EQ(reply.outcome, coResult) << c.name;
    EXPECT_EQ(reply.text, c.answer) << c.name;
    EXPECT_EQ(reply.caption, "") << c.name;
  }
}

TEST_F(RunCalculationTest, FailingOutcomesCarryTheirMessages) {
  EXPECT_EQ(MessageFor(coBadInput), "入力に問題があります。\n半角英数字のみを入力してください。");
  // clang-format off
  const struct {
    const char* name;
    Boxes boxes;
    TCalcOutcome outcome;
    const char* message;
  } cases[] = {
      {"fresh window",           {"0", "0", "0", "0", "0", "0"},           coZeroElevation, "φ1またはφ2が0の場合は計算できません。"},
      {"negative zero phi2",     WithBox(kOrdinary, 5, "-0"),              coZeroElevation, "φ1またはφ2が0の場合は計算できません。"},
      {"cancelling sum",         {"100", "100", "135", "135", "45", "45"}, coNoSolution,    "計算できませんでした。"},
      {"oversized elevation",    WithBox(kOrdinary, 4, "1e18"),            coNoSolution,    "計算できませんでした。"},
      {"bad text",               WithBox(kOrdinary, 0, "abc"),             coBadInput,      "入力に問題があります。\n半角英数字のみを入力してください。"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const TCalcReply reply = Calculate(c.boxes);
    EXPECT_EQ(reply.outcome, c.outcome) << c.name;
    EXPECT_EQ(reply.text, c.message) << c.name;
    EXPECT_EQ(reply.caption, "エラー") << c.name;
  }
  // Compares the whole list over all five rows: one report is expected, and a second one from any
  // row fails the test.
  EXPECT_EQ(math_errors_.texts, std::vector<std::string>{"sqrt: DOMAIN error"});
}

TEST_F(RunCalculationTest, EveryBoxRejectsBadTextsAndValuesBeyondDouble) {
  for (std::size_t box = 0; box < 6; ++box) {
    // 1e400 and 1e5000 fail at different stages: the first fits the extended format and is only
    // too large for a double, while the second is already refused as a text.
    for (const char* text : {"", "  ", "１２", "abc", "1e400", "-1e400", "1,5", "\t1", "1e5000"}) {
      EXPECT_EQ(Calculate(WithBox(kOrdinary, box, text)).outcome, coBadInput) << "box " << box << ": " << text;
    }
  }
  EXPECT_EQ(test_support::TakeFpuSnapshot().exception_flags, 0);
}

// The upper tie of double is about 1.79769313486231581e308: 1.7976931348623159e308 lies above it
// and is refused, while 1.797693134862315708e308 rounds to DBL_MAX and gets as far as the
// computation.
TEST_F(RunCalculationTest, ConversionBoundariesOfTheDoubleRange) {
  EXPECT_EQ(Calculate(WithBox(kOrdinary, 0, "1.7976931348623159e308")).outcome, coBadInput) << "past the tie";
  EXPECT_THROW(Calculate(WithBox(kOrdinary, 0, "1.797693134862315708e308")), EOverflow)
      << "DBL_MAX converts, then overflows";
  // Times pi / 180, 1.04e310 degrees are about 1.815e308 radians, beyond DBL_MAX, and 1.02e310 are
  // about 1.780e308, just within it.
  EXPECT_EQ(Calculate(WithBox(kOrdinary, 2, "1.04e310")).outcome, coBadInput) << "angle beyond double in radians";
  EXPECT_EQ(Calculate(WithBox(kOrdinary, 2, "1.02e310")).outcome, coNoSolution)
      << "a double in radians, too large for sin";
}

// The bad text stands once after and once before the zero elevation, so the outcome cannot depend
// on the order of the boxes.
TEST_F(RunCalculationTest, BadTextWinsOverZeroElevation) {
  EXPECT_EQ(Calculate({"0", "0", "0", "0", "0", "x"}).outcome, coBadInput);
  EXPECT_EQ(Calculate({"x", "0", "0", "0", "0", "0"}).outcome, coBadInput);
}

TEST_F(RunCalculationTest, OverflowInTheComputationEscapes) {
  // 1e155 is a valid double, but its square, 1e310, is not.
  EXPECT_THROW(Calculate({"1e155", "0", "45", "45", "45", "45"}), EOverflow);
  EXPECT_THROW(Calculate({"100", "100", "45", "45", "6e-153", "6e-153"}), EOverflow)
      << "S overflows, not the height";
  EXPECT_EQ(test_support::TakeFpuSnapshot().exception_flags, 0);
  EXPECT_EQ(Calculate(kOrdinary).text, "70.7") << "the next command works as before";
  EXPECT_TRUE(math_errors_.texts.empty());
}

// The separator applies to the input only: "100,0" is read under the comma, yet the answer is
// still "70.7".
TEST_F(RunCalculationTest, ReadsTheDecimalSeparatorButAnswersWithAPoint) {
  SetDecimalSeparator(',');
  EXPECT_EQ(Calculate({"100,0", "100", "45,0", "45", "45", "45"}).text, "70.7");
  EXPECT_EQ(Calculate(WithBox(kOrdinary, 0, "100.0")).outcome, coBadInput);
}

TEST_F(RunCalculationTest, SurvivesHostileTexts) {
  const std::string huge(4 << 20, '7');
  const std::string nul_inside(
      "45\0"
      "99",
      5);
  // The last text is 1e1 written with 100000 leading zeros in the exponent, a valid number despite
  // its length.
  for (const std::string& text : {huge, nul_inside, std::string("\xC3\x28"), std::string(100000, ' '),
                                  std::string("1e") + std::string(100000, '0') + "1"}) {
    const TCalcReply reply = Calculate(WithBox(kOrdinary, 3, text));
    // Which of the three outcomes comes back does not matter here; an exception that escapes fails
    // the test.
    EXPECT_TRUE(reply.outcome == coBadInput || reply.outcome == coResult || reply.outcome == coNoSolution);
  }
  EXPECT_EQ(Calculate(WithBox(kOrdinary, 3, nul_inside)).text, "70.7") << "the NUL ends the text";
}

}  // namespace
}  // namespace tsubasami
