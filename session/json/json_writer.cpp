/*
 * Turns a Value tree into text by recursion. Write starts AppendValue at depth 0; it appends
 * scalars directly and hands arrays and objects to AppendArray and AppendObject, which call it
 * again one level deeper. They share one output string, passed by reference, so no partial texts
 * are built and joined. Quoted uses the string escaping on its own.
 */
#include "session/json/json_writer.h"

namespace tsubasami::session::json {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHexDigits[static_cast<unsigned char>(c) >> 4];
          out += kHexDigits[static_cast<unsigned char>(c) & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void Indent(std::string& out, std::size_t depth) { out.append(2 * depth, ' '); }

void AppendValue(std::string& out, const Value& value, std::size_t depth);

void AppendArray(std::string& out, const Value& value, std::size_t depth) {
  if (value.Items().empty()) return void(out += "[]");
  // The opening bracket goes where the text already stands, after the caller's indent or member
  // name, so only the items and the closing bracket are indented here.
  out += "[\n";
  bool first = true;
  for (const Value& item : value.Items()) {
    if (!first) out += ",\n";
    first = false;
    Indent(out, depth + 1);
    AppendValue(out, item, depth + 1);
  }
  out += '\n';
  Indent(out, depth);
  out += ']';
}

void AppendObject(std::string& out, const Value& value, std::size_t depth) {
  if (value.Members().empty()) return void(out += "{}");
  out += "{\n";
  bool first = true;
  for (const auto& [name, member] : value.Members()) {
    if (!first) out += ",\n";
    first = false;
    Indent(out, depth + 1);
    AppendQuoted(out, name);
    out += ": ";
    AppendValue(out, member, depth + 1);
  }
  out += '\n';
  Indent(out, depth);
  out += '}';
}

void AppendValue(std::string& out, const Value& value, std::size_t depth) {
  switch (value.GetKind()) {
    case Kind::kNull: out += "null"; return;
    case Kind::kBool: out += value.AsBool() ? "true" : "false"; return;
    case Kind::kNumber: out += value.Text(); return;
    case Kind::kString: AppendQuoted(out, value.Text()); return;
    case Kind::kArray: AppendArray(out, value, depth); return;
    case Kind::kObject: AppendObject(out, value, depth); return;
  }
}

}  // namespace

std::string Write(const Value& value) {
  std::string out;
  AppendValue(out, value, 0);
  out += '\n';
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out;
  AppendQuoted(out, text);
  return out;
}

}  // namespace tsubasami::session::json
