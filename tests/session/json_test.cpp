// The session file's JSON: what it reads, what it refuses and where, its bounds, and
// that writing and reading give the same value back.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "session/json/json_reader.h"
#include "session/json/json_writer.h"

namespace tsubasami::session::json {
namespace {

// Returns a reference into the result, so the caller must keep that result in a named variable for
// as long as it uses the value. The message after the check is evaluated when the check fails, so
// std::get<Error> does not throw on a good result. After a failure the static null lets the test
// go on without a dangling reference.
const Value& ValueOf(const ReadResult& result) {
  EXPECT_TRUE(std::holds_alternative<Value>(result)) << ErrorName(std::get<Error>(result).kind);
  static const Value kNull = Value::Null();
  return std::holds_alternative<Value>(result) ? std::get<Value>(result) : kNull;
}

TEST(JsonReader, ReadsEveryKindOfValue) {
  const ReadResult read = Read(" {\"a\": [1, -0.5e+3, \"x\", true, false, null], \"b\": {}} \n");
  const Value& value = ValueOf(read);
  ASSERT_TRUE(value.Is(Kind::kObject));
  const Value* a = value.Find("a");
  // Find gives a null pointer for a name that is absent, so the test must stop here before using
  // it.
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->Items().size(), 6u);
  EXPECT_EQ(a->Items()[0].Text(), "1");
  EXPECT_EQ(a->Items()[1].Text(), "-0.5e+3");  // numbers keep their text
  EXPECT_EQ(a->Items()[2].Text(), "x");
  EXPECT_TRUE(a->Items()[3].AsBool());
  EXPECT_FALSE(a->Items()[4].AsBool());
  EXPECT_TRUE(a->Items()[5].Is(Kind::kNull));
  EXPECT_TRUE(value.Find("b")->Members().empty());
  EXPECT_EQ(a->Items()[2].At().line, 1u);
  // Positions count from 1 and point at a value's first character. Here the leading space is
  // column 1, the bracket column 8, and the opening quote of "x" column 21.
  EXPECT_EQ(a->Items()[2].At().column, 21u);
}

// The expected text is a std::string because it may hold a NUL. The escaped NUL row passes the
// length 3 for that reason; a plain literal would end after "a".
struct StringCase {
  const char* name;
  std::string json;
  std::string text;
};

// The surrogate pair must join into one character: d83d gives 0x3d and de80 gives 0x280, and
// 0x10000 + 0x3d × 0x400 + 0x280 = 0x1f680, the rocket. Writing the halves out separately would
// give invalid UTF-8.
TEST(JsonReader, DecodesEscapesAndKeepsUtf8) {
  // clang-format off
  const StringCase cases[] = {
      {"simple escapes",   R"("\"\\\/\b\f\n\r\t")",      "\"\\/\b\f\n\r\t"},
      {"two-byte escape",  R"("\u00e9")",                  "é"},
      {"three-byte",       R"("\u30ed\u30b9\u30c8")",      "ロスト"},
      {"surrogate pair",   R"("\ud83d\ude80")",            "🚀"},
      {"raw UTF-8",        "\"θ1 φ２ 🚀\"",                 "θ1 φ２ 🚀"},
      {"escaped NUL",      R"("a\u0000b")",                std::string("a\0b", 3)},
  };
  // clang-format on
  for (const StringCase& c : cases) {
    const ReadResult read = Read(c.json);
    EXPECT_EQ(ValueOf(read).Text(), c.text) << c.name;
  }
}

TEST(JsonReader, AcceptsAByteOrderMarkBeforeTheValue) {
  const ReadResult read = Read("\xEF\xBB\xBF[1]");
  EXPECT_EQ(ValueOf(read).Items().size(), 1u);
}

// The position is where reading had to stop, counted from 1, which is not necessarily where the
// faulty item begins.
struct ErrorCase {
  const char* name;
  std::string json;
  ErrorKind kind;
  std::size_t line, column;
};

