// RunCalculation on the realistic corpus, and the two conversions on their own random
// corpus, give the pinned answers block by block (data/run_calculation_digests.txt). Every
// backend gives the same answers: the sine and tangent are correctly rounded everywhere.
// scripts/compare_backends.sh compares an x87 and a software build and rewrites the file.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/extended.h"
#include "calc/scoped_math_error_reporter.h"
#include "realistic_readings.h"

namespace tsubasami {
namespace {

constexpr std::size_t kBlock = 4096;

std::string DataPath(const char* name) { return std::string(TSUBASAMI_TEST_DATA_DIR) + "/" + name; }

std::vector<std::uint64_t> ReadDigests() {
  std::ifstream in(DataPath("run_calculation_digests.txt"));
  std::vector<std::uint64_t> digests;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') digests.push_back(std::stoull(line, nullptr, 16));
  }
  return digests;
}

struct PinnedAnswer {
  std::size_t index;
  std::string question;
  std::string answer;
};

// Lines "index<TAB>question<TAB>answer"; "#" starts a comment.
std::vector<PinnedAnswer> ReadIllConditionedAnswers() {
  std::ifstream in(DataPath("ill_conditioned_answers.txt"));
  std::vector<PinnedAnswer> pinned;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string index;
    PinnedAnswer p;
    std::getline(fields, index, '\t');
    std::getline(fields, p.question, '\t');
    std::getline(fields, p.answer, '\t');
    p.index = std::stoul(index);
    pinned.push_back(p);
  }
  return pinned;
}

std::vector<std::string> CorpusAnswers() {
  std::vector<std::string> answers;
  const ScopedMathErrorReporter quiet([](const std::string&) {});
  for (test_support::CorpusLine& line : test_support::BackendCorpus()) answers.push_back(std::move(line.answer));
  return answers;
}

// Where the denominator cancels (theta1 + theta2 = 270 degrees with phi1 = phi2) or both
// elevations are 90 degrees, the last bits of the sine and tangent decide the answer: a
// sample of such readings is pinned one by one, so a change shows which one moved. Each
// is answered on its own, without the rest of the corpus.
TEST(RunCalculationCorpus, IllConditionedReadingsAnswerAsPinned) {
  const std::vector<PinnedAnswer> pinned = ReadIllConditionedAnswers();
  ASSERT_GT(pinned.size(), 100U);
  const ScopedMathErrorReporter quiet([](const std::string&) {});
  for (const PinnedAnswer& p : pinned) {
    std::istringstream fields(p.question);
    test_support::Reading reading;
    ASSERT_TRUE(fields >> reading.l1 >> reading.l2 >> reading.t1 >> reading.t2 >> reading.p1 >> reading.p2)
        << p.question;
    EXPECT_EQ(test_support::AnswerLine(reading), p.answer) << p.question;
  }
}

TEST(RunCalculationCorpus, AnswersAsPinned) {
  const std::vector<std::string> answers = CorpusAnswers();

  const std::vector<std::uint64_t> digests = ReadDigests();
  ASSERT_EQ(digests.size(), (answers.size() + kBlock - 1) / kBlock)
      << "the corpus changed: run scripts/compare_backends.sh";
  for (std::size_t block = 0; block < digests.size(); ++block) {
    const std::uint64_t digest = test_support::DigestOfAnswers(answers, block * kBlock, kBlock);
    if (digest == digests[block]) continue;
    ADD_FAILURE() << "questions " << block * kBlock << " to " << (block + 1) * kBlock - 1
                  << " answer differently from the pinned answers (compare with scripts/compare_backends.sh)";
  }
}

}  // namespace
}  // namespace tsubasami
