/*
 * Decodes the text to code points, then rebuilds it one character at a time, replacing controls
 * and reordering characters with escapes. Working on code points keeps the cut from splitting a
 * UTF-8 sequence.
 */
#include "batch/messages/shown_text.h"

#include <cstdio>

#include "batch/encoding/utf8.h"

namespace tsubasami::batch {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Characters that change the order or the lines in which the text around them shows.
bool ReordersText(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string Escape(char32_t c) {
  switch (c) {
    case U'\t': return "\\t";
    case U'\n': return "\\n";
    case U'\r': return "\\r";
    default: break;
  }
  char text[12];
  if (c < 0x80) {
    std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned>(c));
  } else {
    std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(c));
  }
  return text;
}

}  // namespace

std::string ShownText(std::string_view utf8, std::size_t limit) {
  const std::u32string text = DecodeUtf8(utf8);
  std::string shown;
  std::size_t count = 0;
  for (const char32_t c : text) {
    // Tested before a character is added, so a text of exactly `limit` characters gets no "…". An
    // escape counts as one character, however long it is written.
    if (count == limit) return shown + "…";
    ++count;
    if (IsControl(c) || ReordersText(c)) {
      shown += Escape(c);
    } else {
      shown += EncodeUtf8(std::u32string_view(&c, 1));
    }
  }
  return shown;
}

}  // namespace tsubasami::batch
