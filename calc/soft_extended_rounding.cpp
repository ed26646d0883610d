/*
 * Normalises wide magnitudes and rounds them, ties to even, into extended values or doubles. An
 * extended result first tries a short path that handles normal exponents below the greatest one;
 * whatever that declines goes through RoundToFormat, which also covers zero, subnormals and
 * overflow. Doubles take the general path directly. Both paths must round alike, because the
 * caller cannot tell which one ran.
 */
#include "calc/soft_extended_rounding.h"

#include <bit>
#include <optional>

namespace tsubasami::soft {
namespace {

bool RoundsUp(UInt128 rest, UInt128 half, bool odd) { return rest > half || (rest == half && odd); }

}  // namespace

WideValue Normalised(bool negative, int exponent, UInt128 m) {
  if (m.IsZero()) return {negative, 0, m};
  const int shift = CountLeadingZeros(m);
  // For example, m = 1 with exponent 127 shifts left by 127 and becomes 2^127 with exponent 0;
  // both stand for 1.
  return {negative, exponent - shift, ShiftLeft(m, shift)};
}

RoundedFields RoundToFormat(const WideValue& value, const BinaryFormat& format) {
  if (value.m.IsZero()) return {value.negative, false, 0, 0};
  int exponent = value.exponent;
  int shift = 128 - format.precision;
  if (exponent < format.min_exponent) {  // below the normal range: fewer bits are kept
    // Each step below the least exponent costs one bit: an extended exponent of -16384 gives shift
    // 66 and leaves 62 bits.
    shift += format.min_exponent - exponent;
    exponent = format.min_exponent;
  }
  std::uint64_t significand = 0;
  if (shift <= 128) {
    const UInt128 kept = shift == 128 ? UInt128{} : ShiftRight(value.m, shift);
    const UInt128 rest = value.m - (shift == 128 ? UInt128{} : ShiftLeft(kept, shift));
    const UInt128 half = ShiftLeft(UInt128{0, 1}, shift - 1);
    significand = kept.lo;
    // A lost bit ORed into bit 0 makes rest differ from half, so a value just above a tie is not
    // rounded as one.
    if (RoundsUp(rest, half, (significand & 1U) != 0)) ++significand;
  }  // further down the value is below half the least subnormal: zero
  const std::uint64_t carried = format.precision == 64 ? 0 : std::uint64_t{1} << format.precision;
  if (significand == carried && shift == 128 - format.precision) {  // rounded up to the next binade
    significand = std::uint64_t{1} << (format.precision - 1);
    exponent += 1;
  }
  if (exponent > format.max_exponent) return {value.negative, true, 0, 0};
  // A subnormal that rounds up into the integer bit counts as normal here: min_exponent +
  // max_exponent gives biased exponent 1, the least normal.
  const bool normal = ((significand >> (format.precision - 1)) & 1U) != 0;
  return {value.negative, false, normal ? exponent + format.max_exponent : 0, significand};
}

namespace {

// A normal extended result, the usual case: the top 64 bits, rounded by the low 64. The
// same rounding as RoundToFormat's, with the shifts known.
std::optional<SoftExtended> RoundPackNormalExtended(const WideValue& value) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  // The greatest exponent is declined too, since a carry there must become infinity; zero fails
  // the leading-bit test.
  if ((value.m.hi & kHalf) == 0 || value.exponent < kExtendedFormat.min_exponent ||
      value.exponent >= kExtendedFormat.max_exponent)
    return std::nullopt;
  std::uint64_t significand = value.m.hi;
  int exponent = value.exponent;
  // The increment runs only when rounding up, and gives 0 only from a significand of all ones.
  if (RoundsUp(UInt128{0, value.m.lo}, UInt128{0, kHalf}, (significand & 1U) != 0) && ++significand == 0) {
    significand = kHalf;  // rounded up to the next binade
    exponent += 1;
  }
  return SoftExtended::FromFields(value.negative, exponent + kExtendedFormat.max_exponent, significand);
}

}  // namespace

SoftExtended RoundPackExtended(const WideValue& value) {
  if (const std::optional<SoftExtended> normal = RoundPackNormalExtended(value)) return *normal;
  const RoundedFields r = RoundToFormat(value, kExtendedFormat);
  // The extended format stores its integer bit, so infinity needs bit 63 set.
  if (r.infinite) return SoftExtended::FromFields(r.negative, 0x7FFF, std::uint64_t{1} << 63);
  return SoftExtended::FromFields(r.negative, r.biased_exponent, r.significand);
}

double RoundPackDouble(const WideValue& value) {
  const RoundedFields r = RoundToFormat(value, kDoubleFormat);
  const std::uint64_t sign = r.negative ? std::uint64_t{1} << 63 : 0;
  if (r.infinite) return std::bit_cast<double>(sign | 0x7FF0000000000000ULL);
  const std::uint64_t fraction = r.significand & ((std::uint64_t{1} << 52) - 1);
  return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(r.biased_exponent) << 52) | fraction);
}

}  // namespace tsubasami::soft
