/*
 * Rounds an unpacked 128-bit magnitude once and packs it as an extended value or a double.
 * RoundToFormat does the arithmetic for either format and returns plain fields; the two packing
 * functions lay those out in the format's bits and supply the infinity pattern on overflow. A
 * nonzero magnitude must arrive normalised, since the shifts count from bit 127.
 */
#include "calc/soft/soft_extended_rounding.h"

#include <bit>

namespace tsubasami::soft {
namespace {

bool RoundsUp(UInt128 rest, UInt128 half, bool odd) { return rest > half || (rest == half && odd); }

}  // namespace

RoundedFields RoundToFormat(const WideValue& value, const BinaryFormat& format) {
  if (value.m.IsZero()) return {value.negative, false, 0, 0};
  int exponent = value.exponent;
  int shift = 128 - format.precision;
  if (exponent < format.min_exponent) {  // below the normal range: fewer bits are kept
    shift += format.min_exponent - exponent;
    exponent = format.min_exponent;
  }
  std::uint64_t significand = 0;
  if (shift <= 128) {
    // At shift 128 no bit is kept and half is 2^127, so a magnitude of exactly 2^127 ties to the
    // even zero and a larger one gives the least subnormal.
    const UInt128 kept = shift == 128 ? UInt128{} : ShiftRight(value.m, shift);
    const UInt128 rest = value.m - (shift == 128 ? UInt128{} : ShiftLeft(kept, shift));
    const UInt128 half = ShiftLeft(UInt128{0, 1}, shift - 1);
    significand = kept.lo;
    if (RoundsUp(rest, half, (significand & 1U) != 0)) ++significand;
  }  // further down the value is below half the least subnormal: zero
  const std::uint64_t carried = format.precision == 64 ? 0 : std::uint64_t{1} << format.precision;
  // At precision 64 the carry wraps to 0, which a tiny value can also yield, so the shift test
  // tells them apart.
  if (significand == carried && shift == 128 - format.precision) {  // rounded up to the next binade
    significand = std::uint64_t{1} << (format.precision - 1);
    exponent += 1;
  }
  if (exponent > format.max_exponent) return {value.negative, true, 0, 0};
  const bool normal = ((significand >> (format.precision - 1)) & 1U) != 0;
  return {value.negative, false, normal ? exponent + format.max_exponent : 0, significand};
}

SoftExtended RoundPackAnyExtended(const WideValue& value) {
  const RoundedFields r = RoundToFormat(value, kExtendedFormat);
  if (r.infinite) return SoftExtended::FromFields(r.negative, 0x7FFF, std::uint64_t{1} << 63);
  return SoftExtended::FromFields(r.negative, r.biased_exponent, r.significand);
}

double RoundPackDouble(const WideValue& value) {
  const RoundedFields r = RoundToFormat(value, kDoubleFormat);
  const std::uint64_t sign = r.negative ? std::uint64_t{1} << 63 : 0;
  if (r.infinite) return std::bit_cast<double>(sign | 0x7FF0000000000000ULL);
  // A double's integer bit is implied by its exponent field, so it is masked off.
  const std::uint64_t fraction = r.significand & ((std::uint64_t{1} << 52) - 1);
  return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(r.biased_exponent) << 52) | fraction);
}

}  // namespace tsubasami::soft
