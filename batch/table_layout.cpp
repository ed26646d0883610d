/*
 * Decides, from at most the first kLayoutLines lines of a log, which line is the header or the
 * first row and which columns the six inputs are read from. FindTableLayout is the entry: it has
 * FindLayout walk the lines once, stopping at the first that settles the matter, either names for
 * all the inputs or a row of six numbers. It then adds the column map for rows and the line number
 * for messages. HeaderlessMap gives the columns that the number tests use, since they run before a
 * header is known. No state is kept between calls.
 */
#include "batch/table_layout.h"

#include <algorithm>

#include "batch/batch_summary.h"
#include "batch/row_calculation.h"
#include "calc/outcome.h"

namespace tsubasami::batch {
namespace {

// An empty field counts as spaces too, since all_of holds over nothing.
bool IsSpaces(const std::string& field) {
  return std::all_of(field.begin(), field.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::size_t NonEmptyFields(const LayoutLine& line) {
  return static_cast<std::size_t>(std::count_if(line.fields.begin(), line.fields.end(),
                                                [](const std::string& field) { return !IsSpaces(field); }));
}

TableLayout Layout(TableLayout::Kind kind, std::size_t start, FirstRowReading header = {}) {
  TableLayout layout;
  layout.kind = kind;
  layout.start = start;
  layout.header = std::move(header);
  return layout;
}

// The columns that rows are read from without a header: by letter, or the first six.
ColumnMap HeaderlessMap(const ColumnChoice* choice) {
  ColumnMap map;
  if (choice != nullptr && choice->letters) {
    map.column_of_input = *choice->letters;
    // Other cells may then stand around the six, so IsRowOfSixNumbers skips its look at what
    // follows them.
    map.open_width = true;
  }
  return map;
}

// Whether `line` can be the header or a row at all.
bool IsContent(const LayoutLine& line) { return !line.comment && !IsBlankLine(line); }

// With columns given by letter the header is the line right above the first row, if
// there is one that is not blank.
TableLayout LetterLayout(std::span<const LayoutLine> lines, std::size_t first_row, const ColumnMap& map) {
  TableLayout layout = Layout(TableLayout::Kind::kRows, first_row);
  // Only the line directly above counts: a blank line or a comment there means no header, and
  // nothing further up is looked at.
  if (first_row == 0 || !IsContent(lines[first_row - 1])) return layout;
  layout.kind = TableLayout::Kind::kHeader;
  layout.start = first_row - 1;
  layout.header.kind = FirstRowReading::Kind::kColumnNames;
  layout.header.map = map;
  return layout;
}

// The rows start at `first_row`; the lines before it stay when they are titles.
TableLayout RowsLayout(std::span<const LayoutLine> lines, std::size_t begin, std::size_t first_row) {
  for (std::size_t at = begin; at < first_row; ++at) {
    const LayoutLine& line = lines[at];
    // A single broken line, or one with two filled cells, makes everything from `begin` count as
    // rows. With "Flights" above the numbers the rows start at the numbers; with "a,b" there they
    // start at `begin`, so that line is treated as a row and not as a title.
    if (line.problems || (NonEmptyFields(line) > 1 && !line.comment))
      return Layout(TableLayout::Kind::kRows, begin);
  }
  return Layout(TableLayout::Kind::kRows, first_row);
}

}  // namespace

bool IsOutcomeName(std::string_view name) {
  for (const Outcome outcome :
       {Outcome::kOk, Outcome::kBadInput, Outcome::kZeroElevation, Outcome::kNoSolution, Outcome::kOverflow}) {
    if (name == OutcomeName(outcome)) return true;
  }
  return name == kBadRowOutcome;
}

bool IsBlankLine(const LayoutLine& line) {
  return !line.comment && !line.problems && std::all_of(line.fields.begin(), line.fields.end(), IsSpaces);
}

char SeparatorLine(std::string_view line) {
  if (line.size() != 5 || !line.starts_with("sep=")) return '\0';
  const char separator = line[4];
  return separator == ',' || separator == ';' || separator == '\t' ? separator : '\0';
}

bool InputsAreNumbers(std::span<const std::string> fields, const ColumnMap& map) {
  for (const std::size_t column : map.column_of_input) {
    // The width is tested first, so a line too short for a column fails without its cell being
    // read.
    if (column >= fields.size() || !ConvertsAsNumber(fields[column])) return false;
  }
  return true;
}

namespace {

// A row of the table without a header: six numbers and nothing after them but padding
// or the tool's own columns of an earlier run (by letter, the six cells named, whatever
// else the row holds).
bool IsRowOfSixNumbers(const LayoutLine& line, const ColumnMap& map) {
  if (!InputsAreNumbers(line.fields, map)) return false;
  if (map.open_width) return true;
  // InputsAreNumbers has just found the first six cells, so this step stays within the fields.
  const auto rest = line.fields.begin() + static_cast<std::ptrdiff_t>(kInputCount);
  if (rest != line.fields.end() && IsOutcomeName(*rest)) return true;
  return std::none_of(rest, line.fields.end(), [](const std::string& field) { return !IsSpaces(field); });
}

}  // namespace

namespace {

TableLayout FindLayout(std::span<const LayoutLine> lines, bool whole, bool sep_line, const ColumnChoice* choice) {
  const std::size_t begin = sep_line ? 1 : 0;
  const std::size_t end = std::min(lines.size(), kLayoutLines);
  const ColumnMap headerless = HeaderlessMap(choice);
  const bool by_letter = choice != nullptr && choice->letters.has_value();
  std::optional<TableLayout> bad_header;
  bool any_content = false;
  std::size_t numbers_at = kLayoutLines;
  for (std::size_t at = begin; at < end; ++at) {
    const LayoutLine& line = lines[at];
    if (!IsContent(line) || line.problems) continue;
    any_content = true;
    // Looser than the row test below: "1,100,100,45,45,45,45,x" is noted here for its first six
    // cells, yet the 45 in the seventh keeps it from being a row.
    if (numbers_at == kLayoutLines && InputsAreNumbers(line.fields, headerless)) numbers_at = at;
    if (IsRowOfSixNumbers(line, headerless)) {
      // A partly named header seen earlier wins over the numbers, so the batch hears of the
      // missing names instead of guessing columns.
      TableLayout layout = bad_header  ? *bad_header
                           : by_letter ? LetterLayout(lines, at, headerless)
                                       : RowsLayout(lines, begin, at);
      layout.numbers_at = numbers_at;
      return layout;
    }
    if (by_letter) continue;
    FirstRowReading reading = ReadFirstRow(line.fields, choice);
    if (reading.kind == FirstRowReading::Kind::kColumnNames)
      return Layout(TableLayout::Kind::kHeader, at, std::move(reading));
    // The first such line is kept, but the scan goes on: a later line that names all six still
    // becomes the header.
    if (reading.kind == FirstRowReading::Kind::kBadColumnNames && !bad_header)
      bad_header = Layout(TableLayout::Kind::kBadHeader, at, std::move(reading));
  }
  // kNoTable needs every line to have been seen and some readable content among them. Input that
  // may still grow, or holds just blank, comment or broken lines, is taken as rows.
  TableLayout layout = bad_header               ? *bad_header
                       : !whole || !any_content ? Layout(TableLayout::Kind::kRows, begin)
                                                : Layout(TableLayout::Kind::kNoTable, begin);
  layout.numbers_at = numbers_at;
  return layout;
}

}  // namespace

TableLayout FindTableLayout(std::span<const LayoutLine> lines, bool whole, bool sep_line,
                            const ColumnChoice* choice) {
  TableLayout layout = FindLayout(lines, whole, sep_line, choice);
  if (layout.kind == TableLayout::Kind::kRows) layout.header.map = HeaderlessMap(choice);
  layout.start_line = layout.start < lines.size() ? lines[layout.start].line : 1;
  return layout;
}

}  // namespace tsubasami::batch
