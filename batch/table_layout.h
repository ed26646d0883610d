// Where the table starts in a flight log, told from its first lines (at most
// kLayoutLines of them):
//  - a first line "sep=X" (Excel's way of naming the separator) stays as it stands;
//  - the header is the first line, before any line of six numbers, that names the six
//    inputs (batch/column_names.h); the lines above it (a title, a table's name) stay as
//    they stand;
//  - without one, the table's rows start at the first line of six numbers (and only
//    empty cells after them), and the lines above it stay as they stand when none holds more than one
//    cell (titles); otherwise the rows start at the first line;
//  - with neither, a line that names some inputs but not all of them stops the batch, as
//    does a file whose lines all are something else: there is no table to answer.
// Blank lines (nothing but separators and spaces) and comments are never the header.
//   "2026年 春季大会\nL1,L2,θ1,θ2,φ1,φ2\n1,…"   -> kHeader at line 1, line 0 kept
//   "sep=;\nL1;L2;…"                           -> kHeader at line 1, line 0 kept
//   "Flights\n100,100,45,45,45,45\n"           -> kRows from line 1, line 0 kept
//   "No,dist,h,v,…\n1,100,100,45,45,45,45,x\n"  -> kNoTable
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "batch/column_names.h"

namespace tsubasami::batch {

inline constexpr std::size_t kLayoutLines = 20;

// A first line as the layout sees it: its fields in UTF-8.
struct LayoutLine {
  std::vector<std::string> fields;
  bool comment = false;   // starts with '#'
  bool problems = false;  // broken quoting or over the limits: never the header
  std::size_t line = 0;   // the line it starts on, for messages
};

struct TableLayout {
  enum class Kind { kHeader, kRows, kBadHeader, kNoTable } kind = Kind::kRows;
  std::size_t start = 0;       // the header, or the first row; the lines before it stay as they stand
  std::size_t start_line = 0;  // the line `start` begins on
  // With kHeader its map; with kRows the columns rows are read from; with kBadHeader its problem.
  FirstRowReading header;
  // The first line that starts with six numbers (whatever follows them), which tells
  // the delimiter; kLayoutLines when none was found.
  std::size_t numbers_at = kLayoutLines;
};

// Whether a line holds nothing but separators and spaces.
bool IsBlankLine(const LayoutLine& line);

// Whether `line` is "sep=" and one separator: ',' ';' or a tab; that separator, or '\0'.
char SeparatorLine(std::string_view line);

// `lines` are the first lines read with the delimiter the layout is for; `whole` says
// they are all the lines the input has or kLayoutLines of them (a writer that waits may
// have sent fewer), `sep_line` that the first is a "sep=" line; `choice` is --columns.
TableLayout FindTableLayout(std::span<const LayoutLine> lines, bool whole, bool sep_line,
                            const ColumnChoice* choice);

// Whether `name` is one of the outcomes the batch writes ("ok", …, "bad-row").
bool IsOutcomeName(std::string_view name);

// Whether the six input cells of `fields` are numbers, for the columns of `map`.
bool InputsAreNumbers(std::span<const std::string> fields, const ColumnMap& map);

}  // namespace tsubasami::batch
