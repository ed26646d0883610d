// --reading-error DEG: the reading error the measurement check assumes on every angle.
//   absent -> 0.5      "1" -> 1      "0,25" -> 0.25 under a "," locale
//   "-1", "x", "", "1e400" -> empty (wrong usage)
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tsubasami::cli {

// The reading error in degrees, read like the values (the locale's decimal separator):
// 0 or more, at most a million; empty when `text` is anything else.
std::optional<double> ReadingErrorDegrees(std::optional<std::string_view> text);

// What is wrong with a reading error that ReadingErrorDegrees refuses, without a line
// end; with the decimal separator when the text holds the other one:
//   "0,5" under "." -> --reading-error takes an angle of 0 degrees or more, got "0,5" (the decimal separator is
//   ".")
std::string ReadingErrorProblem(std::string_view text);

}  // namespace tsubasami::cli
