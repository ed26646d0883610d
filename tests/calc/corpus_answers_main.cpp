// Prints each reading of the realistic corpus and its answer, one per line:
//   L1 L2 T1 T2 P1 P2<TAB>answer
// scripts/compare_backends.sh runs it from an x87 and a software build and compares.
#include <cstdio>
#include <string>

#include "calc/x87_math.h"
#include "realistic_readings.h"

int main() {
  tsubasami::SetMathErrorReporter([](const std::string&) {});
  for (const tsubasami::testing::Reading& r : tsubasami::testing::RealisticReadings()) {
    const std::string answer = tsubasami::testing::AnswerLine(r);
    std::printf("%s %s %s %s %s %s\t%s\n", r.l1.c_str(), r.l2.c_str(), r.t1.c_str(), r.t2.c_str(), r.p1.c_str(),
                r.p2.c_str(), answer.c_str());
  }
  return 0;
}
