// The unit set up for a session's calculations, as the calculator's public functions
// set it up for theirs: the computation word in force whatever the caller's, and on the
// way out the flags cleared and the caller's word back (calc/fpu.h).
#pragma once

#include "calc/fpu.h"

namespace tsubasami::session {

class ArithmeticScope {
 public:
  ArithmeticScope() : flags_cleared_on_exit_(kComputationControlWord) {}
  ArithmeticScope(const ArithmeticScope&) = delete;
  ArithmeticScope& operator=(const ArithmeticScope&) = delete;

  const ComputationScope& Scope() const { return scope_; }

 private:
  const ScopedControlWord flags_cleared_on_exit_;
  // Finds the computation word in force and loads nothing; on the software format it is
  // empty and takes no room of its own.
  [[no_unique_address]] const ComputationScope scope_;
};

}  // namespace tsubasami::session
