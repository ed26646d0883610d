// Routes the calculation's domain error report ("sqrt: DOMAIN error") for a scope.
#pragma once

#include <utility>

#include "calc/math_functions.h"

namespace tsubasami {

// Installs `reporter` for its lifetime and puts the previous one back afterwards.
class ScopedMathErrorReporter {
 public:
  explicit ScopedMathErrorReporter(MathErrorReporter reporter)
      : previous_(SetMathErrorReporter(std::move(reporter))) {}
  ~ScopedMathErrorReporter() { SetMathErrorReporter(std::move(previous_)); }
  ScopedMathErrorReporter(const ScopedMathErrorReporter&) = delete;
  ScopedMathErrorReporter& operator=(const ScopedMathErrorReporter&) = delete;

 private:
  MathErrorReporter previous_;
};

}  // namespace tsubasami
