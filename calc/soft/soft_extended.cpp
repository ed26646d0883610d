#include "calc/soft/soft_extended.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "calc/soft/soft_extended_rounding.h"

namespace tsubasami {
namespace {

using soft::Normalised;
using soft::RoundPackExtended;
using soft::WideValue;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr int kBias = 16383;

enum class Kind { kZero, kFinite, kInfinity, kNaN, kUnsupported };

// The x87 classes: an exponent of 1 to 7FFE needs the integer bit (an "unnormal"
// without it is unsupported), exponent 7FFF without it is a pseudo-infinity or
// pseudo-NaN (unsupported), and exponent 0 with it is a pseudo-denormal, read as a
// value of exponent 1.
Kind Classify(SoftExtended a) {
  const int e = a.BiasedExponent();
  const bool integer_bit = (a.Significand() & kIntegerBit) != 0;
  if (e == 0x7FFF) {
    if (!integer_bit) return Kind::kUnsupported;
    return (a.Significand() << 1) == 0 ? Kind::kInfinity : Kind::kNaN;
  }
  if (e != 0 && !integer_bit) return Kind::kUnsupported;
  return a.Significand() == 0 ? Kind::kZero : Kind::kFinite;
}

// A finite non-zero value as significand * 2^(exponent - 63), the significand normalised.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

// A normal number (not zero, subnormal, infinite, NaN or unsupported): the usual operand,
// whose fields already are its unpacked form.
bool IsNormal(SoftExtended a) {
  return static_cast<unsigned>(a.BiasedExponent() - 1) < 0x7FFEU && (a.Significand() & kIntegerBit) != 0;
}

Unpacked Unpack(SoftExtended a) {
  const int e = a.BiasedExponent() == 0 ? 1 : a.BiasedExponent();
  const int shift = std::countl_zero(a.Significand());
  return {a.Negative(), e - kBias - shift, a.Significand() << shift};
}

// A normal operand's fields as they stand: its integer bit is already the leading one.
Unpacked UnpackNormal(SoftExtended a) { return {a.Negative(), a.BiasedExponent() - kBias, a.Significand()}; }

// The exact product or quotient of two normalised significands, whose leading bit is one
// of the top two: shifted up by one when it is not the top one.
WideValue NormalisedFromTopTwo(bool negative, int exponent, UInt128 m) {
  if ((m.hi >> 63) != 0) return {negative, exponent, m};
  return {negative, exponent - 1, ShiftLeft(m, 1)};
}

// An unpacked value in the rounding path's form, exactly.
WideValue Widened(const Unpacked& u) { return {u.negative, u.exponent, UInt128{u.significand, 0}}; }

SoftExtended DefaultNaN() { return SoftExtended::FromFields(true, 0x7FFF, kIntegerBit | kQuietBit); }

SoftExtended Quieted(SoftExtended a) {
  return SoftExtended::FromFields(a.Negative(), a.BiasedExponent(), a.Significand() | kQuietBit);
}

bool IsSignalling(SoftExtended a) { return (a.Significand() & kQuietBit) == 0; }

// At least one operand is a NaN. A quiet NaN beats a signalling one; of two of the
// same kind, the larger significand wins, and with equal significands the positive one.
SoftExtended PropagateNaN(SoftExtended a, SoftExtended b, Kind kind_a, Kind kind_b) {
  if (kind_a != Kind::kNaN) return Quieted(b);
  if (kind_b != Kind::kNaN) return Quieted(a);
  if (IsSignalling(a) != IsSignalling(b)) return IsSignalling(a) ? b : a;
  const std::uint64_t sa = a.Significand() | kQuietBit, sb = b.Significand() | kQuietBit;
  if (sa != sb) return Quieted(sa > sb ? a : b);
  return Quieted(a.Negative() ? b : a);
}

// Handles NaN and unsupported operands; false when both are numbers.
bool SpecialOperands(SoftExtended a, SoftExtended b, Kind ka, Kind kb, SoftExtended& result) {
  if (ka == Kind::kUnsupported || kb == Kind::kUnsupported) {
    result = DefaultNaN();
    return true;
  }
  if (ka == Kind::kNaN || kb == Kind::kNaN) {
    result = PropagateNaN(a, b, ka, kb);
    return true;
  }
  return false;
}

SoftExtended Infinity(bool negative) { return SoftExtended::FromFields(negative, 0x7FFF, kIntegerBit); }
SoftExtended Zero(bool negative) { return SoftExtended::FromFields(negative, 0, 0); }

// Whether |a| < |b| for finite non-zero unpacked values.
bool SmallerMagnitude(const Unpacked& a, const Unpacked& b) {
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

// The exact sum of two finite non-zero values; the smaller one is shifted with its
// lost bits kept sticky, which is enough for a correct rounding.
SoftExtended AddFinite(Unpacked a, Unpacked b) {
  if (SmallerMagnitude(a, b)) std::swap(a, b);
  const UInt128 big = ShiftLeft(UInt128{0, a.significand}, 63);  // leading bit in bit 126
  const UInt128 small = ShiftRightJam(ShiftLeft(UInt128{0, b.significand}, 63), a.exponent - b.exponent);
  const UInt128 sum = a.negative == b.negative ? big + small : big - small;
  if (sum.IsZero()) return Zero(false);  // exact cancellation is +0 when rounding to nearest
  return RoundPackExtended(Normalised(a.negative, a.exponent + 1, sum));
}

SoftExtended Add(SoftExtended a, SoftExtended b) {
  if (IsNormal(a) && IsNormal(b)) [[likely]]
    return AddFinite(UnpackNormal(a), UnpackNormal(b));
  const Kind ka = Classify(a), kb = Classify(b);
  SoftExtended result;
  if (SpecialOperands(a, b, ka, kb, result)) return result;
  if (ka == Kind::kInfinity || kb == Kind::kInfinity) {
    if (ka == kb && a.Negative() != b.Negative()) return DefaultNaN();
    return ka == Kind::kInfinity ? a : b;
  }
  if (ka == Kind::kZero && kb == Kind::kZero) return Zero(a.Negative() && b.Negative());
  if (ka == Kind::kZero) return RoundPackExtended(Widened(Unpack(b)));
  if (kb == Kind::kZero) return RoundPackExtended(Widened(Unpack(a)));
  return AddFinite(Unpack(a), Unpack(b));
}

// The exact product of two finite non-zero values, rounded once.
SoftExtended MultiplyFinite(const Unpacked& a, const Unpacked& b) {
  const UInt128 product = tsubasami::Multiply(a.significand, b.significand);  // exact
  return RoundPackExtended(NormalisedFromTopTwo(a.negative != b.negative, a.exponent + b.exponent + 1, product));
}

SoftExtended Multiply(SoftExtended a, SoftExtended b) {
  if (IsNormal(a) && IsNormal(b)) [[likely]]
    return MultiplyFinite(UnpackNormal(a), UnpackNormal(b));
  const Kind ka = Classify(a), kb = Classify(b);
  SoftExtended result;
  if (SpecialOperands(a, b, ka, kb, result)) return result;
  const bool negative = a.Negative() != b.Negative();
  if (ka == Kind::kInfinity || kb == Kind::kInfinity) {
    return ka == Kind::kZero || kb == Kind::kZero ? DefaultNaN() : Infinity(negative);
  }
  if (ka == Kind::kZero || kb == Kind::kZero) return Zero(negative);
  return MultiplyFinite(Unpack(a), Unpack(b));
}

// One 128-by-64 division gives the first quotient word: both significands are normalised,
// so it holds 63 or 64 bits. Two more quotient bits, by shifting and subtracting, give the
// bit that rounds after the normalising shift, and the remainder says whether anything
// lies below it.
SoftExtended DivideFinite(const Unpacked& a, const Unpacked& b, bool negative) {
  std::uint64_t remainder = 0;
  const std::uint64_t high = Divide(ShiftLeft(UInt128{0, a.significand}, 63), b.significand, remainder);
  std::uint64_t low = 0;
  for (int bit = 63; bit >= 62; --bit) {
    const bool carry = (remainder >> 63) != 0;
    remainder <<= 1;  // with the carry, twice the remainder is still below 2 * divisor
    if (carry || remainder >= b.significand) {
      remainder -= b.significand;
      low |= std::uint64_t{1} << bit;
    }
  }
  if (remainder != 0) low |= 1U;
  return RoundPackExtended(NormalisedFromTopTwo(negative, a.exponent - b.exponent, UInt128{high, low}));
}

SoftExtended Divide(SoftExtended a, SoftExtended b) {
  if (IsNormal(a) && IsNormal(b)) [[likely]]
    return DivideFinite(UnpackNormal(a), UnpackNormal(b), a.Negative() != b.Negative());
  const Kind ka = Classify(a), kb = Classify(b);
  SoftExtended result;
  if (SpecialOperands(a, b, ka, kb, result)) return result;
  const bool negative = a.Negative() != b.Negative();
  if (ka == Kind::kInfinity) return kb == Kind::kInfinity ? DefaultNaN() : Infinity(negative);
  if (kb == Kind::kInfinity) return Zero(negative);
  if (kb == Kind::kZero) return ka == Kind::kZero ? DefaultNaN() : Infinity(negative);
  if (ka == Kind::kZero) return Zero(negative);
  return DivideFinite(Unpack(a), Unpack(b), negative);
}

// floor(sqrt(m)) for m in [2^126, 2^128): a double estimate, one Newton step, then
// a correction by whole units.
std::uint64_t IntegerSquareRoot(UInt128 m) {
  const double estimate = std::sqrt(static_cast<double>(m.hi) * 0x1p64 + static_cast<double>(m.lo));
  std::uint64_t r = estimate >= 0x1p64 ? UINT64_MAX : static_cast<std::uint64_t>(estimate);
  std::uint64_t remainder = 0;
  if (m.hi < r) {
    const std::uint64_t q = tsubasami::Divide(m, r, remainder);
    r = (r >> 1) + (q >> 1) + (r & q & 1U);
  }
  while (m < tsubasami::Multiply(r, r)) --r;
  while (r != UINT64_MAX && !(m < tsubasami::Multiply(r + 1, r + 1))) ++r;
  return r;
}

SoftExtended SqrtFinite(const Unpacked& a) {
  const int shift = ((a.exponent - 63) & 1) != 0 ? 63 : 64;  // make the exponent even
  const UInt128 m = ShiftLeft(UInt128{0, a.significand}, shift);
  const std::uint64_t root = IntegerSquareRoot(m);
  const UInt128 remainder = m - tsubasami::Multiply(root, root);
  // The root is never a half-way value: the bits below it only say above or below half.
  std::uint64_t below = 0;
  if (!remainder.IsZero()) below = UInt128{0, root} < remainder ? kIntegerBit | 1U : 1U;
  return RoundPackExtended({false, (a.exponent - 63 - shift) / 2 + 63, UInt128{root, below}});
}

}  // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b); }
SoftExtended operator-(SoftExtended a, SoftExtended b) {
  SoftExtended result;
  if (SpecialOperands(a, b, Classify(a), Classify(b), result)) return result;  // a NaN keeps its sign
  return Add(a, -b);
}
SoftExtended operator*(SoftExtended a, SoftExtended b) { return Multiply(a, b); }
SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }

SoftExtended Sqrt(SoftExtended a) {
  switch (Classify(a)) {
    case Kind::kUnsupported: return DefaultNaN();
    case Kind::kNaN: return Quieted(a);
    case Kind::kZero: return a;
    case Kind::kInfinity: return a.Negative() ? DefaultNaN() : a;
    case Kind::kFinite: break;
  }
  if (a.Negative()) return DefaultNaN();
  return SqrtFinite(Unpack(a));
}

namespace {

// A key that orders finite values and infinities as numbers; both zeros give 0.
struct OrderKey {
  bool ordered;
  bool negative;
  int exponent;
  std::uint64_t significand;
};

OrderKey KeyOf(SoftExtended a) {
  switch (Classify(a)) {
    case Kind::kNaN:
    case Kind::kUnsupported: return {false, false, 0, 0};
    case Kind::kZero: return {true, false, INT32_MIN, 0};
    case Kind::kInfinity: return {true, a.Negative(), INT32_MAX, 0};
    case Kind::kFinite: break;
  }
  const Unpacked u = Unpack(a);
  return {true, u.negative, u.exponent, u.significand};
}

bool MagnitudeLess(const OrderKey& a, const OrderKey& b) {
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

}  // namespace

bool operator==(SoftExtended a, SoftExtended b) {
  const OrderKey x = KeyOf(a), y = KeyOf(b);
  if (!x.ordered || !y.ordered) return false;
  if (x.exponent == INT32_MIN && y.exponent == INT32_MIN) return true;
  return x.negative == y.negative && x.exponent == y.exponent && x.significand == y.significand;
}

bool operator<(SoftExtended a, SoftExtended b) {
  const OrderKey x = KeyOf(a), y = KeyOf(b);
  if (!x.ordered || !y.ordered || a == b) return false;
  const bool x_negative = x.negative && x.exponent != INT32_MIN;
  const bool y_negative = y.negative && y.exponent != INT32_MIN;
  if (x_negative != y_negative) return x_negative;
  return x_negative ? MagnitudeLess(y, x) : MagnitudeLess(x, y);
}

namespace {

// A normal value within the double's normal binades, the usual case: rounded at bit 11
// of the significand, ties to even, a carry moving it up a binade and past the
// greatest one to infinity (RoundToFormat's rounding with the shifts known).
double NormalToDouble(bool negative, int exponent, std::uint64_t significand) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 10;
  std::uint64_t kept = significand >> 11;
  const std::uint64_t rest = significand & (2 * kHalf - 1);
  if (rest > kHalf || (rest == kHalf && (kept & 1U) != 0)) ++kept;
  if (kept == std::uint64_t{1} << 53) {
    kept >>= 1;
    ++exponent;
  }
  const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
  if (exponent > 1023) return std::bit_cast<double>(sign | 0x7FF0000000000000ULL);
  const std::uint64_t fraction = kept & ((std::uint64_t{1} << 52) - 1);
  return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(exponent + 1023) << 52) | fraction);
}

}  // namespace

