#include "calc/trig/trig_reduction.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "calc/wide_arithmetic.h"

namespace tsubasami::trig {
namespace {

using soft::WideValue;
using Words = std::array<std::uint64_t, 6>;  // least significant first

// floor(2/pi * 2^320), most significant word first. A double below 2^53 is m * 2^e with
// m < 2^53 and e <= 0; the product's bits below the binary point are then good to
// 2^-267, and no such double comes within 2^-56 of a multiple of pi/2 (the closest,
// 0x1.5cba89af1f855p+51, is 2^-54.6 away), which leaves over 200 correct bits after
// the cancellation.
// clang-format off
constexpr std::array<std::uint64_t, 5> kTwoOverPi = {
    0xA2F9836E4E441529ULL, 0xFC2757D1F534DDC0ULL, 0xDB6295993C439041ULL,
    0xFE5163ABDEBBC561ULL, 0xB7246E3A424DD2E0ULL,
};
// clang-format on

// pi/2 rounded to 128 bits, as a value in [1, 2).
constexpr WideValue kHalfPi{false, 0, UInt128{0xC90FDAA22168C234ULL, 0xC4C6628B80DC1CD1ULL}};

// Below this, x is its own reduced argument (a double a little below pi/4).
constexpr double kNoReductionLimit = 0x1.921FB54442D18p-1;

// Below this, x - k pi/2 is taken directly in 192-bit fixed point (ReduceSmall).
constexpr double kSmallArgumentLimit = 8.0;
// pi/2 * 2^189 rounded to nearest (within 2^-190 of pi/2), least significant word first.
constexpr std::array<std::uint64_t, 3> kHalfPiFixed = {0x4A4093822299F31DULL, 0x313198A2E0370734ULL,
                                                       0x3243F6A8885A308DULL};

// k * kHalfPiFixed for k = 0 .. 5, the multiples a small argument can be near.
using HalfPiMultiples = std::array<std::array<std::uint64_t, 3>, 6>;
constexpr HalfPiMultiples MultiplesOfHalfPi() {
  HalfPiMultiples multiples{};
  for (std::size_t k = 0; k < multiples.size(); ++k) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const UInt128 product = Multiply(std::uint64_t{k}, kHalfPiFixed[i]) + UInt128{0, carry};
      multiples[k][i] = product.lo;
      carry = product.hi;
    }
  }
  return multiples;
}
constexpr HalfPiMultiples kHalfPiMultiples = MultiplesOfHalfPi();

Words TimesTwoOverPi(std::uint64_t m) {
  Words product{};
  std::uint64_t carry = 0;
  for (int i = 0; i < 5; ++i) {
    const UInt128 p = Multiply(m, kTwoOverPi[static_cast<std::size_t>(4 - i)]) + UInt128{0, carry};
    product[static_cast<std::size_t>(i)] = p.lo;
    carry = p.hi;
  }
  product[5] = carry;
  return product;
}

bool Bit(const Words& w, int index) {
  return ((w[static_cast<std::size_t>(index / 64)] >> (index % 64)) & 1U) != 0;
}

std::uint64_t Word(const Words& w, int index) { return index < 6 ? w[static_cast<std::size_t>(index)] : 0; }

// The 128 bits of w whose top bit is `top`.
UInt128 BitsBelow(const Words& w, int top) {
  const int shift = top - 127;
  if (shift < 0) return ShiftLeft(UInt128{w[1], w[0]}, -shift);
  const int q = shift / 64, r = shift % 64;
  const UInt128 window{Word(w, q + 1), Word(w, q)};
  return r == 0 ? window : ShiftRight(window, r) | ShiftLeft(UInt128{0, Word(w, q + 2)}, 128 - r);
}

// Clears every bit from `point` up: what is left is the fraction below the point.
void KeepBelow(Words& w, int point) {
  for (int i = 0; i < 6; ++i) {
    const int low = 64 * i;
    if (low >= point)
      w[static_cast<std::size_t>(i)] = 0;
    else if (point - low < 64)
      w[static_cast<std::size_t>(i)] &= (std::uint64_t{1} << (point - low)) - 1;
  }
}

// 2^384 - w.
Words Complement(const Words& w) {
  Words result{};
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const std::uint64_t word = w[i];
    result[i] = 0 - word - borrow;
    borrow = (word != 0 || borrow != 0) ? 1 : 0;
  }
  return result;
}

int LeadingBit(const Words& w) {
  for (int i = 5; i >= 0; --i) {
    if (w[static_cast<std::size_t>(i)] != 0) return 64 * i + 63 - std::countl_zero(w[static_cast<std::size_t>(i)]);
  }
  return -1;
}

