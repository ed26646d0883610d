// An independent reading of the number grammar of the input boxes, for checking the
// converter against it. It shares no code with the converter.
//
//   spaces* [+-]? digits* (SEP digits*)? ([eE] [+-]? digits*)? spaces*
//
// with at least one digit or the separator before the exponent, the exponent's digits
// read only while their value is below 500, and a NUL byte ending the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsubasami::fuzz {

struct FloatTextShape {
  bool matches = false;
  bool negative = false;
  std::string digits;                 // the integer and fraction digits, in order
  std::int64_t decimal_exponent = 0;  // the exponent's value minus the fraction digits
};

FloatTextShape MatchFloatText(std::string_view text, char separator);

// The decimal logarithm of the integer that `digits` spell (leading zeros allowed),
// accurate to about 1e-15; minus infinity when they are all zeros or there are none.
double Log10OfDigits(const std::string& digits);

// Whether `digits` spell an integer below 2^64.
bool DigitsBelowTwoTo64(const std::string& digits);

}  // namespace tsubasami::fuzz
