// What a paste puts into a single-line box, read from the clipboard's text (UTF-8), for
// the window and the page alike.
//
// A single-line box never holds a line break: only the text before the first one is
// pasted. A row of six values, as a spreadsheet or a table copies it, fills the six
// input boxes at once:
//   FirstLine("200\n")                      -> "200"
//   FirstLine("12\r\n34")                   -> "12"
//   SixValues("100\t100\t45\t45\t45\t45\n") -> {"100", "100", "45", "45", "45", "45"}
//   SixValues("100;100;45;45;45;45")        -> the same (also ", " or spaces between them)
//   SixValues("100\n100\n45\n45\n45\n45")   -> the same, one value a line
//   SixValues("1,5;2;3;4;5;6") with the decimal separator ","   -> {"1,5", "2", ...}
//   SixValues("100\t100\t45\t45\t45\t45\t\r\n") -> the same (empty cells after the sixth are padding)
//   SixValues("100 100 45 45 45")           -> nothing (five values)
//   SixValues("L1 L2 θ1 θ2 φ1 φ2")          -> nothing (not numbers)
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tsubasami::present {

// The text up to its first line break (CR, LF, VT, FF, NEL, U+2028, U+2029).
std::string_view FirstLine(std::string_view text);

// Exactly six numbers, as the boxes read them with the current decimal separator
// (calc/decimal_separator.h), in one line (split at tabs, else semicolons, else commas
// unless they are the decimal separator, else runs of spaces) or in six lines of one
// each. Spaces around a value are dropped, and so are empty fields after the sixth (a
// spreadsheet's padding); lines of white space only at the end are ignored. Nothing
// when the text is anything else.
std::optional<std::array<std::string, 6>> SixValues(std::string_view text);

}  // namespace tsubasami::present
