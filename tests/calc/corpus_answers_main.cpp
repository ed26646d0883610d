// Prints each question of the backend corpus and its answer, one per line:
//   L1 L2 T1 T2 P1 P2<TAB>answer     (and text<TAB>fields, double<TAB>text)
// scripts/compare_backends.sh runs it from an x87 and a software build and compares.
#include <cstdio>
#include <string>

#include "calc/math_functions.h"
#include "realistic_readings.h"

int main() {
  tsubasami::SetMathErrorReporter([](const std::string&) {});
  for (const tsubasami::test_support::CorpusLine& line : tsubasami::test_support::BackendCorpus()) {
    std::printf("%s\t%s\n", line.question.c_str(), line.answer.c_str());
  }
  return 0;
}
