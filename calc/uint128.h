// Unsigned 128-bit integers for the software extended format, with the compiler's
// unsigned __int128 doing the multiplications and divisions where the processor has
// them (x86-64, arm64), and plain 64-bit arithmetic elsewhere: MSVC, 32-bit targets,
// and WebAssembly, whose __int128 calls library routines that are slower than the
// plain forms inline.
#pragma once

#include <bit>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
#define TSUBASAMI_NATIVE_INT128 1
#else
#define TSUBASAMI_NATIVE_INT128 0
#endif

namespace tsubasami {

struct UInt128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;

  friend constexpr bool operator==(UInt128, UInt128) = default;
  friend constexpr bool operator<(UInt128 a, UInt128 b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
  friend constexpr bool operator>(UInt128 a, UInt128 b) { return b < a; }
  friend constexpr UInt128 operator+(UInt128 a, UInt128 b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1U : 0U), lo};
  }
  friend constexpr UInt128 operator-(UInt128 a, UInt128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1U : 0U), a.lo - b.lo};
  }
  friend constexpr UInt128 operator|(UInt128 a, UInt128 b) { return {a.hi | b.hi, a.lo | b.lo}; }
  constexpr bool IsZero() const { return (hi | lo) == 0; }
};

// Shifts for 0 <= n < 128.
constexpr UInt128 ShiftLeft(UInt128 a, int n) {
  if (n == 0) return a;
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

constexpr UInt128 ShiftRight(UInt128 a, int n) {
  if (n == 0) return a;
  if (n >= 64) return {0, a.hi >> (n - 64)};
  return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
}

// Shifts right by any n >= 0 and ORs every bit shifted out into bit 0 (the "sticky"
// bit), so that rounding still sees whether anything was lost.
constexpr UInt128 ShiftRightJam(UInt128 a, int n) {
  if (n == 0) return a;
  if (n >= 128) return {0, a.IsZero() ? 0U : 1U};
  const UInt128 kept = ShiftRight(a, n);
  const bool lost = !(ShiftLeft(kept, n) == a);
  return {kept.hi, kept.lo | (lost ? 1U : 0U)};
}

constexpr int CountLeadingZeros(UInt128 a) {
  return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo);
}

// The full product of two 64-bit numbers, from four 32-bit partial products.
constexpr UInt128 MultiplyPortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_lo = a & 0xFFFFFFFFU, a_hi = a >> 32;
  const std::uint64_t b_lo = b & 0xFFFFFFFFU, b_hi = b >> 32;
  const std::uint64_t low = a_lo * b_lo;
  const std::uint64_t mid1 = a_hi * b_lo;
  const std::uint64_t mid2 = a_lo * b_hi;
  const std::uint64_t high = a_hi * b_hi;
  const std::uint64_t cross = (low >> 32) + (mid1 & 0xFFFFFFFFU) + (mid2 & 0xFFFFFFFFU);
  return {high + (mid1 >> 32) + (mid2 >> 32) + (cross >> 32), (cross << 32) | (low & 0xFFFFFFFFU)};
}

constexpr UInt128 Multiply(std::uint64_t a, std::uint64_t b) {
#if TSUBASAMI_NATIVE_INT128
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return MultiplyPortable(a, b);
#endif
}

// n / d and n % d for a quotient that fits 64 bits (n.hi < d), in two quotient digits
// of 32 bits each after normalising d (Knuth's algorithm D in the form of Hacker's
// Delight's divlu): two 64-by-64 divisions and a few multiplications, no loop over bits.
constexpr std::uint64_t DividePortable(UInt128 n, std::uint64_t d, std::uint64_t& remainder) {
  constexpr std::uint64_t kDigit = std::uint64_t{1} << 32;
  const int shift = std::countl_zero(d);
  const std::uint64_t v = d << shift;
  const std::uint64_t v1 = v >> 32, v0 = v & 0xFFFFFFFFU;
  const std::uint64_t u32 = shift == 0 ? n.hi : (n.hi << shift) | (n.lo >> (64 - shift));
  const std::uint64_t u10 = n.lo << shift;
  const std::uint64_t u1 = u10 >> 32, u0 = u10 & 0xFFFFFFFFU;
  // Each estimate is at most two too large; the tests below bring it down.
  std::uint64_t q1 = u32 / v1, rest = u32 - q1 * v1;
  while (q1 >= kDigit || q1 * v0 > ((rest << 32) | u1)) {
    --q1;
    rest += v1;
    if (rest >= kDigit) break;
  }
  const std::uint64_t u21 = (u32 << 32) + u1 - q1 * v;  // < v, exact modulo 2^64
  std::uint64_t q0 = u21 / v1;
  rest = u21 - q0 * v1;
  while (q0 >= kDigit || q0 * v0 > ((rest << 32) | u0)) {
    --q0;
    rest += v1;
    if (rest >= kDigit) break;
  }
  remainder = ((u21 << 32) + u0 - q0 * v) >> shift;
  return (q1 << 32) + q0;
}

constexpr std::uint64_t Divide(UInt128 n, std::uint64_t d, std::uint64_t& remainder) {
#if TSUBASAMI_NATIVE_INT128
  const unsigned __int128 wide = (static_cast<unsigned __int128>(n.hi) << 64) | n.lo;
  remainder = static_cast<std::uint64_t>(wide % d);
  return static_cast<std::uint64_t>(wide / d);
#else
  return DividePortable(n, d, remainder);
#endif
}

}  // namespace tsubasami
