/*
 * Builds JSON by appending text to one string per object or array; the outer brackets are added
 * when Text() is called. Name and Next put a comma before an item when something is already there,
 * so members can be added without telling which is the last.
 */
#include "web/module/json_text.h"

#include <cmath>
#include <cstdio>

namespace tsubasami::web {

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of UTF-8 text above 0x7F are negative and would pass the
    // test below 0x20; as unsigned they are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '\n') {
      json += "\\n";
    } else if (byte < 0x20) {
      // An escape is six characters, so with the NUL it takes 7 of the 8 bytes.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

void JsonObject::Name(std::string_view name) {
  if (!members_.empty()) members_ += ',';
  members_ += JsonString(name);
  members_ += ':';
}

void JsonObject::String(std::string_view name, std::string_view value) {
  Name(name);
  members_ += JsonString(value);
}

namespace {

// A finite number with 17 significant digits; null otherwise.
std::string NumberJson(std::optional<double> value) {
  // JSON has no NaN or infinity, so these become null like a missing value.
  if (!value || !std::isfinite(*value)) return "null";
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.17g", *value);
  return digits;
}

}  // namespace

void JsonObject::Number(std::string_view name, std::optional<double> value) {
  Name(name);
  members_ += NumberJson(value);
}

void JsonObject::Bool(std::string_view name, bool value) {
  Name(name);
  members_ += value ? "true" : "false";
}

void JsonObject::Raw(std::string_view name, std::string_view json) {
  Name(name);
  members_ += json;
}

void JsonArray::Next() {
  if (!items_.empty()) items_ += ',';
}

void JsonArray::Number(std::optional<double> value) {
  Next();
  items_ += NumberJson(value);
}

void JsonArray::String(std::string_view value) {
  Next();
  items_ += JsonString(value);
}

void JsonArray::Raw(std::string_view json) {
  Next();
  items_ += json;
}

}  // namespace tsubasami::web
