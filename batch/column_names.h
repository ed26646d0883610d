// Which of the six inputs a column name stands for, and how a header row maps columns.
//
// A name is recognised case-insensitively, ignoring every space and line break in it
// (also the ideographic space, and the line break of a cell written on two lines),
// full-width forms of ASCII, Greek capitals and a trailing unit in brackets or
// parentheses. Besides the symbols, the descriptive names in Japanese and English:
//   "L1" "l1" "L1[m]" "L1 (m)" "Ｌ１" "距離1" "distance 1"          -> L1
//   "θ1" "Θ1" "theta1" "T1" "θ1\n[度]" "水平角1" "方位角１" "azimuth1"
//   "horizontal angle 1"                                        -> θ1
//   "φ2" "Φ2" "ϕ2" "phi2" "p2" "仰角2" "高度角2" "elevation 2"     -> φ2
//   "L3" "班" "θ" "memo"                                         -> none
//
// The tool's own columns, as it writes them ("outcome", "answer", "note" and the
// check's after them), are found in a header so that a batch run again on its own
// output replaces them instead of adding a second set.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tsubasami::batch {

inline constexpr std::size_t kInputCount = 6;

// The inputs in the order the calculation reads them: L1 L2 θ1 θ2 φ1 φ2.
std::string_view InputName(std::size_t input);

// The input a UTF-8 column name stands for (0 to 5), if any.
std::optional<std::size_t> InputNamedBy(std::string_view name);

// Whether two UTF-8 column names are the same under the tolerance above.
bool SameColumnName(std::string_view a, std::string_view b);

// A spreadsheet column's letters as an index: "A" -> 0, "Z" -> 25, "AA" -> 26,
// "xfd" -> 16383; empty for anything but one to three letters.
std::optional<std::size_t> ColumnOfLetters(std::string_view letters);

// The six input columns as --columns names them, in the order L1 L2 θ1 θ2 φ1 φ2: all
// spreadsheet letters ("D,E,F,G,H,I"), or all header names.
struct ColumnChoice {
  std::vector<std::string> names;                               // header names, when given by name
  std::optional<std::array<std::size_t, kInputCount>> letters;  // column indexes, when given by letter
};

// "D,E,F,G,H,I" or "dist1,dist2,h1,h2,v1,v2"; empty, with `problem` set, for anything
// but six non-empty names.
std::optional<ColumnChoice> ReadColumnChoice(std::string_view text, std::string& problem);

// The tool's own columns in a header: [begin, end) in its column order; empty when none.
struct ToolColumns {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool Any() const { return end > begin; }
};

struct ColumnMap {
  std::array<std::size_t, kInputCount> column_of_input{0, 1, 2, 3, 4, 5};
  // The columns of a row, the tool's own left out: those the header names, inputs or
  // not; without a header, the six inputs.
  std::size_t width = kInputCount;
  ToolColumns tool_columns;  // dropped from every row before it is read
  bool open_width = false;   // columns given by letter: a row may be as wide as it is
};

// What a row is as a header: column names for all six inputs, data, or a row that names
// some inputs but not all six exactly once (`problem` then says which are missing or
// doubled).
struct FirstRowReading {
  enum class Kind { kData, kColumnNames, kBadColumnNames } kind = Kind::kData;
  ColumnMap map;
  std::string problem;
};

// `names` are a row's fields, already in UTF-8; `choice`, when given, names the input
// columns by name instead of the names above.
FirstRowReading ReadFirstRow(std::span<const std::string> names, const ColumnChoice* choice = nullptr);

}  // namespace tsubasami::batch
