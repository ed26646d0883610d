/*
 * Reports both readings of a pasted text in one reply: its first line and, when it is a row of six
 * values, those values as strings.
 */
#include "web/module/paste_api.h"

#include <string_view>

#include "calc/decimal_separator.h"
#include "present/paste_grammar.h"
#include "web/module/json_text.h"
#include "web/module/reply_buffer.h"

const char* tsubasami_paste(const char* text, std::size_t size, int decimal_separator) {
  using namespace tsubasami;
  SetDecimalSeparator(static_cast<char>(decimal_separator));
  // Built from pointer and size, since a view made from the pointer alone would end at the first
  // NUL.
  const std::string_view clipboard(text, size);
  web::JsonObject json;
  json.String("firstLine", present::FirstLine(clipboard));
  if (const auto row = present::SixValues(clipboard)) {
    web::JsonArray values;
    for (const std::string& value : *row) values.String(value);
    json.Raw("values", values.Text());
  } else {
    json.Raw("values", "null");
  }
  return web::KeepReply(json.Text());
}
