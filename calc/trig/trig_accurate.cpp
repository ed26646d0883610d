/*
 * Sums both Taylor series in fixed point from one shared square of r.
 */
#include "calc/trig/trig_accurate.h"

#include "calc/trig/trig_series.h"
#include "calc/wide_arithmetic.h"

namespace tsubasami::trig {

SineCosine AccurateSineCosine(const soft::WideValue& r) {
  const UInt128 z = wide::ToFixed(wide::Multiply(r, r));
  // Multiplying by r as a WideValue keeps a tiny sine's relative precision and its sign.
  return {wide::Multiply(r, wide::FromFixed(SineSeries<kMostTerms>(z), false)),
          wide::FromFixed(CosineSeries<kMostTerms>(z), false)};
}

}  // namespace tsubasami::trig