TEST(JsonReader, RefusesWhatIsNotJsonAndSaysWhere) {
  // clang-format off
  const ErrorCase cases[] = {
      {"empty",               "",                  ErrorKind::kUnexpectedEnd,       1, 1},
      {"trailing comma",      "[1,]",              ErrorKind::kUnexpectedCharacter, 1, 4},
      {"unclosed array",      "[1, 2",             ErrorKind::kUnexpectedEnd,       1, 6},
      {"leading zero",        "[01]",              ErrorKind::kBadNumber,           1, 3},
      {"bare minus",          "-",                 ErrorKind::kUnexpectedEnd,       1, 2},
      {"point without digit", "1.",                ErrorKind::kUnexpectedEnd,       1, 3},
      {"exponent letter",     "1ex",               ErrorKind::kBadNumber,           1, 3},
      {"single quotes",       "['a']",             ErrorKind::kUnexpectedCharacter, 1, 2},
      {"comment",             "[1] // no",         ErrorKind::kTrailingText,        1, 5},
      {"bad escape",          R"(["\x"])",         ErrorKind::kBadEscape,           1, 4},
      {"short hex",           R"(["\u12"])",       ErrorKind::kBadEscape,           1, 7},
      {"lone low surrogate",  R"(["\udc00"])",     ErrorKind::kBadSurrogate,        1, 9},
      {"high then no low",    R"(["\ud800x"])",    ErrorKind::kBadSurrogate,        1, 9},
      {"high then high",      R"(["\ud800\ud800"])", ErrorKind::kBadSurrogate,      1, 15},
      {"raw tab in string",   "[\"a\tb\"]",        ErrorKind::kControlCharacter,    1, 4},
      {"raw line end",        "[\"a\nb\"]",        ErrorKind::kControlCharacter,    1, 4},
      {"overlong slash",      "[\"\xC0\xAF\"]",    ErrorKind::kInvalidUtf8,         1, 3},
      {"UTF-8 surrogate",     "[\"\xED\xA0\x80\"]", ErrorKind::kInvalidUtf8,        1, 3},
      {"beyond U+10FFFF",     "[\"\xF4\x90\x80\x80\"]", ErrorKind::kInvalidUtf8,    1, 3},
      {"cut character",       "[\"\xE3\x83\"]",    ErrorKind::kInvalidUtf8,         1, 3},
      {"duplicate name",      "{\"a\":1,\"a\":2}", ErrorKind::kDuplicateName,       1, 8},
      {"two values",          "1 2",               ErrorKind::kTrailingText,        1, 3},
      {"name not a string",   "{a:1}",             ErrorKind::kUnexpectedCharacter, 1, 2},
      {"missing colon",       "{\"a\" 1}",         ErrorKind::kUnexpectedCharacter, 1, 6},
      {"second line",         "[\n  tru]",         ErrorKind::kUnexpectedCharacter, 2, 6},
      {"NaN",                 "[NaN]",             ErrorKind::kUnexpectedCharacter, 1, 2},
  };
  // clang-format on
  for (const ErrorCase& c : cases) {
    const ReadResult result = Read(c.json);
    // Ends the test if the text was accepted, since the std::get below would throw.
    ASSERT_TRUE(std::holds_alternative<Error>(result)) << c.name;
    const Error& error = std::get<Error>(result);
    EXPECT_EQ(ErrorName(error.kind), ErrorName(c.kind)) << c.name;
    EXPECT_EQ(error.at.line, c.line) << c.name;
    EXPECT_EQ(error.at.column, c.column) << c.name;
  }
}

// Tries the bounds from both sides, with limits small enough that a short text reaches them.
// Passing a bound on bytes, values or string length gives the same name, too-large, so each text
// has to stay inside the bounds it is not meant to test.
TEST(JsonReader, StopsAtItsBounds) {
  const Limits limits{.max_bytes = 64, .max_depth = 4, .max_values = 10, .max_string_bytes = 8};
  const auto kind = [&limits](const std::string& json) {
    const ReadResult result = Read(json, limits);
    return std::holds_alternative<Error>(result) ? ErrorName(std::get<Error>(result).kind) : "read";
  };
  EXPECT_EQ(kind("[[[[1]]]]"), "read");
  EXPECT_EQ(kind("[[[[[1]]]]]"), "too-deep");
  // The array counts as a value too: nine numbers make ten values and pass, ten numbers make
  // eleven and do not.
  EXPECT_EQ(kind("[1,2,3,4,5,6,7,8,9]"), "read");
  EXPECT_EQ(kind("[1,2,3,4,5,6,7,8,9,10]"), "too-large");
  // The string bound covers the content without its quotes: 8 bytes pass, 9 do not.
  EXPECT_EQ(kind("\"12345678\""), "read");
  EXPECT_EQ(kind("\"123456789\""), "too-large");
  // White space counts towards the size: 65 spaces and a digit are 66 bytes against a limit of 64.
  EXPECT_EQ(kind(std::string(65, ' ') + "1"), "too-large");
  // The default depth keeps a hostile nesting from the stack.
  EXPECT_EQ(ErrorName(std::get<Error>(Read(std::string(100000, '['))).kind), "too-deep");
}

// The string holds what needs care in writing: a line end, a quote, a backslash and the control
// character 1 must be escaped, while é stays as raw UTF-8. Empty objects and arrays stay on one
// line, and the text ends with a line end.
TEST(JsonWriter, WritesIndentedTextThatReadsBackTheSame) {
  Value value = Value::Object();
  Value list = Value::Array();
  list.Push(Value::Integer(1)).Push(Value::String("x\ny\"\\\x01é")).Push(Value::Null()).Push(Value::Bool(false));
  // The list is moved into the object, so it must not be used after this line.
  value.Add("a", std::move(list)).Add("empty", Value::Object()).Add("none", Value::Array());
  const std::string text = Write(value);
  EXPECT_EQ(text,
            "{\n  \"a\": [\n    1,\n    \"x\\ny\\\"\\\\\\u0001é\",\n    null,\n    false\n  ],\n"
            "  \"empty\": {},\n  \"none\": []\n}\n");
  const ReadResult read = Read(text);
  // The values read come from different lines of the text while the built ones come from none, so
  // equality has to rest on content and not on position.
  EXPECT_EQ(ValueOf(read), value);
  // Writing what was read must give the same bytes, so saving a file again without changes leaves
  // it as it was.
  EXPECT_EQ(Write(ValueOf(read)), text);
}

}  // namespace
}  // namespace tsubasami::session::json
