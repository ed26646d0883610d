/*
 * Splits an extended value into sign, biased exponent and significand, from the accessors of the
 * software type or from the bytes of the x87 one.
 */
#include "calc/extended_format.h"

#include <cstring>

namespace tsubasami {

#if TSUBASAMI_SOFT_EXTENDED
ExtendedFields DecomposeExtended(Extended value) {
  return {value.Negative(), value.BiasedExponent(), value.Significand()};
}
#else
// The x87 memory image: significand in bytes 0-7, sign and exponent in bytes 8-9.
ExtendedFields DecomposeExtended(Extended value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  ExtendedFields fields{};
  std::memcpy(&fields.significand, bytes, sizeof fields.significand);
  std::uint16_t sign_and_exponent = 0;
  std::memcpy(&sign_and_exponent, bytes + 8, sizeof sign_and_exponent);
  fields.negative = (sign_and_exponent & 0x8000U) != 0;
  // -1.0 holds 0xBFFF here: the top bit gives the sign and the rest 0x3FFF, the bias.
  fields.biased_exponent = sign_and_exponent & 0x7FFF;
  return fields;
}
#endif

}  // namespace tsubasami
