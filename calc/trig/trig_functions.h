// Each function's three paths, from x's reduced argument to the unrounded value: the
// quick one (calc/trig/trig_quick.h, which gives nothing below its reach), the fast one
// (calc/trig/trig_fast.h) and the accurate one (calc/trig/trig_accurate.h). calc/trig/trig.cpp rounds
// them; the tests measure each path on its own.
#pragma once

#include <optional>

#include "calc/trig/trig_accurate.h"
#include "calc/trig/trig_fast.h"
#include "calc/trig/trig_quadrant.h"
#include "calc/trig/trig_quick.h"
#include "calc/trig/trig_reduction.h"

namespace tsubasami::trig {

struct Sine {
  static std::optional<soft::WideValue> Quick(const ReducedArgument& reduced, bool negative) {
    const std::optional<SineCosine> sc = QuickSineCosine(reduced.r, WantedForSine(reduced.quadrant));
    if (!sc) return std::nullopt;
    return SineInQuadrant(*sc, reduced.quadrant, negative);
  }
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
  static std::optional<soft::WideValue> Quick(const ReducedArgument& reduced, bool) {
    const unsigned quadrant = (reduced.quadrant + 1) & 3U;
    const std::optional<SineCosine> sc = QuickSineCosine(reduced.r, WantedForSine(quadrant));
    if (!sc) return std::nullopt;
    return SineInQuadrant(*sc, quadrant, false);
  }
  static soft::WideValue Fast(const ReducedArgument& reduced, bool) {
    const unsigned quadrant = (reduced.quadrant + 1) & 3U;
    return SineInQuadrant(FastSineCosine(reduced.r, WantedForSine(quadrant)), quadrant, false);
  }
  static soft::WideValue Accurate(const ReducedArgument& reduced, bool) {
    return SineInQuadrant(AccurateSineCosine(reduced.r), (reduced.quadrant + 1) & 3U, false);
  }
};

// The quick and fast paths from the tangent's own series, the accurate one as sine over
// cosine.
struct Tangent {
  static std::optional<soft::WideValue> Quick(const ReducedArgument& reduced, bool negative) {
    const std::optional<soft::WideValue> tan_or_cot = QuickTangent(reduced.r, (reduced.quadrant & 1U) != 0);
    if (!tan_or_cot) return std::nullopt;
    return TangentFromTangentOrCotangent(*tan_or_cot, reduced.quadrant, negative);
  }
  static soft::WideValue Fast(const ReducedArgument& reduced, bool negative) {
    const soft::WideValue tan_or_cot = FastTangent(reduced.r, (reduced.quadrant & 1U) != 0);
    return TangentFromTangentOrCotangent(tan_or_cot, reduced.quadrant, negative);
  }
  static soft::WideValue Accurate(const ReducedArgument& reduced, bool negative) {
    return TangentInQuadrant(AccurateSineCosine(reduced.r), reduced.quadrant, negative);
  }
};

}  // namespace tsubasami::trig
