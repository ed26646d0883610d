// Unsigned 128-bit integers for the software extended format, with the compiler's
// unsigned __int128 doing the multiplications and divisions where it has one, and
// plain 64-bit arithmetic where it has not (MSVC, 32-bit targets).
#pragma once

#include <bit>
#include <cstdint>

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
#if defined(__SIZEOF_INT128__)
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return MultiplyPortable(a, b);
#endif
}

// n / d and n % d for a quotient that fits 64 bits (n.hi < d), by shifting and
// subtracting one quotient bit at a time.
constexpr std::uint64_t DividePortable(UInt128 n, std::uint64_t d, std::uint64_t& remainder) {
  std::uint64_t rest = n.hi;
  std::uint64_t quotient = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const bool carry = (rest >> 63) != 0;
    rest = (rest << 1) | ((n.lo >> bit) & 1U);
    quotient <<= 1;
    if (carry || rest >= d) {
      rest -= d;
      quotient |= 1U;
    }
  }
  remainder = rest;
  return quotient;
}

constexpr std::uint64_t Divide(UInt128 n, std::uint64_t d, std::uint64_t& remainder) {
#if defined(__SIZEOF_INT128__)
  const unsigned __int128 wide = (static_cast<unsigned __int128>(n.hi) << 64) | n.lo;
  remainder = static_cast<std::uint64_t>(wide % d);
  return static_cast<std::uint64_t>(wide / d);
#else
  return DividePortable(n, d, remainder);
#endif
}

}  // namespace tsubasami