double SoftExtended::ToDouble() const {
  const int exponent = BiasedExponent() - kBias;
  if (exponent >= -1022 && exponent <= 1023 && (significand_ & kIntegerBit) != 0) [[likely]]
    return NormalToDouble(Negative(), exponent, significand_);
  const std::uint64_t sign = Negative() ? std::uint64_t{1} << 63 : 0;
  switch (Classify(*this)) {
    case Kind::kUnsupported: return std::bit_cast<double>(0xFFF8000000000000ULL);
    case Kind::kNaN: return std::bit_cast<double>(sign | 0x7FF8000000000000ULL | ((significand_ << 1) >> 12));
    case Kind::kInfinity: return std::bit_cast<double>(sign | 0x7FF0000000000000ULL);
    case Kind::kZero: return std::bit_cast<double>(sign);
    case Kind::kFinite: break;
  }
  return soft::RoundPackDouble(Widened(Unpack(*this)));
}

std::uint64_t SoftExtended::ToNearestUInt64() const {
  if (Classify(*this) != Kind::kFinite) return 0;
  const Unpacked u = Unpack(*this);
  if (u.exponent >= 63) return u.significand << (u.exponent - 63);
  if (u.exponent < -1) return 0;
  const int shift = 63 - u.exponent;  // 1 .. 64
  const std::uint64_t integer = shift == 64 ? 0 : u.significand >> shift;
  const std::uint64_t rest = shift == 64 ? u.significand : u.significand - (integer << shift);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return integer + ((rest > half || (rest == half && (integer & 1U) != 0)) ? 1U : 0U);
}

