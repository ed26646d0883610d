// Arithmetic beyond the extended format's 64 bits, for the software sine and tangent:
// 128-bit fixed-point numbers (value = m * 2^-127, so [0, 2)) and 128-bit floating
// values (soft::WideValue). Every operation truncates; the errors stay near 2^-125
// relative, far below the final rounding to 64 bits.
#pragma once

#include <bit>
#include <cstdint>

#include "calc/soft/soft_extended_rounding.h"
#include "calc/uint128.h"

namespace tsubasami::wide {

inline constexpr UInt128 kFixedOne{std::uint64_t{1} << 63, 0};

struct Product256 {
  UInt128 high;
  UInt128 low;
};

constexpr Product256 FullProduct(UInt128 a, UInt128 b) {
  const UInt128 ll = Multiply(a.lo, b.lo), lh = Multiply(a.lo, b.hi);
  const UInt128 hl = Multiply(a.hi, b.lo), hh = Multiply(a.hi, b.hi);
  const UInt128 middle = UInt128{0, ll.hi} + UInt128{0, lh.lo} + UInt128{0, hl.lo};
  const UInt128 high = hh + UInt128{0, lh.hi} + UInt128{0, hl.hi} + UInt128{0, middle.hi};
  return {high, UInt128{middle.lo, ll.lo}};
}

// a * b in fixed point, for products below 2.
constexpr UInt128 MultiplyFixed(UInt128 a, UInt128 b) {
  const Product256 p = FullProduct(a, b);
  return ShiftLeft(p.high, 1) | UInt128{0, p.low.hi >> 63};
}

// A fixed-point number as a floating value (exactly).
inline soft::WideValue FromFixed(UInt128 fixed, bool negative) { return soft::Normalised(negative, 0, fixed); }

// A floating value below 2 in magnitude as a fixed-point one (truncated).
inline UInt128 ToFixed(const soft::WideValue& v) {
  if (v.m.IsZero() || v.exponent < -127) return {};
  return ShiftRight(v.m, -v.exponent);
}

inline soft::WideValue Multiply(const soft::WideValue& a, const soft::WideValue& b) {
  return soft::Normalised(a.negative != b.negative, a.exponent + b.exponent + 1, FullProduct(a.m, b.m).high);
}

// a * b in fixed point from three of the four partial products, for products below 2:
// the product of the low words, below 2^-128 of the result, is left out, so the result
// is below the true product by less than 3 units (1 of truncation, 2 of what was left out).
constexpr UInt128 MultiplyFixedQuick(UInt128 a, UInt128 b) {
  const UInt128 lh = tsubasami::Multiply(a.lo, b.hi), hl = tsubasami::Multiply(a.hi, b.lo);
  const UInt128 hh = tsubasami::Multiply(a.hi, b.hi);
  const UInt128 middle = UInt128{0, lh.lo} + UInt128{0, hl.lo};
  const UInt128 high = hh + UInt128{0, lh.hi} + UInt128{0, hl.hi} + UInt128{0, middle.hi};
  return ShiftLeft(high, 1) | UInt128{0, middle.lo >> 63};
}

// a * (w * 2^-63) in fixed point, for w read as [0, 2) and a product below 2: two of
// the four partial products, truncated once (below 1 unit).
constexpr UInt128 MultiplyFixedBy64(UInt128 a, std::uint64_t w) {
  const UInt128 high = tsubasami::Multiply(a.hi, w), low = tsubasami::Multiply(a.lo, w);
  const UInt128 sum = high + UInt128{0, low.hi};  // a * w / 2^64
  return ShiftLeft(sum, 1) | UInt128{0, low.lo >> 63};
}

// 1 / b for b in [1, 2) in fixed point, within 2^-125 relative. A double's estimate
// (good to 2^-51) and one Newton step on the top 64 bits give y1 within 2^-61.5; then
// with e = 1 - b * y1 on all 128 bits, y2 = y1 * (1 + e + e^2) is within e^3 and the
// truncations.
inline UInt128 Reciprocal(UInt128 b) {
  constexpr std::uint64_t kOne63 = std::uint64_t{1} << 63;                          // 1.0 with 63 fraction bits
  const auto y0 = static_cast<std::uint64_t>(0x1p126 / static_cast<double>(b.hi));  // 2^63 / b
  const std::uint64_t t0 = ShiftLeft(tsubasami::Multiply(b.hi, y0), 1).hi;          // b * y0
  const std::uint64_t y1 = t0 < kOne63 ? y0 + ShiftLeft(tsubasami::Multiply(y0, kOne63 - t0), 1).hi
                                       : y0 - ShiftLeft(tsubasami::Multiply(y0, t0 - kOne63), 1).hi;
  const UInt128 t1 = MultiplyFixedBy64(b, y1);  // b * y1, within 2^-61.5 of one
  const bool below = t1 < kFixedOne;
  const UInt128 e = below ? kFixedOne - t1 : t1 - kFixedOne;                         // |e|, e * 2^127 < 2^66
  const std::uint64_t e_top = ShiftRight(e, 32).lo;                                  // e * 2^95
  const UInt128 e_squared{0, ShiftRight(tsubasami::Multiply(e_top, e_top), 63).lo};  // e^2 * 2^127
  const UInt128 y{y1, 0};
  return below ? y + MultiplyFixedBy64(e + e_squared, y1) : y - MultiplyFixedBy64(e - e_squared, y1);
}

inline soft::WideValue Divide(const soft::WideValue& a, const soft::WideValue& b) {
  const bool negative = a.negative != b.negative;
  if (b.m == kFixedOne) return {negative, a.exponent - b.exponent, a.m};
  const UInt128 quotient = MultiplyFixed(a.m, Reciprocal(b.m));  // a.m and b.m read as [1, 2)
  return soft::Normalised(negative, a.exponent - b.exponent, quotient);
}

// a / b to within 2^-93, relative, for the quick path of the tangent, from an estimate y0
// of 2^63 / b.m (b.m read as [1, 2)) within 2^-47, relative: with e = 1 - b * y0,
// a * y0 * (1 + e) = (a/b)(1 - e^2); the truncations add under 2^-108. The caller takes
// y0 from a double estimate of b made beside b's own computation (see QuickReciprocal).
inline soft::WideValue DivideQuick(const soft::WideValue& a, const soft::WideValue& b, std::uint64_t y0) {
  const UInt128 t0 = MultiplyFixedBy64(b.m, y0);  // b * y0
  const bool below = t0 < kFixedOne;
  const UInt128 e = below ? kFixedOne - t0 : t0 - kFixedOne;  // |e|, e * 2^127 < 2^80
  const UInt128 q0 = MultiplyFixedBy64(a.m, y0);              // a * y0, below 2
  const UInt128 correction = ShiftRight(tsubasami::Multiply(q0.hi, ShiftRight(e, 16).lo), 47);  // q0 * |e|
  return soft::Normalised(a.negative != b.negative, a.exponent - b.exponent,
                          below ? q0 + correction : q0 - correction);
}

// y0 for DivideQuick: 2^63 / b.m from the reciprocal of a double within 2^-48 of b
// (2^-b.exponent then scales it from b to b.m), for b's exponent from -60 to 60. Kept at
// most 2^63 (1/b.m <= 1), so that a * y0 stays below 2; that moves it by 2^-48 at most.
inline std::uint64_t QuickReciprocal(double reciprocal_of_estimate, const soft::WideValue& b) {
  constexpr std::uint64_t kOne = std::uint64_t{1} << 63;
  const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + 62 + b.exponent) << 52);
  const auto half = static_cast<std::uint64_t>(static_cast<std::int64_t>(reciprocal_of_estimate * scale));
  return half >= kOne / 2 ? kOne : half << 1;  // through int64, whose conversion is the cheaper
}

}  // namespace tsubasami::wide
