// sin, cos and tan of i/128 for i = 0 .. 101, the anchors of the fast sine and tangent
// (calc/trig/trig_fast.h): an angle t in [0, pi/4] is i/128 + d with |d| <= 1/256.
// Each entry is the value times 2^127 rounded to the nearest integer (error at most
// 2^-128), in the 128-bit fixed point of calc/wide_arithmetic.h.
//   kAnchors[0]   -> {0, 2^127, 0}                                         (sin, cos, tan 0)
//   kAnchors[1]   -> {0x00FFFF5555777774..., 0x7FFF0000555549F4..., 0x0100015557777AEB...}
// tools/trig_table.cpp writes calc/trig/trig_table.cpp; tests/calc/trig/trig_test.cpp checks
// every entry against MPFR.
#pragma once

#include <array>
#include <cstddef>

#include "calc/uint128.h"

namespace tsubasami::trig {

inline constexpr int kTableStepBits = 7;  // anchors 2^-7 apart
inline constexpr std::size_t kTableEntries = 102;

struct Anchor {
  UInt128 sine;
  UInt128 cosine;
  UInt128 tangent;  // below 2 up to 101/128
};

extern const std::array<Anchor, kTableEntries> kAnchors;

}  // namespace tsubasami::trig
