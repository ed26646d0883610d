// Collects the calculation's domain error reports ("sqrt: DOMAIN error") instead of
// printing them, for as long as it lives; the reporter before it comes back afterwards.
#pragma once

#include <string>
#include <vector>

#include "calc/scoped_math_error_reporter.h"

namespace tsubasami::test_support {

class MathErrorReports {
 public:
  MathErrorReports() : reporter_([this](const std::string& text) { texts.push_back(text); }) {}

  std::vector<std::string> texts;

 private:
  ScopedMathErrorReporter reporter_;
};

}  // namespace tsubasami::test_support
