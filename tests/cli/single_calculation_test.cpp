/*
 * Calls RunSingleCalculation in the test's own process, with two in-memory sinks in place of
 * standard output and standard error, and compares the exit code and both texts exactly. A table
 * covers the outcomes, and two more tests cover what one call could leave behind for the next. The
 * decimal separator is state shared by the whole process: the table's fixture sets it to a point
 * before each case, and the comma test puts the point back when it is done.
 */
#include "cli/single_calculation.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "batch/io/byte_stream.h"
#include "calc/decimal_separator.h"
#include "cli/exit_codes.h"

namespace tsubasami::cli {
namespace {

using batch::StringSink;

// The window's messages in English, as a process under the C locale prints them; the
// Japanese ones are checked through the real executable (process_test.cpp).
const std::string kBadInput =
    "There is a problem with the input.\nPlease enter half-width alphanumeric characters only.\n";
// Only the first line of the report; each case adds the line that names the angles. A typed -0
// counts as zero too, and is reported as "φ2 is 0".
const std::string kZeroElevation = "The calculation is impossible when φ1 or φ2 is 0.\n";
const std::string kNoSolution = "The calculation was not possible.\n";
// The overflow case uses 1e155, which is a valid double although its square, 1e310, is above the
// largest one, about 1.8e308. A text such as 1e400 is already too large to read and gives
// kBadInput instead.
const std::string kOverflow = "Floating point overflow.\n";
const std::string kDomainError = "sqrt: DOMAIN error\n";

struct SingleCase {
  const char* name;
  // The six texts in the order L1, L2, θ1, θ2, φ1, φ2, unparsed. All of them are read before the
  // zero check, so "0" and "x" as the two elevations give bad input.
  TCalcTexts texts;
  int exit_code;
  std::string out;
  std::string err;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const SingleCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const SingleCase kSingleCases[] = {
    // name                          L1       L2      T1      T2      P1     P2          exit           out       err
    {"Height",                       {"100",  "100",  "45",   "45",   "45",  "45"},      kExitSuccess,  "70.7\n", ""},
    {"SignedValuesAsTyped",          {"-5",   "-.5",  "-0",   "45",   "45",  "45"},      kExitSuccess,  "2.7\n",  ""},
    {"StartingBoxesAreZeroElevation",{"0",    "0",    "0",    "0",    "0",   "0"},       kExitNoAnswer, "",       kZeroElevation + "φ1 and φ2 are 0\n"},
    {"OneZeroElevationNamed",        {"100",  "100",  "45",   "45",   "45",  "-0"},      kExitNoAnswer, "",       kZeroElevation + "φ2 is 0\n"},
    {"FullWidthDigitsAreBadInput",   {"１２", "100",  "45",   "45",   "45",  "45"},      kExitNoAnswer, "",       kBadInput + "L1: \"１２\" is not a number (write it in half-width characters: \"12\")\n"},
    {"BadTextWinsOverZeroElevation", {"100",  "100",  "45",   "45",   "0",   "x"},       kExitNoAnswer, "",       kBadInput + "φ2: \"x\" is not a number\n"},
    {"OutOfDoubleRangeIsBadInput",   {"100",  "100",  "45",   "45",   "45",  "1e400"},   kExitNoAnswer, "",       kBadInput + "φ2: \"1e400\" is out of range\n"},
    {"LengthOutOfDoubleRange",       {"100",  "2e308","45",   "45",   "45",  "45"},      kExitNoAnswer, "",       kBadInput + "L2: \"2e308\" is out of range\n"},
    {"EmptyBoxNamed",                {"100",  "100",  " ",    "45",   "45",  "45"},      kExitNoAnswer, "",       kBadInput + "θ1 is empty\n"},
    {"DomainReportBeforeMessage",    {"100",  "100",  "135",  "135",  "45",  "45"},      kExitNoAnswer, "",       kDomainError + kNoSolution},
    {"OverflowFault",                {"1e155","0",    "45",   "45",   "45",  "45"},      kExitNoAnswer, "",       kOverflow},
};
// clang-format on

class SingleCalculationCases : public ::testing::TestWithParam<SingleCase> {
 protected:
  // Texts such as "-.5" need the point, so no case relies on what ran before it.
  void SetUp() override { SetDecimalSeparator('.'); }
};

// One of the two sinks stays empty in every case: an answer goes to out alone, a message to err
// alone.
TEST_P(SingleCalculationCases, WritesAnswerOrMessage) {
  StringSink out;
  StringSink err;
  EXPECT_EQ(RunSingleCalculation(GetParam().texts, out, err), GetParam().exit_code);
  EXPECT_EQ(out.Text(), GetParam().out);
  EXPECT_EQ(err.Text(), GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SingleCalculationCases, ::testing::ValuesIn(kSingleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The overflow fault leaves the next calculation as good as new.
TEST(SingleCalculationTest, CalculatesAfterOverflow) {
  // Both runs share these sinks, so the final text also proves that the overflow wrote nothing to
  // out.
  StringSink out;
  StringSink err;
  RunSingleCalculation({"1e155", "0", "45", "45", "45", "45"}, out, err);
  EXPECT_EQ(RunSingleCalculation({"100", "100", "45", "45", "45", "45"}, out, err), kExitSuccess);
  EXPECT_EQ(out.Text(), "70.7\n");
}

TEST(SingleCalculationTest, ReadsValuesWithCommaSeparator) {
  SetDecimalSeparator(',');
  StringSink out;
  StringSink err;
  const int exit_code = RunSingleCalculation({"100,0", "100", "45", "45", "45,0", "45"}, out, err);
  // The point is restored before the checks, so other tests in this process get it back whatever
  // the checks find.
  SetDecimalSeparator('.');
  EXPECT_EQ(exit_code, kExitSuccess);
  EXPECT_EQ(out.Text(), "70.7\n");
}

}  // namespace
}  // namespace tsubasami::cli
