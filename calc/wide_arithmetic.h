// Arithmetic beyond the extended format's 64 bits, for the software sine and tangent:
// 128-bit fixed-point numbers (value = m * 2^-127, so [0, 2)) and 128-bit floating
// values (soft::WideValue). Every operation truncates; the errors stay near 2^-125
// relative, far below the final rounding to 64 bits.
#pragma once

#include "calc/soft_extended_rounding.h"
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

// 1 / b for b in [1, 2) in fixed point: a double's estimate, good to 2^-52, and two
// Newton steps, each of which doubles the correct bits.
inline UInt128 Reciprocal(UInt128 b) {
  const double estimate = 0x1p190 / static_cast<double>(b.hi);  // 2^254 / b, roughly
  const auto high = static_cast<std::uint64_t>(estimate * 0x1p-64);
  UInt128 y{high, static_cast<std::uint64_t>(estimate - static_cast<double>(high) * 0x1p64)};
  for (int step = 0; step < 2; ++step) {
    const UInt128 t = MultiplyFixed(b, y);  // close to one
    y = t < kFixedOne ? y + MultiplyFixed(y, kFixedOne - t) : y - MultiplyFixed(y, t - kFixedOne);
  }
  return y;
}

inline soft::WideValue Divide(const soft::WideValue& a, const soft::WideValue& b) {
  const bool negative = a.negative != b.negative;
  if (b.m == kFixedOne) return {negative, a.exponent - b.exponent, a.m};
  const UInt128 quotient = MultiplyFixed(a.m, Reciprocal(b.m));  // a.m and b.m read as [1, 2)
  return soft::Normalised(negative, a.exponent - b.exponent, quotient);
}

}  // namespace tsubasami::wide
