// The check's figures as the tool writes them: fixed-point with one decimal, "." as the
// decimal point whatever the locale, as the answer has it.
//   189.43   -> "189.4"
//   -0.04    -> "-0.0"
//   1e60     -> all 61 digits and ".0" (never cut short)
#pragma once

#include <string>

namespace tsubasami::cli {

// `value` must be finite.
std::string OneDecimal(double value);

// An angle in degrees with up to six significant digits and "°": 0.5 -> "0.5°", 1 -> "1°".
std::string DegreesText(double degrees);

}  // namespace tsubasami::cli
