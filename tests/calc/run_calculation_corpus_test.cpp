// RunCalculation on the realistic corpus, and the two conversions on their own random
// corpus, give the answers the x87 build gave, block by block
// (data/run_calculation_digests.txt), except at the questions listed in
// data/backend_differences.txt, where each backend must give its own listed answer.
// scripts/compare_backends.sh rewrites both files from an x87 and a software build.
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

struct Difference {
  std::size_t index;
  std::string x87;
  std::string soft;
};

std::string DataPath(const char* name) { return std::string(TSUBASAMI_TEST_DATA_DIR) + "/" + name; }

// Lines "index<TAB>reading<TAB>x87 answer<TAB>soft answer"; "#" starts a comment.
std::vector<Difference> ReadDifferences() {
  std::ifstream in(DataPath("backend_differences.txt"));
  std::vector<Difference> differences;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string index, reading;
    Difference d;
    std::getline(fields, index, '\t');
    std::getline(fields, reading, '\t');
    std::getline(fields, d.x87, '\t');
    std::getline(fields, d.soft, '\t');
    d.index = std::stoul(index);
    differences.push_back(d);
  }
  return differences;
}

std::vector<std::uint64_t> ReadDigests() {
  std::ifstream in(DataPath("run_calculation_digests.txt"));
  std::vector<std::uint64_t> digests;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') digests.push_back(std::stoull(line, nullptr, 16));
  }
  return digests;
}

TEST(RunCalculationCorpus, AnswersAsTheX87BuildDid) {
  std::vector<std::string> answers;
  {
    const ScopedMathErrorReporter quiet([](const std::string&) {});
    for (test_support::CorpusLine& line : test_support::BackendCorpus()) answers.push_back(std::move(line.answer));
  }

  for (const Difference& d : ReadDifferences()) {
    ASSERT_LT(d.index, answers.size());
    EXPECT_EQ(answers[d.index], TSUBASAMI_SOFT_EXTENDED ? d.soft : d.x87) << "reading " << d.index;
    answers[d.index] = d.x87;
  }
  const std::vector<std::uint64_t> digests = ReadDigests();
  ASSERT_EQ(digests.size(), (answers.size() + kBlock - 1) / kBlock)
      << "the corpus changed: run scripts/compare_backends.sh";
  for (std::size_t block = 0; block < digests.size(); ++block) {
    const std::uint64_t digest = test_support::DigestOfAnswers(answers, block * kBlock, kBlock);
    if (digest == digests[block]) continue;
    ADD_FAILURE() << "questions " << block * kBlock << " to " << (block + 1) * kBlock - 1
                  << " answer differently from the x87 build (compare with scripts/compare_backends.sh)";
  }
}

}  // namespace
}  // namespace tsubasami
