// An angle t in [0, pi/4] split at the nearest table anchor (calc/trig/trig_table.h):
// t = i/128 + d with |d| <= 1/256, the split both series paths of the sine and tangent
// start from.
//   SplitAtAnchor(0.5 in fixed point)      -> {64, 0, false}
//   SplitAtAnchor(0.5 - 2^-10 in fixed point) -> {64, 2^-10, true}
#pragma once

#include <cstddef>
#include <cstdint>

#include "calc/trig/trig_table.h"
#include "calc/uint128.h"

namespace tsubasami::trig {

struct AnchorSplit {
  std::size_t index;
  UInt128 magnitude;  // |d|, in the fixed point of calc/wide_arithmetic.h
  bool below;         // d < 0
};

// For a fixed-point t < 1.
inline AnchorSplit SplitAtAnchor(UInt128 t) {
  constexpr int kIndexShift = 63 - kTableStepBits;  // t's bits 127 .. 120 hold t * 128
  constexpr std::uint64_t kHalfStep = std::uint64_t{1} << (kIndexShift - 1);
  const std::uint64_t index = (t.hi + kHalfStep) >> kIndexShift;
  const UInt128 anchor{index << kIndexShift, 0};
  if (t < anchor) return {static_cast<std::size_t>(index), anchor - t, true};
  return {static_cast<std::size_t>(index), t - anchor, false};
}

}  // namespace tsubasami::trig
