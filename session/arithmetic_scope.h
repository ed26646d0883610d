// The unit set up for a session's calculations, as the calculator's public functions
// set it up for theirs: the computation word in force whatever the caller's, and on the
// way out the flags cleared and the caller's word back (calc/fpu.h).
#pragma once

#include "calc/fpu.h"

namespace tsubasami::session {

struct ArithmeticScope {
  const ScopedControlWord flags_cleared_on_exit{kComputationControlWord};
  const ComputationScope scope;  // finds the computation word in force: loads nothing
};

}  // namespace tsubasami::session
