// A large, fixed corpus of readings as people type them, for comparing the x87 and the
// software backends answer for answer: lengths in 0.01 m steps, angles in 0.1 and
// 0.01 degree steps, both stations, swept systematically and drawn at random, plus the
// hard cases of the calculation (right angles, sums of 180 and 270 degrees, overflow).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/run_calculation.h"

namespace tsubasami::test_support {

struct Reading {
  std::string l1, l2, t1, t2, p1, p2;
  TCalcTexts Texts() const { return {l1, l2, t1, t2, p1, p2}; }
};

std::vector<Reading> RealisticReadings();

// One line per reading: the outcome's name and, with a result, the answer text.
//   "ok 70.7", "no-solution", "overflow"
std::string AnswerLine(const Reading& reading);

// A question to the calculation and its answer, as text.
struct CorpusLine {
  std::string question;
  std::string answer;
};

// The readings with their answers, then the conversions' own corpus: random texts
// whose conversion rounds more than once (many digits, exponents to +-5000, overflow
// and underflow) with the value's fields, and doubles of every size with their text.
std::vector<CorpusLine> BackendCorpus();

// FNV-1a over the answer lines of readings [first, first + count), each ended by "\n".
std::uint64_t DigestOfAnswers(const std::vector<std::string>& answers, std::size_t first, std::size_t count);

}  // namespace tsubasami::test_support
