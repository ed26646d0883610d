// A few JSON members written by hand, enough for the page's replies: strings, numbers
// and nulls in one flat or nested object, no parsing.
//   JsonObject o; o.String("text", "70.7"); o.Number("h", 70.71); o.Text()
//     -> {"text":"70.7","h":70.709999999999994}
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tsubasami::web {

// `text` as a JSON string literal, quotes included; control characters escaped.
//   "a\nb" -> "\"a\\nb\""
std::string JsonString(std::string_view text);

class JsonObject {
 public:
  void String(std::string_view name, std::string_view value);
  // A finite number with 17 significant digits (round-trips a double); null otherwise.
  void Number(std::string_view name, std::optional<double> value);
  void Bool(std::string_view name, bool value);
  // `json` is already a JSON value (an object from another JsonObject, say).
  void Raw(std::string_view name, std::string_view json);
  std::string Text() const { return "{" + members_ + "}"; }

 private:
  void Name(std::string_view name);
  std::string members_;
};

// The values of an array, one after another: a.Number(1.5); a.Raw(o.Text()); a.Text()
class JsonArray {
 public:
  void Number(std::optional<double> value);
  void String(std::string_view value);
  void Raw(std::string_view json);
  std::string Text() const { return "[" + items_ + "]"; }

 private:
  void Next();
  std::string items_;
};

}  // namespace tsubasami::web