// The usual case, read straight from the product's top words: x < 2^53 puts the binary
// point in the top word (bit 320 to 373), and the fraction's 192 bits below it hold its
// leading 128 unless x lies within 2^-64 of a multiple of pi/2 (then: nothing).
std::optional<ReducedArgument> ReduceFromTopWords(const Words& p, int point) {
  const int s = point - 320;  // 0 .. 53
  unsigned quadrant = static_cast<unsigned>(p[5] >> s) & 3U;
  const auto below_point = [s](std::uint64_t upper, std::uint64_t lower) {
    return s == 0 ? lower : (upper << (64 - s)) | (lower >> s);
  };
  std::uint64_t hi = below_point(p[5], p[4]), mid = below_point(p[4], p[3]), lo = below_point(p[3], p[2]);
  const bool past_half = (hi >> 63) != 0;
  if (past_half) {  // take the next multiple: the fraction becomes f - 1, of magnitude 1 - f
    quadrant = (quadrant + 1) & 3U;
    const std::uint64_t borrow_lo = lo != 0 ? 1U : 0U;
    const std::uint64_t borrow_mid = (mid != 0 || borrow_lo != 0) ? 1U : 0U;
    lo = 0 - lo;
    mid = 0 - mid - borrow_lo;
    hi = 0 - hi - borrow_mid;
  }
  if (hi == 0) return std::nullopt;
  const int shift = std::countl_zero(hi);
  const UInt128 top = shift == 0
                          ? UInt128{hi, mid}
                          : UInt128{(hi << shift) | (mid >> (64 - shift)), (mid << shift) | (lo >> (64 - shift))};
  const WideValue fraction{past_half, -1 - shift, top};
  return ReducedArgument{quadrant, wide::Multiply(fraction, kHalfPi)};
}

// Any x: the fraction found wherever its leading bit lies.
ReducedArgument ReduceFromAllWords(Words product, int point) {
  unsigned quadrant = (Bit(product, point) ? 1U : 0U) | (Bit(product, point + 1) ? 2U : 0U);
  KeepBelow(product, point);
  const bool past_half = Bit(product, point - 1);
  if (past_half) {  // take the next multiple: the fraction becomes f - 1
    quadrant = (quadrant + 1) & 3U;
    product = Complement(product);
    KeepBelow(product, point);
  }
  const int top = LeadingBit(product);
  const WideValue fraction{past_half, top - point, BitsBelow(product, top)};
  return {quadrant, wide::Multiply(fraction, kHalfPi)};
}

// pi/4 <= x < 8 (x = m * 2^e, e from -53 to -51): r = x - k pi/2 in fixed point with
// 189 fraction bits, k the nearest integer to x * 2/pi (a double's estimate: |r| may pass
// pi/4 by 2^-50). x is exact there and k pi/2 within 2^-186.6, so r keeps 125 correct
// bits while |r| >= 2^-61; nothing below that (no double this small comes so near a
// multiple of pi/2, but the general route decides it).
std::optional<ReducedArgument> ReduceSmall(std::uint64_t m, int e, double x) {
  const auto k = static_cast<std::size_t>(static_cast<std::int64_t>(x * 0x1.45F306DC9C883p-1 + 0.5));  // x * 2/pi
  std::array<std::uint64_t, 3> r{0, 0, m << (e + 189 - 128)};                                          // x * 2^189
  const std::array<std::uint64_t, 3>& multiple = kHalfPiMultiples[k];
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < 3; ++i) {  // r -= k * pi/2, word by word
    const std::uint64_t word = r[i];
    r[i] = word - multiple[i] - borrow;
    borrow = (word < multiple[i] || word - multiple[i] < borrow) ? 1U : 0U;
  }
  const bool negative = borrow != 0;
  // r = -r when negative, as ~r + 1, without a branch: the sign is a coin toss.
  const std::uint64_t flip = 0 - borrow;
  std::uint64_t carry = borrow;
  for (std::uint64_t& word : r) {
    word = (word ^ flip) + carry;
    carry = word < carry ? 1U : 0U;
  }
  if (r[2] == 0) return std::nullopt;
  const int shift = std::countl_zero(r[2]);
  const UInt128 top =
      shift == 0 ? UInt128{r[2], r[1]}
                 : UInt128{(r[2] << shift) | (r[1] >> (64 - shift)), (r[1] << shift) | (r[0] >> (64 - shift))};
  return ReducedArgument{static_cast<unsigned>(k & 3U), WideValue{negative, 2 - shift, top}};
}

}  // namespace

ReducedArgument ReduceByHalfPi(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (biased != 0 ? std::uint64_t{1} << 52 : 0);
  const int e = (biased != 0 ? biased : 1) - 1075;
  if (x < kNoReductionLimit) return {0, soft::Normalised(false, e + 127, UInt128{0, m})};
  if (x < kSmallArgumentLimit) {
    if (const std::optional<ReducedArgument> reduced = ReduceSmall(m, e, x)) return *reduced;
  }
  // x * 2/pi = product * 2^(e - 320): the binary point sits above bit 320 - e.
  const Words product = TimesTwoOverPi(m);
  const int point = 320 - e;
  if (const std::optional<ReducedArgument> reduced = ReduceFromTopWords(product, point)) return *reduced;
  return ReduceFromAllWords(product, point);
}

}  // namespace tsubasami::trig
