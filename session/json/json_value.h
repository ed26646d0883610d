// A JSON value as the session file needs it: null, true/false, numbers kept as their
// own text (so no figure is ever rounded on its way through a file), strings in UTF-8,
// arrays, and objects with their members in the order they were read or added.
//   Value::Number("1")           -> 1
//   Value::String("θ1")          -> "θ1"
//   Value::Object().Add("a", Value::Bool(true)) -> {"a": true}
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tsubasami::session::json {

enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

// Where a value starts in the text it was read from: 1-based line and column (in
// bytes), 0 for a value built in memory.
struct Position {
  std::size_t line = 0;
  std::size_t column = 0;
};

class Value {
 public:
  static Value Null() { return Value(Kind::kNull); }
  static Value Bool(bool value);
  // `token` must follow JSON's number grammar ("12", "-0.5", "1e3"): the writer copies it.
  static Value Number(std::string token);
  static Value Integer(long long value) { return Number(std::to_string(value)); }
  static Value String(std::string text);
  static Value Array() { return Value(Kind::kArray); }
  static Value Object() { return Value(Kind::kObject); }

  Kind GetKind() const { return kind_; }
  bool Is(Kind kind) const { return kind_ == kind; }
  bool AsBool() const { return boolean_; }
  // A string's contents, or a number's token.
  const std::string& Text() const { return text_; }
  const std::vector<Value>& Items() const { return items_; }
  const std::vector<std::pair<std::string, Value>>& Members() const { return members_; }
  // The member named `name`, or nullptr.
  const Value* Find(std::string_view name) const;

  Value& Push(Value item);
  // Appends a member; the caller keeps names unique (the reader refuses duplicates).
  Value& Add(std::string name, Value value);

  Position At() const { return at_; }
  void SetPosition(Position at) { at_ = at; }

  friend bool operator==(const Value& a, const Value& b);

 private:
  explicit Value(Kind kind) : kind_(kind) {}

  Kind kind_ = Kind::kNull;
  bool boolean_ = false;
  std::string text_;
  std::vector<Value> items_;
  std::vector<std::pair<std::string, Value>> members_;
  Position at_;
};

}  // namespace tsubasami::session::json
