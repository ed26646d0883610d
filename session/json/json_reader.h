// Reads JSON (RFC 8259) from UTF-8 text, within fixed bounds, into a Value; the one
// place where the session file's grammar lives.
//
// Strict: one value with only whitespace around it (a UTF-8 byte order mark before it
// is allowed, as editors on Windows write one), no comments, no trailing commas, no
// duplicate member names, strings of valid UTF-8 with every control character escaped
// and \u escapes that pair their surrogates. Numbers keep their text. The bounds cap the
// input's size, the nesting depth (so the recursion stays shallow), the number of
// values and the length of one string; over any of them the reading stops with an error.
//   {"a": [1, "x"]}      -> object a = [1, "x"]
//   "\u00e9\ud83d\ude80" -> "é🚀"
//   [1,]                 -> error kUnexpectedCharacter at 1:4
//   {"a":1,"a":2}        -> error kDuplicateName at 1:8
#pragma once

#include <cstddef>
#include <string_view>
#include <variant>

#include "session/json/json_value.h"

namespace tsubasami::session::json {

struct Limits {
  std::size_t max_bytes = std::size_t{16} << 20;
  std::size_t max_depth = 64;
  std::size_t max_values = std::size_t{1} << 21;
  std::size_t max_string_bytes = std::size_t{1} << 20;
};

enum class ErrorKind {
  kUnexpectedEnd,        // the text ends inside a value
  kUnexpectedCharacter,  // a byte that no value, separator or end may start with
  kBadNumber,            // a number outside the grammar ("01", "1.", "-")
  kBadEscape,            // a backslash not followed by one of " \ / b f n r t u
  kBadSurrogate,         // a \u escape of half a surrogate pair
  kControlCharacter,     // a byte below 20 hex inside a string
  kInvalidUtf8,          // bytes that are not UTF-8
  kDuplicateName,        // a member name twice in one object
  kTrailingText,         // something after the value
  kTooLarge,             // over max_bytes, max_values or max_string_bytes
  kTooDeep,              // over max_depth
};

struct Error {
  ErrorKind kind = ErrorKind::kUnexpectedEnd;
  Position at;  // where the problem was found
};

using ReadResult = std::variant<Value, Error>;

ReadResult Read(std::string_view text, const Limits& limits = {});

// "unexpected-end", "unexpected-character", ...: for tests and logs.
std::string_view ErrorName(ErrorKind kind);

}  // namespace tsubasami::session::json
