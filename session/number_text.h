// Figures as the session keeps them, and as the standings count them.
//
// A session keeps every figure in the file's form, with "." as the decimal point, so
// that a file means the same on every machine. The calculation reads texts with the
// user's decimal separator (calc/decimal_separator.h); exchanging the two characters
// turns one form into the other and back, and keeps a text that is wrong in one form
// wrong in the other:
//   FileToLocale("1.5", ',') -> "1,5"     FileToLocale("1,5", ',') -> "1.5" (fails, as it should)
//   FileToLocale("1.5", '.') -> "1.5"     LocaleToFile("1,5", ',') -> "1.5"
//
// Standings count in whole decimetres: a height is ranked by the text it is shown with
// (one decimal), so two heights that read the same are tied, and sums are exact.
//   DecimetresOf("70.7") -> 707      DecimetresOf("1.000…e+40") -> none
//   TargetDecimetres("100") -> 1000  TargetDecimetres(" 99.5 ") -> 995
//   TargetDecimetres("99.55"), ("-1"), ("1e2") -> none
//   DecimetreText(707) -> "70.7"     DecimetreText(-5) -> "-0.5"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tsubasami::session {

// Heights at or above this many decimetres (10^12 m) are beyond any flight: the
// standings refuse them, and sums of a whole roster's results stay far inside 64 bits.
inline constexpr std::int64_t kMaxScoredDecimetres = 10'000'000'000'000;

// Exchanges "." and `separator` (nothing when the separator is ".").
std::string FileToLocale(std::string_view text, char separator);
inline std::string LocaleToFile(std::string_view text, char separator) { return FileToLocale(text, separator); }

// A one-decimal height text (calc/format_height.h's fixed layout) in decimetres; none
// for any other layout, a minus sign, or kMaxScoredDecimetres and more.
std::optional<std::int64_t> DecimetresOf(std::string_view height_text);

// A target height: spaces, digits, and at most one decimal after a "."; above zero.
std::optional<std::int64_t> TargetDecimetres(std::string_view text);

// Decimetres as metres with one decimal.
std::string DecimetreText(std::int64_t decimetres);

}  // namespace tsubasami::session
