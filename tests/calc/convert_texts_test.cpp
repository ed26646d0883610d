/*
 * Checks how six text boxes become the numbers a calculation works with. A table of bad inputs
 * goes through ConvertTexts and then RunCalculation, and both must blame the same box for the same
 * reason. One good input is then compared with values worked out separately, bit for bit where
 * angles are concerned.
 */
#include "calc/convert_texts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

#include "calc/run_calculation.h"
#include "tests/support/exact_values.h"

namespace tsubasami {
namespace {

// The box is a zero-based index in the order L1, L2, T1, T2, P1, P2, so "x" in the fourth text is
// box 3.
struct FailureCase {
  const char* name;
  TCalcTexts texts;
  std::size_t box;
  TextProblem problem;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The two large-number problems differ by format: 1e5000 does not fit an extended value and counts
// as not a number, while 1e400 fits one but not a double and is out of range. 1e311 degrees is
// still about 1.75e309 radians, above the double limit of about 1.8e308.
class ConvertTextsFailure : public testing::TestWithParam<FailureCase> {};

// Which box is blamed, and why: the first failure in box order, classified.
TEST_P(ConvertTextsFailure, BlamesTheFirstFailingBox) {
  const FailureCase& c = GetParam();
  const TextConversion conversion = ConvertTexts(c.texts);
  EXPECT_FALSE(conversion.Converted());
  EXPECT_EQ(conversion.box, c.box);
  EXPECT_EQ(conversion.problem, c.problem);
  // The calculation's reply carries the same conversion.
  const TCalcReply reply = RunCalculation(c.texts);
  EXPECT_EQ(reply.outcome, coBadInput);
  EXPECT_EQ(reply.conversion.box, c.box);
  EXPECT_EQ(reply.conversion.problem, c.problem);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boxes, ConvertTextsFailure, testing::Values(
    FailureCase{"EmptyL1", {"", "400", "30", "20", "40", "35"}, 0, TextProblem::kEmpty},
    FailureCase{"SpacesOnlyL2", {"300", "   ", "30", "20", "40", "35"}, 1, TextProblem::kEmpty},
    FailureCase{"WordInTheta1", {"300", "400", "45度", "20", "40", "35"}, 2, TextProblem::kNotANumber},
    FailureCase{"FirstFailureStopsTheRest", {"300", "400", "30", "x", "", "1e400"}, 3, TextProblem::kNotANumber},
    FailureCase{"BeyondExtendedIsNotANumber", {"300", "400", "30", "20", "1e5000", "35"}, 4, TextProblem::kNotANumber},
    FailureCase{"LengthBeyondDouble", {"1e400", "400", "30", "20", "40", "35"}, 0, TextProblem::kOutOfRange},
    FailureCase{"RadiansBeyondDouble", {"300", "400", "30", "20", "40", "1e311"}, 5, TextProblem::kOutOfRange}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });
// clang-format on

// The values are the calculation's own: lengths rounded to double, angles through
// DegreesToRadians.
TEST(ConvertTexts, GivesTheValuesTheCalculationComputesWith) {
  const TextConversion conversion = ConvertTexts({"300", " 4e2 ", "30", "20", "40", "35"});
  ASSERT_TRUE(conversion.Converted());
  // With no box to blame, the index is one past the last box.
  EXPECT_EQ(conversion.box, kBoxCount);
  const TAltitudeInput& v = conversion.values;
  EXPECT_EQ(v.L1, 300.0);
  EXPECT_EQ(v.L2, 400.0);
  const double degrees[] = {30, 20, 40, 35};
  const double radians[] = {v.T1, v.T2, v.P1, v.P2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(test_support::Bits(radians[i]), test_support::Bits(DegreesToRadians(Extended(degrees[i])))) << i;
  }
  const TCalcReply reply = RunCalculation({"300", " 4e2 ", "30", "20", "40", "35"});
  EXPECT_EQ(test_support::Bits(reply.conversion.values.P2), test_support::Bits(v.P2));
}

}  // namespace
}  // namespace tsubasami