#if defined(__SIZEOF_LONG_DOUBLE__) && (__LDBL_MANT_DIG__ == 64 || __LDBL_MANT_DIG__ == 113)
#if __LDBL_MANT_DIG__ == 64
SoftExtended::operator long double() const {
  long double value = 0.0L;
  std::memcpy(&value, &significand_, sizeof significand_);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &sign_exponent_, sizeof sign_exponent_);
  return value;
}

SoftExtended::SoftExtended(long double value) {
  std::memcpy(&significand_, &value, sizeof significand_);
  std::memcpy(&sign_exponent_, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof sign_exponent_);
}
#else
// IEEE quad: every extended value is exact in it (NaN payloads aside).
SoftExtended::operator long double() const {
  switch (Classify(*this)) {
    case Kind::kUnsupported:
    case Kind::kNaN: return Negative() ? -__builtin_nanl("") : __builtin_nanl("");
    case Kind::kInfinity: return Negative() ? -__builtin_infl() : __builtin_infl();
    case Kind::kZero: return Negative() ? -0.0L : 0.0L;
    case Kind::kFinite: break;
  }
  const Unpacked u = Unpack(*this);
  const long double magnitude = std::ldexp(static_cast<long double>(u.significand), u.exponent - 63);
  return u.negative ? -magnitude : magnitude;
}

SoftExtended::SoftExtended(long double value) {
  if (std::isnan(value)) {
    *this = DefaultNaN();
    return;
  }
  if (std::isinf(value) || value == 0.0L) {
    *this = std::isinf(value) ? Infinity(std::signbit(value)) : Zero(std::signbit(value));
    return;
  }
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
  const long double high = std::floor(std::ldexp(fraction, 64));
  const auto high_bits = static_cast<std::uint64_t>(high);
  const auto low_bits = static_cast<std::uint64_t>(std::ldexp(std::ldexp(fraction, 64) - high, 64));
  *this = RoundPackExtended({std::signbit(value), exponent - 1, UInt128{high_bits, low_bits}});
}
#endif
#endif

}  // namespace tsubasami
