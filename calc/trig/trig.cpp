#include "calc/trig/trig.h"

#include <cstdint>
#include <optional>
#include <type_traits>

#include "calc/trig/trig_functions.h"
#include "calc/trig/trig_reduction.h"

namespace tsubasami {
namespace {

using soft::WideValue;

// How far, in units of the last of its 128 bits, a path's normalised result may be from
// the true value: its relative error bound times 2^128, doubled for a true value in the
// binade below, then widened for room: 32 times for the fast path, 4 times for the quick
// one (whose margin is what sends about one argument in 250 on to the fast path).
constexpr std::uint64_t kQuickPathMargin = std::uint64_t{1} << (128 - trig::kQuickPathErrorBits + 1 + 2);
constexpr std::uint64_t kFastPathMargin = std::uint64_t{1} << (128 - trig::kFastPathErrorBits + 1 + 5);

// Rounding to 64 bits turns only where the 64 bits below them are exactly one half, so
// a value whose low word keeps farther than `margin` from that rounds as the true value.
bool RoundingIsDecided(const WideValue& v, std::uint64_t margin) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  const std::uint64_t low = v.m.lo;
  return (low > kHalf ? low - kHalf : kHalf - low) > margin;
}

template <typename Function>
SoftExtended CorrectlyRounded(double x, trig::Paths paths) {
  if (x == 0.0) return std::is_same_v<Function, trig::Cosine> ? SoftExtended(1.0) : SoftExtended(x);
  const bool negative = x < 0.0;
  const trig::ReducedArgument reduced = trig::ReduceByHalfPi(negative ? -x : x);
  if (paths == trig::Paths::kAll) {
    const std::optional<WideValue> quick = Function::Quick(reduced, negative);
    if (quick && RoundingIsDecided(*quick, kQuickPathMargin)) return soft::RoundPackExtended(*quick);
  }
  if (paths != trig::Paths::kAccurateOnly) {
    const WideValue fast = Function::Fast(reduced, negative);
    if (paths == trig::Paths::kFastOnly || RoundingIsDecided(fast, kFastPathMargin))
      return soft::RoundPackExtended(fast);
  }
  return soft::RoundPackExtended(Function::Accurate(reduced, negative));
}

}  // namespace

SoftExtended CorrectlyRoundedSin(double x) { return CorrectlyRounded<trig::Sine>(x, trig::Paths::kAll); }

SoftExtended CorrectlyRoundedCos(double x) { return CorrectlyRounded<trig::Cosine>(x, trig::Paths::kAll); }

SoftExtended CorrectlyRoundedTan(double x) { return CorrectlyRounded<trig::Tangent>(x, trig::Paths::kAll); }

namespace trig {

SoftExtended Sin(double x, Paths paths) { return CorrectlyRounded<Sine>(x, paths); }

SoftExtended Cos(double x, Paths paths) { return CorrectlyRounded<Cosine>(x, paths); }

SoftExtended Tan(double x, Paths paths) { return CorrectlyRounded<Tangent>(x, paths); }

}  // namespace trig

}  // namespace tsubasami
