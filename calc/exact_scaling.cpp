/*
 * Turns a * 10^x into a 64-bit significand and a binary exponent with one table lookup and one
 * wide multiplication. ScaleIntegerExactly shifts a up to fill 64 bits and picks a 128-bit power:
 * an exact one for positive x, a truncated reciprocal for negative x. RoundProduct rounds the
 * 192-bit product to its top 64 bits, and gives no result when the truncation leaves the direction
 * open. ComposeExtended then builds the value for whichever Extended backend is in use.
 */
#include "calc/exact_scaling.h"

#include <array>
#include <bit>

#include "calc/uint128.h"

namespace tsubasami {
namespace {

// A power of ten as r * 2^exponent with r in [2^127, 2^128). Negative powers are
// truncated: the true value lies in [r, r + 1) * 2^exponent.
struct WidePower {
  UInt128 r;
  int exponent;
};

constexpr WidePower Wide(std::uint64_t high, std::uint64_t low, int exponent) {
  return {UInt128{high, low}, exponent};
}

// floor(2^-exponent / 10^m) for m = 1 .. 27.
constexpr std::array<WidePower, kMaxExactScale> kReciprocals = {
    Wide(0xCCCCCCCCCCCCCCCCULL, 0xCCCCCCCCCCCCCCCCULL, -131),  // 10^-1
    Wide(0xA3D70A3D70A3D70AULL, 0x3D70A3D70A3D70A3ULL, -134),  // 10^-2
    Wide(0x83126E978D4FDF3BULL, 0x645A1CAC083126E9ULL, -137),  // 10^-3
    Wide(0xD1B71758E219652BULL, 0xD3C36113404EA4A8ULL, -141),  // 10^-4
    Wide(0xA7C5AC471B478423ULL, 0x0FCF80DC33721D53ULL, -144),  // 10^-5
    Wide(0x8637BD05AF6C69B5ULL, 0xA63F9A49C2C1B10FULL, -147),  // 10^-6
    Wide(0xD6BF94D5E57A42BCULL, 0x3D32907604691B4CULL, -151),  // 10^-7
    Wide(0xABCC77118461CEFCULL, 0xFDC20D2B36BA7C3DULL, -154),  // 10^-8
    Wide(0x89705F4136B4A597ULL, 0x31680A88F8953030ULL, -157),  // 10^-9
    Wide(0xDBE6FECEBDEDD5BEULL, 0xB573440E5A884D1BULL, -161),  // 10^-10
    Wide(0xAFEBFF0BCB24AAFEULL, 0xF78F69A51539D748ULL, -164),  // 10^-11
    Wide(0x8CBCCC096F5088CBULL, 0xF93F87B7442E45D3ULL, -167),  // 10^-12
    Wide(0xE12E13424BB40E13ULL, 0x2865A5F206B06FB9ULL, -171),  // 10^-13
    Wide(0xB424DC35095CD80FULL, 0x538484C19EF38C94ULL, -174),  // 10^-14
    Wide(0x901D7CF73AB0ACD9ULL, 0x0F9D37014BF60A10ULL, -177),  // 10^-15
    Wide(0xE69594BEC44DE15BULL, 0x4C2EBE687989A9B3ULL, -181),  // 10^-16
    Wide(0xB877AA3236A4B449ULL, 0x09BEFEB9FAD487C2ULL, -184),  // 10^-17
    Wide(0x9392EE8E921D5D07ULL, 0x3AFF322E62439FCFULL, -187),  // 10^-18
    Wide(0xEC1E4A7DB69561A5ULL, 0x2B31E9E3D06C32E5ULL, -191),  // 10^-19
    Wide(0xBCE5086492111AEAULL, 0x88F4BB1CA6BCF584ULL, -194),  // 10^-20
    Wide(0x971DA05074DA7BEEULL, 0xD3F6FC16EBCA5E03ULL, -197),  // 10^-21
    Wide(0xF1C90080BAF72CB1ULL, 0x5324C68B12DD6338ULL, -201),  // 10^-22
    Wide(0xC16D9A0095928A27ULL, 0x75B7053C0F178293ULL, -204),  // 10^-23
    Wide(0x9ABE14CD44753B52ULL, 0xC4926A9672793542ULL, -207),  // 10^-24
    Wide(0xF79687AED3EEC551ULL, 0x3A83DDBD83F52204ULL, -211),  // 10^-25
    Wide(0xC612062576589DDAULL, 0x95364AFE032A819DULL, -214),  // 10^-26
    Wide(0x9E74D1B791E07E48ULL, 0x775EA264CF55347DULL, -217),  // 10^-27
};

// value * 10, for values below 2^124.
constexpr UInt128 TimesTen(UInt128 value) { return Multiply(value.lo, 10) + UInt128{value.hi * 10, 0}; }

// 10^m for m = 0 .. 27, exact, shifted up to fill 128 bits.
constexpr std::array<WidePower, kMaxExactScale + 1> MakeExactPowers() {
  std::array<WidePower, kMaxExactScale + 1> powers{};
  UInt128 power{0, 1};
  for (auto& entry : powers) {
    // 10^0 has 127 leading zeros, so it is stored as 2^127 with exponent -127.
    const int shift = CountLeadingZeros(power);
    entry = {ShiftLeft(power, shift), -shift};
    // The largest operand is 10^27, below 2^90, so the limit of TimesTen holds.
    power = TimesTen(power);
  }
  return powers;
}

constexpr std::array<WidePower, kMaxExactScale + 1> kExactPowers = MakeExactPowers();

// A 192-bit number as its high 128 and low 64 bits.
struct U192 {
  UInt128 high;
  std::uint64_t low;
};

U192 Multiply(std::uint64_t a, UInt128 r) {
  // The qualified name reaches the 64 by 64 bit product, which the function being defined hides.
  const UInt128 low_part = tsubasami::Multiply(a, r.lo);
  const UInt128 high_part = tsubasami::Multiply(a, r.hi);
  // The carry cannot overflow, because the whole product is below 2^192.
  return {high_part + UInt128{0, low_part.hi}, low_part.lo};
}

#if TSUBASAMI_SOFT_EXTENDED
Extended ComposeExtended(std::uint64_t significand, int exponent) { return MakeExtended(significand, exponent); }
#else
// The binary exponents a result can have: a below 2^64 times 10^-27 .. 10^27.
constexpr int kMinResultExponent = -64 - 90 - 1;
// a * 10^27 is below 2^154, so a significand with its top bit set needs an exponent of at most 90;
// at the other end 1 / 10^27 needs -153.
constexpr int kMaxResultExponent = 90 + 1;

constexpr std::array<long double, kMaxResultExponent - kMinResultExponent + 1> MakePowersOfTwo() {
  std::array<long double, kMaxResultExponent - kMinResultExponent + 1> powers{};
  long double power = 1.0L;
  for (int e = 0; e > kMinResultExponent; --e) power /= 2;
  // Entry i holds 2^(i + kMinResultExponent), hence the subtraction when ComposeExtended looks one
  // up.
  for (long double& entry : powers) entry = power, power *= 2;
  return powers;
}

constexpr auto kPowersOfTwo = MakePowersOfTwo();

// significand * 2^exponent: both steps exact, so no flag is raised.
long double ComposeExtended(std::uint64_t significand, int exponent) {
  return static_cast<long double>(significand) *
         kPowersOfTwo[static_cast<std::size_t>(exponent - kMinResultExponent)];
}
#endif

// Rounds a * r * 2^exponent (a normalised, `exact` telling whether r is) to 64 bits.
std::optional<Extended> RoundProduct(std::uint64_t a, WidePower power, int exponent, bool exact) {
  // Both factors have their top bit set, so the product is at least 2^190 and one shift by a
  // single bit is enough.
  U192 p = Multiply(a, power.r);
  UInt128 width{0, a};           // a truncated r leaves the true product in [p, p + a)
  if ((p.high.hi >> 63) == 0) {  // bring the leading bit to the top
    p.high = ShiftLeft(p.high, 1) | UInt128{0, p.low >> 63};
    p.low <<= 1;
    width = ShiftLeft(width, 1);
    exponent -= 1;
  }
  std::uint64_t significand = p.high.hi;
  const UInt128 rest{p.high.lo, p.low};
  const UInt128 half{std::uint64_t{1} << 63, 0};
  // An exact tie goes to the even significand. With a truncated reciprocal, a rest equal to half
  // means that the true value lies just above it, since no negative power of ten is a finite
  // binary fraction, so it rounds up.
  bool up = rest > half || (rest == half && (exact ? (significand & 1) != 0 : true));
  if (!exact && !up && rest + width > half) return std::nullopt;  // straddles the boundary
  // The significand is the top 64 of 192 bits, which accounts for the 128.
  exponent += 128 + power.exponent;
  if (up && ++significand == 0) {
    // Rounding up all ones wraps to zero; the value is then 2^64, written as 2^63 with the next
    // exponent.
    significand = 1ULL << 63;
    exponent += 1;
  }
  return ComposeExtended(significand, exponent);
}

}  // namespace

std::optional<Extended> ScaleIntegerExactly(std::uint64_t a, int x) {
  if (x < -kMaxExactScale || x > kMaxExactScale) return std::nullopt;
  // Zero has to leave here: it has 64 leading zeros, and a shift by 64 is undefined.
  if (x == 0 || a == 0) return Extended(a);  // exact
  const int leading_zeros = std::countl_zero(a);
  const std::uint64_t normalised = a << leading_zeros;
  const bool divide = x < 0;
  const WidePower power =
      divide ? kReciprocals[static_cast<std::size_t>(-x - 1)] : kExactPowers[static_cast<std::size_t>(x)];
  // For a = 1, x = 1 the factors are 2^63 and 10 * 2^124; after the one-bit shift the significand
  // is 10 * 2^60 and the exponent -63 - 1 + 128 - 124 = -60, which gives 10.
  return RoundProduct(normalised, power, -leading_zeros, !divide);
}

}  // namespace tsubasami
