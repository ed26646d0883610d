// Writes a Value as JSON text in UTF-8: two spaces of indentation per level, one member
// or item a line, a line end after the value; empty arrays and objects as [] and {}.
// Strings are written as they are, with ", \ and the control characters escaped
// (\n \t \r \b \f, others as \u00XX); numbers as their token. The same Value always
// gives the same bytes, and Read gives the Value back.
//   {"a": [1, "x\ny"]} -> {\n  "a": [\n    1,\n    "x\ny"\n  ]\n}\n
#pragma once

#include <string>
#include <string_view>

#include "session/json/json_value.h"

namespace tsubasami::session::json {

std::string Write(const Value& value);

// `text` as a JSON string literal, quotes included.
std::string Quoted(std::string_view text);

}  // namespace tsubasami::session::json
