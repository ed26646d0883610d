/*
 * Folds column names to one canonical spelling and uses that to turn a header row into a map from
 * input to column. ReadFirstRow cuts out the tool's own block of columns, matches each remaining
 * name against the alias table or a caller's ColumnChoice, and accepts the row only if every input
 * is named exactly once. ReadColumnChoice produces that choice from text, as letters or as names.
 * An input is passed around as its index in kInputNames, so that order must agree with the alias
 * table and ColumnMap. No state is kept between calls.
 */
#include "batch/column_names.h"

#include <algorithm>

#include "batch/added_columns.h"
#include "batch/encoding/utf8.h"
#include "batch/messages/messages.h"
#include "batch/messages/shown_text.h"

namespace tsubasami::batch {
namespace {

constexpr std::array<std::string_view, kInputCount> kInputNames = {"L1", "L2", "θ1", "θ2", "φ1", "φ2"};

struct Alias {
  std::string_view name;
  std::size_t input;
};

// Names after folding (see Fold): no spaces, lower case, Greek small letters, ASCII digits.
// clang-format off
constexpr Alias kAliases[] = {
    {"l1", 0},      {"距離1", 0},   {"distance1", 0},
    {"l2", 1},      {"距離2", 1},   {"distance2", 1},
    {"θ1", 2},      {"theta1", 2},  {"t1", 2},  {"水平角1", 2}, {"方位角1", 2}, {"azimuth1", 2}, {"horizontalangle1", 2},
    {"θ2", 3},      {"theta2", 3},  {"t2", 3},  {"水平角2", 3}, {"方位角2", 3}, {"azimuth2", 3}, {"horizontalangle2", 3},
    {"φ1", 4},      {"phi1", 4},    {"p1", 4},  {"仰角1", 4},   {"高度角1", 4}, {"elevation1", 4}, {"elevationangle1", 4},
    {"φ2", 5},      {"phi2", 5},    {"p2", 5},  {"仰角2", 5},   {"高度角2", 5}, {"elevation2", 5}, {"elevationangle2", 5},
};
// clang-format on

// One code point folded: full-width ASCII to ASCII, Greek capitals and variant forms of
// theta and phi to the small letters, ASCII to lower case.
char32_t FoldCodePoint(char32_t c) {
  // Must come first, because the later steps see only the result: full-width Ｌ (U+FF2C) becomes L
  // (U+004C) here and l below, and full-width brackets become the ASCII ones DropTrailingUnit
  // looks for.
  if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
  if (c == 0x0398 || c == 0x03D1 || c == 0x03F4) c = 0x03B8;  // Θ ϑ ϴ -> θ
  if (c == 0x03A6 || c == 0x03D5) c = 0x03C6;                 // Φ ϕ -> φ
  if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
  return c;
}

// Spaces and line breaks, wherever they stand in a name.
bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == 0x3000 || c == 0xA0;
}

// "l1(m)" -> "l1", "θ1[度]" -> "θ1"; a name that is only a unit stays as it is.
void DropTrailingUnit(std::u32string& text) {
  if (text.empty() || (text.back() != U']' && text.back() != U')')) return;
  const char32_t open = text.back() == U']' ? U'[' : U'(';
  // Searching from the end drops just the last bracketed part: "a(b)(m)" becomes "a(b)".
  const std::size_t at = text.rfind(open);
  if (at == std::u32string::npos || at == 0) return;
  text.erase(at);
}

// Spaces go before the unit does, so "L1 (m)" passes through "l1(m)" to "l1", and a space after
// the closing bracket does not hide the unit.
std::u32string Fold(std::string_view name) {
  std::u32string text;
  for (const char32_t c : DecodeUtf8(name)) {
    if (!IsSpace(c)) text += FoldCodePoint(c);
  }
  DropTrailingUnit(text);
  return text;
}

std::string JoinNames(const std::vector<std::size_t>& inputs) {
  std::string text;
  for (const std::size_t input : inputs) {
    if (!text.empty()) text += ", ";
    text += InputName(input);
  }
  return text;
}

std::string DescribeBadNames(const std::array<std::size_t, kInputCount>& counts) {
  std::vector<std::size_t> missing;
  std::vector<std::size_t> doubled;
  for (std::size_t input = 0; input < kInputCount; ++input) {
    if (counts[input] == 0) missing.push_back(input);
    if (counts[input] > 1) doubled.push_back(input);
  }
  std::string text = Tr("the first row names some of the inputs L1 L2 θ1 θ2 φ1 φ2, but not each exactly once");
  if (!missing.empty()) text += Format(Tr("; missing: {1}"), {JoinNames(missing)});
  if (!doubled.empty()) text += Format(Tr("; more than once: {1}"), {JoinNames(doubled)});
  return text;
}

// Compares exactly, without folding. The first kOutcomeColumnCount entries of kAddedColumns are
// skipped because FindToolColumns matches those as a block.
bool IsCheckColumn(std::string_view name) {
  return name == kFormerHeightErrorColumn ||
         std::find(kAddedColumns.begin() + kOutcomeColumnCount, kAddedColumns.end(), name) != kAddedColumns.end();
}

// "outcome", "answer", "note" side by side, with the check's columns that follow them.
ToolColumns FindToolColumns(std::span<const std::string> names) {
  // Adding on the left avoids unsigned wrap-around when the row has fewer names than the block.
  for (std::size_t at = 0; at + kOutcomeColumnCount <= names.size(); ++at) {
    const auto first = names.begin() + static_cast<std::ptrdiff_t>(at);
    if (!std::equal(kAddedColumns.begin(), kAddedColumns.begin() + kOutcomeColumnCount, first)) continue;
    std::size_t end = at + kOutcomeColumnCount;
    while (end < names.size() && IsCheckColumn(names[end])) ++end;
    return {at, end};
  }
  // An empty range at 0, so the erase in ReadFirstRow removes nothing.
  return {};
}

// Which input each column stands for, by the names above or by the names of `choice`.
std::optional<std::size_t> InputOfColumn(std::string_view name, const ColumnChoice* choice) {
  // A choice made by letters has no names and falls back to the built-in aliases.
  if (choice == nullptr || choice->names.empty()) return InputNamedBy(name);
  for (std::size_t input = 0; input < kInputCount; ++input) {
    if (SameColumnName(name, choice->names[input])) return input;
  }
  return std::nullopt;
}

}  // namespace

