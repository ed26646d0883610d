// The height straight from the formula, computed by MPFR with 160 bits (sine and tangent
// correctly rounded), for inputs where the formula is well conditioned: no cancellation in
// the denominator, moderate angles and magnitudes. It shares no code with the computation.
#pragma once

#include <optional>

#include "calc/altitude.h"

namespace tsubasami::fuzz {

// Relative agreement the computation must reach where a reference exists.
inline constexpr long double kReferenceTolerance = 1e-9L;

// Nothing where the input is outside the well-conditioned region.
std::optional<long double> ReferenceHeight(const TAltitudeInput& in);

}  // namespace tsubasami::fuzz
