// The check's figures as every face writes them: fixed-point with one decimal of the
// exact value, ties to even, "." as the decimal point whatever the locale, as the answer
// has them.
//   189.43   -> "189.4"
//   6.25     -> "6.2"     (a tie, to even)
//   -0.04    -> "-0.0"
//   1e60     -> all 61 digits and ".0" (never cut short)
#pragma once

#include <string>

namespace tsubasami::present {

// `value` must be finite.
std::string OneDecimal(double value);

// An angle in degrees with up to six significant digits and "°": 0.5 -> "0.5°", 1 -> "1°".
std::string DegreesText(double degrees);

}  // namespace tsubasami::present