// Throws std::out_of_range for an index of 6 or more.
std::string_view InputName(std::size_t input) { return kInputNames.at(input); }

std::optional<std::size_t> InputNamedBy(std::string_view name) {
  // Folding works on code points while the aliases are UTF-8, hence the encoding back. The whole
  // folded name must match, so "l12" names nothing.
  const std::string folded = EncodeUtf8(Fold(name));
  for (const Alias& alias : kAliases) {
    if (folded == alias.name) return alias.input;
  }
  return std::nullopt;
}

bool SameColumnName(std::string_view a, std::string_view b) {
  const std::u32string folded = Fold(a);
  // Names that fold to nothing match no name, not even each other, so blank header cells are never
  // taken for an input.
  return !folded.empty() && folded == Fold(b);
}

std::optional<std::size_t> ColumnOfLetters(std::string_view letters) {
  if (letters.empty() || letters.size() > 3) return std::nullopt;
  std::size_t column = 0;
  for (const char c : letters) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper < 'A' || upper > 'Z') return std::nullopt;
    // Letters are digits 1 to 26, with no zero: "AA" gives 1, then 1 * 26 + 1 = 27, and the final
    // subtraction makes it 26. The three-letter cap keeps the result at 18277 or less.
    column = column * 26 + static_cast<std::size_t>(upper - 'A' + 1);
  }
  return column - 1;
}

std::optional<ColumnChoice> ReadColumnChoice(std::string_view text, std::string& problem) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma the count is huge and substr clamps it to the rest. After a trailing
    // comma, start equals the size, which substr allows, giving an empty part that is refused
    // below.
    parts.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  const bool all_named =
      std::none_of(parts.begin(), parts.end(), [](const std::string& p) { return Fold(p).empty(); });
  if (parts.size() != kInputCount || !all_named) {
    problem = Format(Tr("--columns takes six column names or letters for L1 L2 θ1 θ2 φ1 φ2, not \"{1}\""),
                     {ShownText(text)});
    return std::nullopt;
  }
  ColumnChoice choice;
  std::array<std::size_t, kInputCount> columns{};
  // Letters win only if all six parts read as letters; "D,E,F,G,H,v2" is taken as six header
  // names.
  bool letters = true;
  for (std::size_t input = 0; input < kInputCount; ++input) {
    const std::optional<std::size_t> column = ColumnOfLetters(parts[input]);
    letters = letters && column.has_value();
    if (column) columns[input] = *column;
  }
  if (letters) {
    choice.letters = columns;
  } else {
    choice.names = std::move(parts);
  }
  return choice;
}

FirstRowReading ReadFirstRow(std::span<const std::string> all_names, const ColumnChoice* choice) {
  FirstRowReading reading;
  const ToolColumns tool = FindToolColumns(all_names);
  std::vector<std::string> names(all_names.begin(), all_names.end());
  // Columns are numbered after this removal: in a row starting outcome, answer, note, L1, the L1
  // column is 0. Rows must lose the same columns before the map is applied to them.
  names.erase(names.begin() + static_cast<std::ptrdiff_t>(tool.begin),
              names.begin() + static_cast<std::ptrdiff_t>(tool.end));
  std::array<std::size_t, kInputCount> counts{};
  std::size_t named = 0;
  for (std::size_t column = 0; column < names.size(); ++column) {
    const std::optional<std::size_t> input = InputOfColumn(names[column], choice);
    if (!input) continue;
    ++counts[*input];
    ++named;
    // A repeated input overwrites the earlier column, but its count of 2 then makes the row
    // kBadColumnNames.
    reading.map.column_of_input[*input] = column;
  }
  // No name recognised means a data row; the map still has its defaults, the six inputs in order,
  // and any tool columns found are not reported.
  if (named == 0) return reading;
  if (std::any_of(counts.begin(), counts.end(), [](std::size_t count) { return count != 1; })) {
    reading.kind = FirstRowReading::Kind::kBadColumnNames;
    reading.problem = DescribeBadNames(counts);
    return reading;
  }
  reading.kind = FirstRowReading::Kind::kColumnNames;
  reading.map.width = names.size();
  reading.map.tool_columns = tool;
  return reading;
}

}  // namespace tsubasami::batch
