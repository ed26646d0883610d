/*
 * Builds JSON values, looks up object members and compares values.
 */
#include "session/json/json_value.h"

namespace tsubasami::session::json {

Value Value::Bool(bool value) {
  Value v(Kind::kBool);
  v.boolean_ = value;
  return v;
}

Value Value::Number(std::string token) {
  Value v(Kind::kNumber);
  v.text_ = std::move(token);
  return v;
}

Value Value::String(std::string text) {
  Value v(Kind::kString);
  v.text_ = std::move(text);
  return v;
}

// Searches from the front in linear time; with a repeated name the first member is found.
const Value* Value::Find(std::string_view name) const {
  for (const auto& [key, value] : members_) {
    if (key == name) return &value;
  }
  return nullptr;
}

// Returns the value itself so that calls can be chained.
Value& Value::Push(Value item) {
  items_.push_back(std::move(item));
  return *this;
}

Value& Value::Add(std::string name, Value value) {
  members_.emplace_back(std::move(name), std::move(value));
  return *this;
}

// Positions are where a value was read, not what it is: they take no part.
bool operator==(const Value& a, const Value& b) {
  // Order and spelling count: {"a":1,"b":2} differs from {"b":2,"a":1}, and 1 from 1.0.
  return a.kind_ == b.kind_ && a.boolean_ == b.boolean_ && a.text_ == b.text_ && a.items_ == b.items_ &&
         a.members_ == b.members_;
}

}  // namespace tsubasami::session::json
