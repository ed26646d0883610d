/*
 * Cuts pasted text into views of the caller's buffer and copies nothing until six fields have all
 * proved to be numbers. SixValues chooses the reading by the count of lines: one line is split by
 * Fields, six lines give a value each, and any other count leaves the list empty for the length
 * test to turn down. LineBreakAt is the one definition of a line break, shared by FirstLine, Lines
 * and the white-space test.
 */
#include "present/paste_grammar.h"

#include <vector>

#include "calc/decimal_separator.h"
#include "calc/parse_float_text.h"

namespace tsubasami::present {
namespace {

constexpr std::size_t kRowLength = 6;

// The length of the line break at `at` (CR LF counts as one), or 0.
std::size_t LineBreakAt(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  // Tested before the lone CR, which would otherwise match first and leave the LF to make an extra
  // empty line.
  if (rest.starts_with("\r\n")) return 2;
  if (rest.starts_with('\n') || rest.starts_with('\r') || rest.starts_with('\v') || rest.starts_with('\f'))
    return 1;
  // The lengths are in UTF-8 bytes: two for U+0085, three for U+2028 and U+2029.
  if (rest.starts_with("\u0085")) return 2;
  if (rest.starts_with("\u2028") || rest.starts_with("\u2029")) return 3;
  return 0;
}

// The length of the white-space character at `at` (as Unicode counts them), or 0.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t at) {
  static constexpr std::string_view kWide[] = {"\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
                                               "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009",
                                               "\u200a", "\u202f", "\u205f", "\u3000"};
  const std::string_view rest = text.substr(at);
  if (rest.starts_with(' ') || rest.starts_with('\t')) return 1;
  if (const std::size_t line_break = LineBreakAt(text, at)) return line_break;
  for (const std::string_view space : kWide)
    if (rest.starts_with(space)) return space.size();
  return 0;
}

// An empty line counts as blank.
bool IsBlank(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t space = WhiteSpaceAt(line, at);
    if (space == 0) return false;
    at += space;
  }
  return true;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Going byte by byte is sound in UTF-8, as no sequence matches from the middle of another
  // character.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t line_break = LineBreakAt(text, at);
    if (line_break == 0) {
      ++at;
      continue;
    }
    lines.push_back(text.substr(start, at - start));
    at += line_break;
    start = at;
  }
  // The rest after the last break is a line too, so "a\n" gives "a" and "", and the loop below
  // drops the blank one. Blank lines before or between values stay and spoil the count.
  lines.push_back(text.substr(start));
  while (!lines.empty() && IsBlank(lines.back())) lines.pop_back();
  return lines;
}

// Only spaces surround a value, as the boxes themselves skip them.
std::string_view WithoutSpaces(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

// Keeps empty fields, so n delimiters give n + 1 fields: "1,,2" becomes "1", "" and "2". A missing
// value thus holds its place instead of shifting the later ones.
std::vector<std::string_view> Split(std::string_view line, char delimiter) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(delimiter, start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// Empty cells after the sixth are a spreadsheet's padding (a row copied with a trailing
// tab, or one wider than its values), as the batch takes them.
void DropPadding(std::vector<std::string_view>& fields) {
  while (fields.size() > kRowLength && fields.back().empty()) fields.pop_back();
}

std::vector<std::string_view> Fields(std::string_view line, char decimal_separator) {
  // The first of these found in the line is the one delimiter used, and the others stay inside the
  // fields. With "," as the decimal separator, "1,5 2 3 4 5 6" finds none of them and is split at
  // spaces.
  for (const char delimiter : {'\t', ';', ','}) {
    if (delimiter == decimal_separator || line.find(delimiter) == std::string_view::npos) continue;
    std::vector<std::string_view> fields = Split(line, delimiter);
    // Trimmed before the padding is dropped, so that a trailing cell of spaces counts as empty.
    for (std::string_view& field : fields) field = WithoutSpaces(field);
    DropPadding(fields);
    return fields;
  }
  std::vector<std::string_view> fields;
  // A run of spaces yields empty fields, which are skipped; no value can be left out in this form.
  for (const std::string_view field : Split(line, ' '))
    if (!field.empty()) fields.push_back(field);
  return fields;
}

// A NUL ends the text for the conversion, so a value holding one is no number here.
bool IsNumber(std::string_view field) {
  return !field.empty() && field.find('\0') == std::string_view::npos && ParseFloatText(field).has_value();
}

}  // namespace

// The view points into text and is valid only as long as that buffer is. Text without a break
// comes back whole.
std::string_view FirstLine(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at)
    if (LineBreakAt(text, at) != 0) return text.substr(0, at);
  return text;
}

std::optional<std::array<std::string, 6>> SixValues(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  std::vector<std::string_view> values;
  if (lines.size() == 1) {
    values = Fields(lines.front(), DecimalSeparator());
  } else if (lines.size() == kRowLength) {
    for (const std::string_view line : lines) values.push_back(WithoutSpaces(line));
  }
  // Also catches the line counts that neither branch above handles, as values is then empty.
  if (values.size() != kRowLength) return std::nullopt;
  std::array<std::string, 6> row;
  for (std::size_t i = 0; i < kRowLength; ++i) {
    // One field that is no number rejects the whole row, so a caller never gets part of one.
    if (!IsNumber(values[i])) return std::nullopt;
    row[i] = std::string(values[i]);
  }
  return row;
}

}  // namespace tsubasami::present
