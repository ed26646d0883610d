// Each function's two paths, from x's reduced argument to the unrounded value: the
// fast one (calc/trig_fast.h) and the accurate one (calc/trig_accurate.h). calc/trig.cpp
// rounds them; the tests measure each path on its own.
#pragma once

#include "calc/trig_accurate.h"
#include "calc/trig_fast.h"
#include "calc/trig_quadrant.h"
#include "calc/trig_reduction.h"

namespace tsubasami::trig {

struct Sine {
  static soft::WideValue Fast(const ReducedArgument& reduced, bool negative) {
    const SineCosine sc = FastSineCosine(reduced.r, WantedForSine(reduced.quadrant));
    return SineInQuadrant(sc, reduced.quadrant, negative);
  }
  static soft::WideValue Accurate(const ReducedArgument& reduced, bool negative) {
    return SineInQuadrant(AccurateSineCosine(reduced.r), reduced.quadrant, negative);
  }
};

// cos x = sin(|x| + pi/2): one quadrant on, the sign of x left out.
struct Cosine {
  static soft::WideValue Fast(const ReducedArgument& reduced, bool) {
    const unsigned quadrant = (reduced.quadrant + 1) & 3U;
    return SineInQuadrant(FastSineCosine(reduced.r, WantedForSine(quadrant)), quadrant, false);
  }
  static soft::WideValue Accurate(const ReducedArgument& reduced, bool) {
    return SineInQuadrant(AccurateSineCosine(reduced.r), (reduced.quadrant + 1) & 3U, false);
  }
};

// The fast path from the tangent's own series, the accurate one as sine over cosine.
struct Tangent {
  static soft::WideValue Fast(const ReducedArgument& reduced, bool negative) {
    const soft::WideValue tan_or_cot = FastTangent(reduced.r, (reduced.quadrant & 1U) != 0);
    return TangentFromTangentOrCotangent(tan_or_cot, reduced.quadrant, negative);
  }
  static soft::WideValue Accurate(const ReducedArgument& reduced, bool negative) {
    return TangentInQuadrant(AccurateSineCosine(reduced.r), reduced.quadrant, negative);
  }
};

}  // namespace tsubasami::trig
