// The shipped tsubasami-calc, which the release build links with link-time optimisation,
// answers the whole realistic corpus as the library that every other test checks: no
// optimisation across files moves a rounding point.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "calc/scoped_math_error_reporter.h"
#include "process_runner.h"
#include "tests/calc/realistic_readings.h"

#ifndef TSUBASAMI_CALC_PATH
#error "TSUBASAMI_CALC_PATH must name the built tsubasami-calc"
#endif

namespace tsubasami::cli {
namespace {

using tsubasami::test_support::Reading;

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// The corpus as a batch file. Its texts hold no comma, quote or line break, so the
// program's answer is the 8th field of its line.
std::string BatchInput(const std::vector<Reading>& readings) {
  std::string input = "L1,L2,θ1,θ2,φ1,φ2\n";
  for (const Reading& r : readings) {
    for (const std::string* text : {&r.l1, &r.l2, &r.t1, &r.t2, &r.p1, &r.p2}) {
      EXPECT_EQ(text->find_first_of(",\"\r\n"), std::string::npos) << *text;
      input += *text;
      input += text == &r.p2 ? '\n' : ',';
    }
  }
  return input;
}

// The batch's line as the corpus writes it: "ok 70.7", "no-solution", "overflow".
std::string AnswerLineOf(const std::string& batch_line) {
  const std::vector<std::string> fields = SplitFields(batch_line);
  if (fields.size() < 8) return "unreadable line: " + batch_line;
  return fields[7].empty() ? fields[6] : fields[6] + " " + fields[7];
}

TEST(ShippedProgram, AnswersTheRealisticCorpusAsTheLibrary) {
  const std::vector<Reading> readings = tsubasami::test_support::RealisticReadings();
  const test_support::ProcessResult result = test_support::RunProcess(
      TSUBASAMI_CALC_PATH, {.arguments = {"--batch", "-"}, .standard_input = BatchInput(readings)});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);  // the column names
  std::size_t compared = 0, differing = 0;
  const ScopedMathErrorReporter quiet([](const std::string&) {});
  for (const Reading& reading : readings) {
    ASSERT_TRUE(std::getline(lines, line)) << "the program answered " << compared << " readings only";
    const std::string expected = tsubasami::test_support::AnswerLine(reading);
    if (AnswerLineOf(line) != expected && ++differing <= 5) {
      ADD_FAILURE() << reading.l1 << ' ' << reading.l2 << ' ' << reading.t1 << ' ' << reading.t2 << ' '
                    << reading.p1 << ' ' << reading.p2 << ": the program says \"" << line << "\", the library \""
                    << expected << '"';
    }
    ++compared;
  }
  EXPECT_EQ(differing, 0U) << "of " << compared;
}

}  // namespace
}  // namespace tsubasami::cli
